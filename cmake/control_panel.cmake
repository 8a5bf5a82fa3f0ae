# The Desktop settings program: a second program on the platform, with the module's cpArrow.
tobr_compile_resources(tobr_control_panel_resources ${PROJECT_SOURCE_DIR}/control_panel/control_panel.rc
  ${PROJECT_SOURCE_DIR}/control_panel/control_panel.def kControlPanelModuleImage)
file(GLOB TOBR_CONTROL_PANEL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/control_panel/*.cpp)
add_library(tobr_control_panel STATIC ${TOBR_CONTROL_PANEL_SOURCES})
target_include_directories(tobr_control_panel PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(tobr_control_panel PUBLIC tobr_module tobr_control_panel_resources)
