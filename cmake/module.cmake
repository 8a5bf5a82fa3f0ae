# The screen saver module: procedural Win16 code that sees only the platform API.
file(GLOB TOBR_MODULE_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/shell/*.cpp
  ${PROJECT_SOURCE_DIR}/settings/*.cpp
  ${PROJECT_SOURCE_DIR}/animation/*.cpp
  ${PROJECT_SOURCE_DIR}/config/*.cpp
  ${PROJECT_SOURCE_DIR}/password/*.cpp
  ${PROJECT_SOURCE_DIR}/controls/*.cpp)
add_library(tobr_module STATIC ${TOBR_MODULE_SOURCES})
target_include_directories(tobr_module PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/resources)
target_link_libraries(tobr_module PUBLIC win16 tobr_resources)
