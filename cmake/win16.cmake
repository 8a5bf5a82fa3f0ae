# The platform: KERNEL, USER, GDI and the host interface, one static library.
file(GLOB WIN16_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/win16/*.cpp
  ${PROJECT_SOURCE_DIR}/win16/core/*.cpp
  ${PROJECT_SOURCE_DIR}/win16/kernel/*.cpp
  ${PROJECT_SOURCE_DIR}/win16/user/*.cpp
  ${PROJECT_SOURCE_DIR}/win16/gdi/*.cpp
  ${PROJECT_SOURCE_DIR}/win16/host/*.cpp)
add_library(win16 STATIC ${WIN16_SOURCES})
target_include_directories(win16 PUBLIC ${PROJECT_SOURCE_DIR}/win16/include ${PROJECT_SOURCE_DIR})
target_link_libraries(win16 PUBLIC Freetype::Freetype Fontconfig::Fontconfig)

# The headless host: virtual clock, scripted input, PNG snapshots, GIF recording.
file(GLOB WIN16_HEADLESS_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/win16/host/headless/*.cpp)
add_library(win16_headless STATIC ${WIN16_HEADLESS_SOURCES})
target_link_libraries(win16_headless PUBLIC win16 PNG::PNG GIF::GIF)
