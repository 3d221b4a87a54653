# orvik_add_resources(<target> FUNCTION <name> RESOURCES <type> <name> <file> ...)
#
# Compiles a module's resource table into <target>: each resource is a type ("BITMAP",
# "RCDATA"), a name and a file whose bytes are the resource. The table is a generated .cpp
# that defines `const vcl::TResource* <FUNCTION>(std::size_t& Count)` in namespace vcl
# (declared in platform/graphics/Resources.h for the package's own table). Editing one of
# the files, or the list, regenerates it.
set(ORVIK_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake)

function(orvik_add_resources target)
  cmake_parse_arguments(ARG "" "FUNCTION" "RESOURCES" ${ARGN})
  list(LENGTH ARG_RESOURCES n)
  math(EXPR rest "${n} % 3")
  if(n EQUAL 0 OR NOT rest EQUAL 0)
    message(FATAL_ERROR "orvik_add_resources: RESOURCES takes triples <type> <name> <file>")
  endif()
  set(manifest "")
  set(files "")
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 3)
    math(EXPR j "${i} + 1")
    math(EXPR k "${i} + 2")
    list(GET ARG_RESOURCES ${i} type)
    list(GET ARG_RESOURCES ${j} name)
    list(GET ARG_RESOURCES ${k} file)
    get_filename_component(file ${file} ABSOLUTE)
    string(APPEND manifest "${type}|${name}|${file}\n")
    list(APPEND files ${file})
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(list_file ${dir}/manifest.txt)
  set(out ${dir}/${ARG_FUNCTION}.cpp)
  file(GENERATE OUTPUT ${list_file} CONTENT "${manifest}")
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${list_file} -DOUTPUT=${out}
            -DFUNCTION=${ARG_FUNCTION} -P ${ORVIK_EMBED_SCRIPT}
    DEPENDS ${files} ${list_file} ${ORVIK_EMBED_SCRIPT}
    COMMENT "Generating the resource table ${ARG_FUNCTION}"
    VERBATIM)
  orvik_archive_of(${target} archive)
  target_sources(${archive} PRIVATE ${out})
endfunction()
