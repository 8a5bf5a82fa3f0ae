file(GLOB TOBR_BENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
foreach(src ${TOBR_BENCH_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE tobr_module win16_headless benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/resources)
endforeach()
# The whole-program runs start the program built beside them.
target_compile_definitions(bench_program_runs PRIVATE TOBRINEL_PROGRAM="$<TARGET_FILE:tobrinel>")
add_dependencies(bench_program_runs tobrinel)
# The saver on Xvfb, measured from outside: CPU, wake-ups, bytes to the server, memory, first frame.
target_compile_definitions(bench_x11_saver PRIVATE TOBRINEL_PROGRAM="$<TARGET_FILE:tobrinel>")
target_link_libraries(bench_x11_saver PRIVATE X11::X11)
add_dependencies(bench_x11_saver tobrinel)
# Beside it, the least a client showing such frames costs on the same machine.
add_executable(bench_x11_floor_client ${PROJECT_SOURCE_DIR}/bench/x11_floor/x11_floor_client.cpp)
target_link_libraries(bench_x11_floor_client PRIVATE X11::X11)
target_compile_definitions(bench_x11_saver PRIVATE X11_FLOOR_PROGRAM="$<TARGET_FILE:bench_x11_floor_client>")
add_dependencies(bench_x11_saver bench_x11_floor_client)
# The saver as a session lock on sway from the Wayland test tree, and its floor client beside it;
# the tree's compositor fixture starts sway.
target_compile_definitions(bench_wayland_saver PRIVATE TOBRINEL_PROGRAM="$<TARGET_FILE:tobrinel>")
target_sources(bench_wayland_saver PRIVATE ${PROJECT_SOURCE_DIR}/tests/wayland/tree_compositor.cpp
  ${PROJECT_SOURCE_DIR}/tests/x11/x_server.cpp)
target_include_directories(bench_wayland_saver PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(bench_wayland_saver PRIVATE X11::X11)
add_dependencies(bench_wayland_saver tobrinel)
add_executable(bench_wayland_floor_client ${PROJECT_SOURCE_DIR}/bench/wayland_floor/wayland_floor_client.cpp)
target_link_libraries(bench_wayland_floor_client PRIVATE win16_wayland)
target_compile_definitions(bench_wayland_saver PRIVATE WAYLAND_FLOOR_PROGRAM="$<TARGET_FILE:bench_wayland_floor_client>")
add_dependencies(bench_wayland_saver bench_wayland_floor_client)
