# What every Wayland program of ours shares: the connection, its registry and the protocols' glue,
# generated from Debian's wayland-protocols at build time; it is C, as wayland-scanner writes it.
enable_language(C)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_get_variable(TOBR_WAYLAND_PROTOCOLS wayland-protocols pkgdatadir)
pkg_get_variable(TOBR_WAYLAND_SCANNER wayland-scanner wayland_scanner)
if(NOT TOBR_WAYLAND_PROTOCOLS OR NOT TOBR_WAYLAND_SCANNER)
  message(FATAL_ERROR "the Wayland host needs wayland-protocols and wayland-scanner (Debian: wayland-protocols, libwayland-bin)")
endif()

set(TOBR_WAYLAND_GEN_DIR ${PROJECT_BINARY_DIR}/generated/wayland)
file(MAKE_DIRECTORY ${TOBR_WAYLAND_GEN_DIR})
# tobr_wayland_protocols(OUT protocol...): the client header and glue of each protocol (its path
# in wayland-protocols without .xml), generated into TOBR_WAYLAND_GEN_DIR; their files go to OUT.
function(tobr_wayland_protocols out)
  set(sources)
  foreach(protocol ${ARGN})
    get_filename_component(name ${protocol} NAME)
    set(xml ${TOBR_WAYLAND_PROTOCOLS}/${protocol}.xml)
    set(header ${TOBR_WAYLAND_GEN_DIR}/${name}-client-protocol.h)
    set(code ${TOBR_WAYLAND_GEN_DIR}/${name}-protocol.c)
    add_custom_command(OUTPUT ${header} ${code}
      COMMAND ${TOBR_WAYLAND_SCANNER} client-header ${xml} ${header}
      COMMAND ${TOBR_WAYLAND_SCANNER} private-code ${xml} ${code}
      DEPENDS ${xml}
      COMMENT "wayland-scanner ${name}")
    list(APPEND sources ${header} ${code})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
tobr_wayland_protocols(TOBR_WAYLAND_PROTOCOL_SOURCES
  staging/ext-session-lock/ext-session-lock-v1
  staging/ext-idle-notify/ext-idle-notify-v1
  stable/xdg-shell/xdg-shell
  unstable/xdg-decoration/xdg-decoration-unstable-v1
  unstable/xdg-output/xdg-output-unstable-v1)

file(GLOB WIN16_WAYLAND_CONNECTION_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/win16/host/wayland/connection/*.cpp)
add_library(win16_wayland_connection STATIC ${WIN16_WAYLAND_CONNECTION_SOURCES} ${TOBR_WAYLAND_PROTOCOL_SOURCES})
target_link_libraries(win16_wayland_connection PUBLIC win16 PkgConfig::WAYLAND_CLIENT)
target_include_directories(win16_wayland_connection PRIVATE ${PROJECT_SOURCE_DIR} PUBLIC ${TOBR_WAYLAND_GEN_DIR})

# The Wayland host: a session lock per output for the saver, input through xkbcommon, the
# framebuffer in shared-memory buffers.
pkg_check_modules(WAYLAND REQUIRED IMPORTED_TARGET wayland-cursor xkbcommon)
file(GLOB WIN16_WAYLAND_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/win16/host/wayland/*.cpp)
add_library(win16_wayland STATIC ${WIN16_WAYLAND_SOURCES})
target_link_libraries(win16_wayland PUBLIC win16_wayland_connection win16_keysyms PkgConfig::WAYLAND)
target_include_directories(win16_wayland PRIVATE ${PROJECT_SOURCE_DIR})
