# tobrinel: the loader and screen-saver host in one.
include(GNUInstallDirs)

# The idle watcher, the program's launcher: the X server's screen-saver timer through libXss or the
# Wayland compositor's idle notification, the saver as a child.
if(NOT X11_Xss_FOUND)
  message(FATAL_ERROR "the idle watcher needs libXss (Debian: libxss-dev)")
endif()
file(GLOB TOBRINEL_WATCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/win16/program/watch/*.cpp)
add_library(tobrinel_watch STATIC ${TOBRINEL_WATCH_SOURCES})
target_link_libraries(tobrinel_watch PUBLIC win16_xlib win16_wayland_connection X11::Xss)
target_include_directories(tobrinel_watch PRIVATE ${PROJECT_SOURCE_DIR})

file(GLOB TOBRINEL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/win16/program/*.cpp)
add_executable(tobrinel ${TOBRINEL_SOURCES})
target_link_libraries(tobrinel PRIVATE tobr_module tobr_desktop win16_headless win16_x11 win16_wayland tobrinel_watch win16_hack)
target_include_directories(tobrinel PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/resources)

# The data folder (the help file): found from the program's own folder, so an installed tree works
# wherever its prefix is; the build tree keeps a copy beside its program. Both are relative to the
# program, so no path of the build reaches an installed copy.
set(TOBR_DATA_BESIDE share/tobrinel)
file(RELATIVE_PATH TOBR_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tobrinel)
target_compile_definitions(tobrinel PRIVATE TOBRINEL_VERSION="${PROJECT_VERSION}"
  TOBRINEL_DATA_FROM_BIN="${TOBR_DATA_FROM_BIN}" TOBRINEL_DATA_BESIDE="${TOBR_DATA_BESIDE}")
add_custom_command(TARGET tobrinel POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/resources/TOBRINEL.HLP
    $<TARGET_FILE_DIR:tobrinel>/${TOBR_DATA_BESIDE}/TOBRINEL.HLP
  COMMENT "help file TOBRINEL.HLP")
