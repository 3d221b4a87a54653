# cmake -DWARNINGS=<doxygen warning log> -DSOURCE_DIR=<source root> -P CheckDocs.cmake
# Fails when doxygen found a public class (compound) of the library folders without
# documentation: every class in an installed header of column_model, grid, colour_picker,
# column_editor and registration says what it is in a comment above it.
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
message(STATUS "API reference: every public class of the library is documented "
               "(${count} other undocumented names reported in ${WARNINGS})")
