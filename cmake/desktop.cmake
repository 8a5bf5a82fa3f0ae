# The Desktop settings program: a second program on the platform, with the module's cpArrow.
tobr_compile_resources(tobr_desktop_resources ${PROJECT_SOURCE_DIR}/desktop/desktop.rc
  ${PROJECT_SOURCE_DIR}/desktop/desktop.def kDesktopModuleImage)
file(GLOB TOBR_DESKTOP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/desktop/*.cpp)
add_library(tobr_desktop STATIC ${TOBR_DESKTOP_SOURCES})
target_include_directories(tobr_desktop PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tobr_desktop PUBLIC tobr_module tobr_desktop_resources)
