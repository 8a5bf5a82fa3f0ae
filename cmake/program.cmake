# tobrinel: the loader and screen-saver host in one.
file(GLOB TOBRINEL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/win16/program/*.cpp)
add_executable(tobrinel ${TOBRINEL_SOURCES})
target_link_libraries(tobrinel PRIVATE tobr_module win16_headless)
target_compile_definitions(tobrinel PRIVATE TOBRINEL_VERSION="${PROJECT_VERSION}")
