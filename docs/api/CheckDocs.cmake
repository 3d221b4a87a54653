# cmake -DWARNINGS=<doxygen warning log> -DHTML_DIR=<its HTML output> -P CheckDocs.cmake
# Fails when doxygen found a public class (compound) of the library folders without
# documentation: every class in an installed header of column_model, grid, colour_picker,
# column_editor and registration says what it is in a comment above it. Fails as well
# when the reference lacks the library's chief classes (doxygen read nothing).
foreach(page classorvik_1_1TOrvikGrid.html classorvik_1_1TColumns.html
             classorvik_1_1TColorPick.html OrvikGrd_8h.html)
  if(NOT EXISTS ${HTML_DIR}/${page})
    message(FATAL_ERROR "The API reference in ${HTML_DIR} has no ${page}")
  endif()
endforeach()
file(STRINGS ${WARNINGS} lines REGEX "is not documented")
set(missing "")
foreach(line IN LISTS lines)
  if(line MATCHES "^(.*/)?(column_model|grid|colour_picker|column_editor|registration)/[^/:]+\\.h:[0-9]+: warning: Compound (.*) is not documented")
    list(APPEND missing "${line}")
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n" text)
  message(FATAL_ERROR "Undocumented public classes of the library:\n${text}")
endif()
list(LENGTH lines count)
message(STATUS "API reference in ${HTML_DIR}: every public class of the library is "
               "documented (${count} undocumented members and platform names in ${WARNINGS})")
