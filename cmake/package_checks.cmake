# Read by cpack before it packages: a package it should not make stops here with one line.
if(CPACK_TOBR_STATIC_LIBRARIES)
  message(FATAL_ERROR "tobrinel: the Debian package is the shared build; configure a tree with "
    "-DTOBR_STATIC_LIBRARIES=OFF and run cpack there")
endif()
if(CPACK_PACKAGE_CONTACT STREQUAL "")
  message(FATAL_ERROR "tobrinel: the package needs a maintainer; configure with "
    "-DTOBR_PACKAGE_MAINTAINER=\"Name <address>\" (or set DEBFULLNAME and DEBEMAIL)")
endif()
