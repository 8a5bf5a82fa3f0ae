# cmake --install: the program, its data, the manual page, the desktop entry with its icon and the
# user service of the watcher; CPack makes a Debian package of the same tree.
# Everything is one component, so an install of that component alone (the tests', CPack's) keeps
# its list of files apart from install_manifest.txt, which stays the list of the user's install
# for an uninstall.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME tobrinel)
install(TARGETS tobrinel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/TOBRINEL.HLP DESTINATION ${CMAKE_INSTALL_DATADIR}/tobrinel)
# tobr_gzip(IN OUT): OUT is IN compressed as Debian ships documentation, at the highest level and
# without a name or time in the header, so the same IN always gives the same bytes.
function(tobr_gzip in out)
  add_custom_command(OUTPUT ${out}
    COMMAND sh -c "gzip -9nc '${in}' > '${out}'"
    DEPENDS ${in}
    COMMENT "gzip ${out}"
    VERBATIM)
endfunction()
set(TOBR_MANPAGE_GZ ${TOBR_GEN_DIR}/tobrinel.1.gz)
tobr_gzip(${PROJECT_SOURCE_DIR}/packaging/tobrinel.1 ${TOBR_MANPAGE_GZ})
add_custom_target(tobr_manpage ALL DEPENDS ${TOBR_MANPAGE_GZ})
install(FILES ${TOBR_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tobrinel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The hack's entry for xscreensaver's settings dialog.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tobrinel.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)

# Icon 100 as the PNGs that desktops show beside the entry, at the sizes they ask for most, scaled
# from the 32 pixels of the art without smoothing.
set(TOBR_ICON_PNGS)
foreach(size 16 32 48 64 128)
  set(png ${TOBR_GEN_DIR}/icons/${size}x${size}/tobrinel.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TOBR_GEN_DIR}/icons/${size}x${size}
    COMMAND tobr_pixelart png ${PROJECT_SOURCE_DIR}/resources/frames/icon.txt ${png} ${size}
    DEPENDS tobr_pixelart ${PROJECT_SOURCE_DIR}/resources/frames/icon.txt
    COMMENT "pixelart icon as PNG, ${size} pixels")
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  list(APPEND TOBR_ICON_PNGS ${png})
endforeach()
add_custom_target(tobr_icon_png ALL DEPENDS ${TOBR_ICON_PNGS})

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
