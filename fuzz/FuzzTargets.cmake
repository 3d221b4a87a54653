# Fuzz targets. Each target is one folder fuzz/<name>/ holding <name>.cpp (which defines
# LLVMFuzzerTestOneInput), a corpus/ folder of seed inputs and a target.cmake with one line:
#   orvik_fuzz_target(<name> LINKS <libraries> [DEFINES <compile definitions>])
#
# With -DORVIK_BUILD_FUZZ=ON (clang, see fuzz/run.sh) each target is a libFuzzer program.
# In the normal build each target becomes a replay program that feeds every corpus file
# to the same function once, run by CTest as fuzz_replay_<name> (seconds, no fuzzing).
# A target whose libraries are not part of the build (Qt layers in a pure build) is left out.

set(ORVIK_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

function(orvik_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "LINKS;SOURCES;DEFINES" ${ARGN})
  foreach(lib ${ARG_LINKS})
    if(NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  set(dir ${ORVIK_FUZZ_DIR}/${name})
  set(srcs ${dir}/${name}.cpp)
  foreach(s ${ARG_SOURCES})
    list(APPEND srcs ${dir}/${s})
  endforeach()
  if(ORVIK_FUZZ_MODE STREQUAL "libfuzzer")
    add_executable(fuzz_${name} ${srcs})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(fuzz_${name} ${srcs} ${ORVIK_FUZZ_DIR}/common/replay_main.cpp)
    add_test(NAME fuzz_replay_${name} COMMAND fuzz_${name} ${dir}/corpus)
  endif()
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LINKS})
  target_compile_definitions(fuzz_${name} PRIVATE ${ARG_DEFINES})
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  orvik_warnings(fuzz_${name})
endfunction()

# Defines every target found under fuzz/.
function(orvik_fuzz_all)
  file(GLOB defs CONFIGURE_DEPENDS ${ORVIK_FUZZ_DIR}/*/target.cmake)
  list(SORT defs)
  foreach(def ${defs})
    include(${def})
  endforeach()
endfunction()
