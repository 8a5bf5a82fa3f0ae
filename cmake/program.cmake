# tobrinel: the loader and screen-saver host in one.
file(GLOB TOBRINEL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/win16/program/*.cpp)
add_executable(tobrinel ${TOBRINEL_SOURCES})
target_link_libraries(tobrinel PRIVATE tobr_module win16_headless win16_x11)
target_compile_definitions(tobrinel PRIVATE TOBRINEL_VERSION="${PROJECT_VERSION}")
# WinHelp looks for the help file beside the program.
add_custom_command(TARGET tobrinel POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/resources/TOBRINEL.HLP $<TARGET_FILE_DIR:tobrinel>/TOBRINEL.HLP
  COMMENT "help file TOBRINEL.HLP")
