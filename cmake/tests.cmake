# One test program per folder under tests/, so a broken area does not hide the others.
include(GoogleTest)
# The programs whose tests wait on other processes for seconds (each X test on its own Xvfb, each
# Wayland test on its own sway): run one test per ctest entry.
set(TOBR_TESTS_ONE_BY_ONE x11 wayland)
file(GLOB TOBR_TEST_DIRS LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tests/*)
foreach(dir ${TOBR_TEST_DIRS})
  if(IS_DIRECTORY ${dir})
    get_filename_component(area ${dir} NAME)
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(sources)
      add_executable(test_${area} ${sources})
      # giflib reads the recordings back.
      target_link_libraries(test_${area} PRIVATE tobr_module win16_headless GIF::GIF GTest::gtest GTest::gtest_main GTest::gmock)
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
        add_dependencies(test_e2e tobr_icon_png tobr_manpage)
        target_compile_definitions(test_e2e PRIVATE TOBR_CMAKE_COMMAND="${CMAKE_COMMAND}" TOBR_BUILD_DIR="${PROJECT_BINARY_DIR}")
      endif()
      # The X11 tests talk to their own X server and type into it.
      if(area STREQUAL "x11")
        target_link_libraries(test_x11 PRIVATE win16_hack win16_x11 tobr_control_panel X11::X11 X11::Xtst X11::Xss X11::Xfixes X11::Xrandr)
        target_link_libraries(test_x11 PRIVATE tobrinel_program)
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
      if(area STREQUAL "control_panel")
        target_link_libraries(test_control_panel PRIVATE tobr_control_panel)
      endif()
      if(area STREQUAL "host")
        target_link_libraries(test_host PRIVATE win16_keysyms)
      endif()
      if(area STREQUAL "program")
        target_link_libraries(test_program PRIVATE tobrinel_program)
      endif()
      if(area STREQUAL "rc" AND TARGET tobr_rc_core)
        # A fixture script compiled by tobr_rc as the module's is, read back through the platform.
        tobr_compile_resources(tobr_rc_fixture_image ${dir}/fixture_image/fixture.rc ${dir}/fixture_image/fixture.def
          kRcFixtureImage DEPENDS ${TOBR_ART_OUTPUTS})
        target_link_libraries(test_rc PRIVATE tobr_rc_core tobr_rc_fixture_image)
      endif()
      if(area STREQUAL "e2e" OR area STREQUAL "x11" OR area STREQUAL "wayland")
        set(label ${area})
      else()
        set(label unit)
      endif()
      # Each program takes seconds; the limit turns a hang into a failure.
      if(area IN_LIST TOBR_TESTS_ONE_BY_ONE)
        # Each test its own ctest entry, so ctest -j runs them side by side. The list is read from
        # the program when ctest starts, not by the build, so a build never runs what it built.
        gtest_discover_tests(test_${area} TEST_PREFIX "${area}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
          PROPERTIES LABELS ${label} TIMEOUT 120)
      else()
        add_test(NAME ${area} COMMAND test_${area})
        set_tests_properties(${area} PROPERTIES LABELS ${label} TIMEOUT 120)
      endif()
    endif()
  endif()
endforeach()
