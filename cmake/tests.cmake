# One test program per folder under tests/, so a broken area does not hide the others.
file(GLOB TOBR_TEST_DIRS LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tests/*)
foreach(dir ${TOBR_TEST_DIRS})
  if(IS_DIRECTORY ${dir})
    get_filename_component(area ${dir} NAME)
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(sources)
      add_executable(test_${area} ${sources})
      target_link_libraries(test_${area} PRIVATE tobr_module win16_headless GTest::gtest GTest::gtest_main GTest::gmock)
      # Tests look inside: the platform and the module from the root, the helpers in tests/.
      target_include_directories(test_${area} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}
        ${PROJECT_SOURCE_DIR}/resources)
      target_compile_definitions(test_${area} PRIVATE
        TOBR_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TOBR_BINARY_DIR="${PROJECT_BINARY_DIR}"
        TOBRINEL_BINARY="$<TARGET_FILE:tobrinel>")
      # Only the end-to-end tests run the program; the others must not wait for it to link.
      if(area STREQUAL "e2e" OR area STREQUAL "x11" OR area STREQUAL "wayland")
        add_dependencies(test_${area} tobrinel)
      endif()
      # The end-to-end tests also install the build into a temporary prefix.
      if(area STREQUAL "e2e")
        add_dependencies(test_e2e tobr_icon_png)
        target_compile_definitions(test_e2e PRIVATE TOBR_CMAKE_COMMAND="${CMAKE_COMMAND}" TOBR_BUILD_DIR="${PROJECT_BINARY_DIR}")
      endif()
      # The X11 tests talk to their own X server and type into it.
      if(area STREQUAL "x11")
        target_link_libraries(test_x11 PRIVATE win16_hack win16_x11 X11::X11 X11::Xtst X11::Xss X11::Xfixes X11::Xrandr)
        target_sources(test_x11 PRIVATE ${PROJECT_SOURCE_DIR}/win16/program/module_icon.cpp)
      endif()
      # The Wayland tests run sway in a Debian 13 tree (scripts/wayland_root.sh); the X11 tests'
      # child processes, polling and dialog layouts serve them too. They are a client of the
      # compositor themselves where a test needs one that holds an idle inhibitor or a pointer.
      if(area STREQUAL "wayland")
        tobr_wayland_protocols(TOBR_WAYLAND_TEST_PROTOCOL_SOURCES unstable/idle-inhibit/idle-inhibit-unstable-v1)
        target_sources(test_wayland PRIVATE ${PROJECT_SOURCE_DIR}/tests/x11/x_server.cpp
          ${PROJECT_SOURCE_DIR}/tests/x11/dialog_layout.cpp ${TOBR_WAYLAND_TEST_PROTOCOL_SOURCES})
        target_link_libraries(test_wayland PRIVATE X11::X11 win16_wayland)
      endif()
      if(area STREQUAL "desktop")
        target_link_libraries(test_desktop PRIVATE tobr_desktop)
      endif()
      if(area STREQUAL "host")
        target_link_libraries(test_host PRIVATE win16_watch)
        target_sources(test_host PRIVATE ${PROJECT_SOURCE_DIR}/win16/program/ready_notice.cpp)
      endif()
      if(area STREQUAL "rc" AND TARGET tobr_rc_core)
        target_link_libraries(test_rc PRIVATE tobr_rc_core)
      endif()
      add_test(NAME ${area} COMMAND test_${area})
      if(area STREQUAL "e2e" OR area STREQUAL "x11" OR area STREQUAL "wayland")
        set(label ${area})
      else()
        set(label unit)
      endif()
      # Each program takes seconds; the limit turns a hang into a failure.
      set_tests_properties(${area} PROPERTIES LABELS ${label} TIMEOUT 120)
    endif()
  endif()
endforeach()
