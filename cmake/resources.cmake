# Build-time tools and the module's compiled resources.
set(TOBR_GEN_DIR ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${TOBR_GEN_DIR}/resources)

# pixelart: the reviewable text form of the frames and the icon -> BMP and ICO files.
file(GLOB TOBR_PIXELART_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/pixelart/*.cpp)
set(TOBR_ART_OUTPUTS)
if(TOBR_PIXELART_SOURCES)
  add_executable(tobr_pixelart ${TOBR_PIXELART_SOURCES})
  target_link_libraries(tobr_pixelart PRIVATE win16_core PNG::PNG)
  target_include_directories(tobr_pixelart PRIVATE ${PROJECT_SOURCE_DIR})
  file(GLOB TOBR_FRAME_TEXTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/frames/*.txt)
  foreach(text ${TOBR_FRAME_TEXTS})
    get_filename_component(stem ${text} NAME_WE)
    string(TOUPPER ${stem} upper)
    if(upper STREQUAL "ICON")
      set(out ${TOBR_GEN_DIR}/resources/TOBR.ICO)
      set(kind ico)
    else()
      set(out ${TOBR_GEN_DIR}/resources/${upper}.BMP)
      set(kind bmp)
    endif()
    add_custom_command(OUTPUT ${out}
      COMMAND tobr_pixelart ${kind} ${text} ${out}
      DEPENDS tobr_pixelart ${text}
      COMMENT "pixelart ${stem}")
    list(APPEND TOBR_ART_OUTPUTS ${out})
  endforeach()
endif()

# rc: resources/tobr.rc and tobr.def (through the C preprocessor with RC_INVOKED) -> a C++ table.
file(GLOB TOBR_RC_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/rc/*.cpp)
list(FILTER TOBR_RC_SOURCES EXCLUDE REGEX ".*_test\\.cpp$")
list(FILTER TOBR_RC_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
# The compiler's workings as a library, so tests can drive them without spawning the tool.
add_library(tobr_rc_core STATIC ${TOBR_RC_SOURCES})
target_include_directories(tobr_rc_core PUBLIC ${PROJECT_SOURCE_DIR}/tools PRIVATE ${PROJECT_SOURCE_DIR}/win16/include ${PROJECT_SOURCE_DIR})
target_link_libraries(tobr_rc_core PUBLIC win16_core)
add_executable(tobr_rc ${PROJECT_SOURCE_DIR}/tools/rc/main.cpp)
target_link_libraries(tobr_rc PRIVATE tobr_rc_core)
target_include_directories(tobr_rc PRIVATE ${PROJECT_SOURCE_DIR})
# tobr_compile_resources(TARGET SCRIPT DEF SYMBOL [DEPENDS file...]): a resource script and its
# module definition, compiled by tobr_rc, as a static library holding the module image SYMBOL.
# The script's folder, the generated pictures and the platform's headers are on its include path.
function(tobr_compile_resources target script def symbol)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "" "DEPENDS")
  get_filename_component(script_dir ${script} DIRECTORY)
  get_filename_component(script_name ${script} NAME)
  file(GLOB inputs CONFIGURE_DEPENDS ${script_dir}/*.rc ${script_dir}/*.h ${script_dir}/*.def
    ${PROJECT_SOURCE_DIR}/win16/include/*.h ${PROJECT_SOURCE_DIR}/win16/include/win16/*.h)
  set(out ${TOBR_GEN_DIR}/${target}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND tobr_rc --def ${def} --symbol ${symbol}
      -I ${script_dir} -I ${TOBR_GEN_DIR}/resources -I ${PROJECT_SOURCE_DIR}/win16/include
      -o ${out} ${script}
    DEPENDS tobr_rc ${inputs} ${arg_DEPENDS}
    COMMENT "rc ${script_name}")
  add_library(${target} STATIC ${out})
  target_include_directories(${target} PUBLIC ${script_dir})
  target_link_libraries(${target} PUBLIC win16)
endfunction()

tobr_compile_resources(tobr_resources ${PROJECT_SOURCE_DIR}/resources/tobr.rc ${PROJECT_SOURCE_DIR}/resources/tobr.def
  kTobrModuleImage DEPENDS ${TOBR_ART_OUTPUTS})
