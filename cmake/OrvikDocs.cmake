# The API reference, generated from the public headers' comments by Debian's doxygen
# (scripts/setup.sh installs it): `cmake --build build --target docs` writes
# build/docs/api/html/index.html. The headers are written with plain // comments above
# what they describe; a filter (docs/api/comment_filter.py) hands those to doxygen as
# documentation comments.
#
# The target fails when a public class of the library (column_model, grid, colour_picker,
# column_editor, registration) is undocumented; docs/api/CheckDocs.cmake says how.
find_package(Doxygen QUIET)
find_package(Python3 QUIET COMPONENTS Interpreter)
set(ORVIK_DOCS_DIR ${PROJECT_BINARY_DIR}/docs/api)
if(NOT DOXYGEN_EXECUTABLE OR NOT Python3_EXECUTABLE)
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E echo "docs: doxygen or python3 is missing; run bash scripts/setup.sh"
    COMMAND ${CMAKE_COMMAND} -E false)
  return()
endif()
set(ORVIK_DOCS_INPUT "")
foreach(dir platform/core platform/streaming platform/graphics platform/controls
            platform/controls/grids platform/controls/grids/store platform/designer
            column_model grid colour_picker column_editor registration)
  string(APPEND ORVIK_DOCS_INPUT " \"${PROJECT_SOURCE_DIR}/${dir}\"")
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/docs/api/Doxyfile.in ${ORVIK_DOCS_DIR}/Doxyfile @ONLY)
add_custom_target(docs
  COMMAND ${CMAKE_COMMAND} -E remove -f ${ORVIK_DOCS_DIR}/warnings.txt
  COMMAND ${DOXYGEN_EXECUTABLE} ${ORVIK_DOCS_DIR}/Doxyfile
  COMMAND ${CMAKE_COMMAND} -DWARNINGS=${ORVIK_DOCS_DIR}/warnings.txt
          -DHTML_DIR=${ORVIK_DOCS_DIR}/html
          -P ${PROJECT_SOURCE_DIR}/docs/api/CheckDocs.cmake
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Generating the API reference in ${ORVIK_DOCS_DIR}/html"
  VERBATIM)
