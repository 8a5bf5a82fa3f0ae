# libFuzzer targets: fuzz/fuzz_NAME.cpp runs over the seed corpus fuzz/corpus/NAME. As a test each
# makes a fixed number of runs from a fixed seed (the figure beside it), new inputs going to a
# folder of the build, so the committed corpus stays as it is.
set(TOBR_FUZZ_RUNS
  profile_reader 2000
  profile_writer 3000
  rc_parser 10000
  bmp 20000
  ico 20000
  script 20000
  saver_input 200
  dialog_input 300)
# Input sequences grow to many steps from the start, instead of libFuzzer's slow growth of length.
set(TOBR_FUZZ_OPTIONS_saver_input -max_len=512 -len_control=0)
set(TOBR_FUZZ_OPTIONS_dialog_input -max_len=512 -len_control=0)
file(GLOB TOBR_FUZZ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/fuzz_*.cpp)
add_custom_target(tobr_fuzz)
foreach(src ${TOBR_FUZZ_SOURCES})
  get_filename_component(target ${src} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" name ${target})
  list(FIND TOBR_FUZZ_RUNS ${name} at)
  if(at LESS 0)
    message(FATAL_ERROR "fuzz/${target}.cpp has no number of runs in cmake/fuzz.cmake")
  endif()
  math(EXPR at "${at} + 1")
  list(GET TOBR_FUZZ_RUNS ${at} runs)
  add_executable(${target} ${src})
  target_link_libraries(${target} PRIVATE tobr_module win16_headless tobr_rc_core)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/fuzz ${PROJECT_SOURCE_DIR}
    ${PROJECT_SOURCE_DIR}/resources)
  target_compile_definitions(${target} PRIVATE TOBR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  add_dependencies(tobr_fuzz ${target})
  add_test(NAME fuzz_${name}
    COMMAND ${PROJECT_SOURCE_DIR}/fuzz/run.sh $<TARGET_FILE:${target}> ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}
            ${PROJECT_BINARY_DIR}/fuzz-work/${name} -runs=${runs} -seed=1 ${TOBR_FUZZ_OPTIONS_${name}})
endforeach()
