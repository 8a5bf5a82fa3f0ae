# The bottom layer: handle tables, Windows-1252, files replaced atomically. The build tools use it too.
file(GLOB WIN16_CORE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/win16/core/*.cpp)
add_library(win16_core STATIC ${WIN16_CORE_SOURCES})
# Only the API (win16/include) is public; platform code and the tools reach internals from the root,
# which each of them names privately, so a module cannot.
target_include_directories(win16_core PRIVATE ${PROJECT_SOURCE_DIR})

# The platform: KERNEL, USER, GDI and the host interface, one static library.
file(GLOB WIN16_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/win16/*.cpp
  ${PROJECT_SOURCE_DIR}/win16/kernel/*.cpp
  ${PROJECT_SOURCE_DIR}/win16/user/*.cpp
  ${PROJECT_SOURCE_DIR}/win16/user/controls/*.cpp
  ${PROJECT_SOURCE_DIR}/win16/user/dialogs/*.cpp
  ${PROJECT_SOURCE_DIR}/win16/user/help/*.cpp
  ${PROJECT_SOURCE_DIR}/win16/gdi/*.cpp
  ${PROJECT_SOURCE_DIR}/win16/host/*.cpp)
add_library(win16 STATIC ${WIN16_SOURCES})
target_include_directories(win16 PUBLIC ${PROJECT_SOURCE_DIR}/win16/include PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(win16 PUBLIC win16_core Freetype::Freetype Fontconfig::Fontconfig)

# The headless host: virtual clock, scripted input, PNG snapshots, GIF recording.
file(GLOB WIN16_HEADLESS_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/win16/host/headless/*.cpp)
add_library(win16_headless STATIC ${WIN16_HEADLESS_SOURCES})
target_link_libraries(win16_headless PUBLIC win16 PNG::PNG)
target_include_directories(win16_headless PRIVATE ${PROJECT_SOURCE_DIR})

# What every X program of ours shares: the connection and its errors, the framebuffer sent to a
# window and read back (through MIT-SHM where the server shares memory), the one saver per display.
if(NOT X11_Xrandr_FOUND OR NOT X11_Xext_FOUND)
  message(FATAL_ERROR "the X11 host needs libXrandr and libXext (Debian: libxrandr-dev, libxext-dev)")
endif()
file(GLOB WIN16_XLIB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/win16/host/xlib/*.cpp)
add_library(win16_xlib STATIC ${WIN16_XLIB_SOURCES})
target_link_libraries(win16_xlib PUBLIC win16 X11::X11 X11::Xext)
target_include_directories(win16_xlib PRIVATE ${PROJECT_SOURCE_DIR})

# The virtual key of each keysym, which X and xkbcommon number alike: the X11 and the Wayland host's
# table. It needs X's keysym names, no X library.
file(GLOB WIN16_KEYSYMS_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/win16/host/keysyms/*.cpp)
add_library(win16_keysyms STATIC ${WIN16_KEYSYMS_SOURCES})
target_link_libraries(win16_keysyms PUBLIC win16)
target_include_directories(win16_keysyms PRIVATE ${PROJECT_SOURCE_DIR} ${X11_INCLUDE_DIR})

# The X11 host: the real display, the keyboard and pointer grabbed, the root followed through RandR.
file(GLOB WIN16_X11_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/win16/host/x11/*.cpp)
add_library(win16_x11 STATIC ${WIN16_X11_SOURCES})
target_link_libraries(win16_x11 PUBLIC win16_xlib win16_keysyms X11::Xrandr)
target_include_directories(win16_x11 PRIVATE ${PROJECT_SOURCE_DIR})

# The xscreensaver hack host: the framebuffer drawn into another program's window.
file(GLOB WIN16_HACK_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/win16/host/hack/*.cpp)
add_library(win16_hack STATIC ${WIN16_HACK_SOURCES})
target_link_libraries(win16_hack PUBLIC win16_xlib)
target_include_directories(win16_hack PRIVATE ${PROJECT_SOURCE_DIR})
