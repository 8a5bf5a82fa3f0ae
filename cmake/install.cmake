# cmake --install: the program, its data, the manual page, the desktop entry with its icon and the
# user service of the watcher; CPack makes a Debian package of the same tree.
# Everything is one component, so an install of that component alone (the tests', CPack's) keeps
# its list of files apart from install_manifest.txt, which stays the list of the user's install
# for an uninstall.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME tobrinel)
install(TARGETS tobrinel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/TOBRINEL.HLP DESTINATION ${CMAKE_INSTALL_DATADIR}/tobrinel)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tobrinel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tobrinel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The hack's entry for xscreensaver's settings dialog.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tobrinel.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)

# Icon 100 as the PNG that desktops show beside the entry.
set(TOBR_ICON_PNG ${TOBR_GEN_DIR}/tobrinel.png)
add_custom_command(OUTPUT ${TOBR_ICON_PNG}
  COMMAND tobr_pixelart png ${PROJECT_SOURCE_DIR}/resources/frames/icon.txt ${TOBR_ICON_PNG}
  DEPENDS tobr_pixelart ${PROJECT_SOURCE_DIR}/resources/frames/icon.txt
  COMMENT "pixelart icon as PNG")
add_custom_target(tobr_icon_png ALL DEPENDS ${TOBR_ICON_PNG})
install(FILES ${TOBR_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)

# systemd needs the program's absolute path, which is known only when installing (a package is
# staged under another prefix than it was configured with). Written straight to its place, so
# installs into different prefixes side by side share no file of the build tree.
set(TOBR_SERVICE_IN ${PROJECT_SOURCE_DIR}/packaging/tobrinel-watch.service.in)
install(CODE "
  set(bindir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(service \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/user/tobrinel-watch.service\")
  message(STATUS \"Installing: \${service}\")
  configure_file(\"${TOBR_SERVICE_IN}\" \"\${service}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${service}\")
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tobrinel)
set(CPACK_PACKAGE_VENDOR "Glimmerhaus")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Glimmerhaus Tobrinel, a classic Windows 3.x screen saver for X")
set(CPACK_PACKAGE_CONTACT "Tobrinel developers <tobrinel@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package of the text's face, which no library names (fontconfig-config brings some font).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};tobrinel;/")
# Libraries linked in statically name no package; what they read at run time must be named here:
# fontconfig's configuration and Xlib's locale data.
if(TOBR_STATIC_LIBRARIES)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", fontconfig-config (>= ${Fontconfig_VERSION}), libx11-data")
endif()
include(CPack)
