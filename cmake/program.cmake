# tobrinel: the loader and screen-saver host in one.
include(GNUInstallDirs)

# The program's parts, a library that the program and the tests link: all of win16/program but
# main.cpp, the idle watcher included, the program's launcher (the X server's screen-saver timer
# through libXss or the Wayland compositor's idle notification, the saver as a child).
if(NOT X11_Xss_FOUND)
  message(FATAL_ERROR "the idle watcher needs libXss (Debian: libxss-dev)")
endif()
file(GLOB TOBRINEL_PROGRAM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/win16/program/*.cpp
  ${PROJECT_SOURCE_DIR}/win16/program/watch/*.cpp)
list(FILTER TOBRINEL_PROGRAM_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(tobrinel_program STATIC ${TOBRINEL_PROGRAM_SOURCES})
target_link_libraries(tobrinel_program PUBLIC tobr_resources win16_headless win16_x11 win16_wayland win16_hack win16_xlib X11::Xss)
target_include_directories(tobrinel_program PRIVATE ${PROJECT_SOURCE_DIR})

add_executable(tobrinel ${PROJECT_SOURCE_DIR}/win16/program/main.cpp)
target_link_libraries(tobrinel PRIVATE tobr_module tobr_control_panel tobrinel_program)
target_include_directories(tobrinel PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/resources)

# The data folder (the help file): found from the program's own folder, so an installed tree works
# wherever its prefix is; the build tree keeps a copy beside its program. Both are relative to the
# program, so no path of the build reaches an installed copy.
set(TOBR_DATA_BESIDE share/tobrinel)
file(RELATIVE_PATH TOBR_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tobrinel)
target_compile_definitions(tobrinel PRIVATE TOBRINEL_VERSION="${PROJECT_VERSION}")
target_compile_definitions(tobrinel_program PRIVATE TOBRINEL_DATA_FROM_BIN="${TOBR_DATA_FROM_BIN}"
  TOBRINEL_DATA_BESIDE="${TOBR_DATA_BESIDE}")
add_custom_command(TARGET tobrinel POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/resources/TOBRINEL.HLP
    $<TARGET_FILE_DIR:tobrinel>/${TOBR_DATA_BESIDE}/TOBRINEL.HLP
  COMMENT "help file TOBRINEL.HLP")
