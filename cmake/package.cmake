# (cd build && cpack): the Debian package, made from the shared build (-DTOBR_STATIC_LIBRARIES=OFF),
# so that a security fix in a library reaches the program with the library's own update, as Debian
# expects; the static build's 3 ms of start-up are not worth a copy of five libraries that no
# update reaches. A static tree refuses to make it, as does a tree without a maintainer.

# Whoever builds the package is its maintainer, the one its users write to. Debian's tools name
# that person with DEBFULLNAME and DEBEMAIL, so the default comes from there; the project has no
# address that would answer for every copy built anywhere.
set(tobr_maintainer "")
if(DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  set(tobr_maintainer "$ENV{DEBEMAIL}")
  if(DEFINED ENV{DEBFULLNAME} AND NOT "$ENV{DEBFULLNAME}" STREQUAL "" AND NOT tobr_maintainer MATCHES "<")
    set(tobr_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  endif()
endif()
set(TOBR_PACKAGE_MAINTAINER "${tobr_maintainer}" CACHE STRING
  "The Debian package's maintainer, \"Name <address>\" (default: DEBFULLNAME and DEBEMAIL)")

# The package's own documents, in the Debian package alone: the copyright in Debian's
# machine-readable format and the changelog, which a native package keeps as changelog.gz.
string(TIMESTAMP tobr_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${TOBR_GEN_DIR}/changelog @ONLY)
set(TOBR_CHANGELOG_GZ ${TOBR_GEN_DIR}/changelog.gz)
tobr_gzip(${TOBR_GEN_DIR}/changelog ${TOBR_CHANGELOG_GZ})
add_custom_target(tobr_changelog ALL DEPENDS ${TOBR_CHANGELOG_GZ})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${TOBR_CHANGELOG_GZ}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tobrinel COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tobrinel)
set(CPACK_PACKAGE_VENDOR "Glimmerhaus")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Glimmerhaus Tobrinel, a classic Windows 3.x screen saver for X")
file(READ ${PROJECT_SOURCE_DIR}/packaging/description.txt CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_CONTACT "${TOBR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package of the text's face, which no library names (fontconfig-config brings some font).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};tobrinel;/"
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_TOBR_STATIC_LIBRARIES ${TOBR_STATIC_LIBRARIES})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_checks.cmake)
include(CPack)
