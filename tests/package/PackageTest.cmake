# Run with cmake -P: installs BUILD_DIR into WORK_DIR/prefix, builds CONSUMER_DIR against
# it and checks its programs' output against EXPECTED and FORM_EXPECTED; checks that the
# installed include tree holds no private header and no Qt include, and that NO_QT_DIR's
# program that includes a Qt header after a library header does not compile. Then, in a
# package with its Qt layers: builds GRID_WINDOW_DIR (a grid in a window) and paints it;
# checks with NM that the applications carry nothing of design time and the platform no
# library resource; builds the designer hosts of DESIGN_HOST_DIR against the Design
# component and compares what they list with SHARED_HOST_EXPECTED and STATIC_HOST_EXPECTED;
# starts every installed program with an empty environment but for the display setting
# (and a sanitizer's options), with --help and with a real job, among them the installed
# orvik-render painting EVERY_CLASS_FORM, which holds every class the package registers.
# Any failing step fails the test.

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
set(consumer_build ${WORK_DIR}/consumer)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

run_step("Installing the package" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The installed headers are the public ones: no private/ folder, no Qt header included and
# no Qt class declared.
file(GLOB_RECURSE installed_headers ${prefix}/include/*.h)
if(NOT installed_headers)
  message(FATAL_ERROR "No headers were installed below ${prefix}/include")
endif()
foreach(header ${installed_headers})
  if(header MATCHES "/private/")
    message(FATAL_ERROR "A private header was installed: ${header}")
  endif()
  file(STRINGS ${header} qt_includes REGEX "^#include <Q")
  if(qt_includes)
    message(FATAL_ERROR "An installed header includes Qt: ${header}: ${qt_includes}")
  endif()
  file(STRINGS ${header} qt_classes REGEX "^class Q[A-Za-z]*;")
  if(qt_classes)
    message(FATAL_ERROR "An installed header declares a Qt class: ${header}: ${qt_classes}")
  endif()
endforeach()

set(configure_args -S ${CONSUMER_DIR} -B ${consumer_build} -G ${GENERATOR}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
if(MAKE_PROGRAM)
  list(APPEND configure_args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
if(BUILD_TYPE)
  list(APPEND configure_args -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
endif()
if(CXX_FLAGS)
  list(APPEND configure_args "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${CXX_FLAGS}")
endif()
set(no_qt_args ${configure_args})
list(TRANSFORM no_qt_args REPLACE "^${CONSUMER_DIR}$" "${NO_QT_DIR}")
list(TRANSFORM no_qt_args REPLACE "^${consumer_build}$" "${WORK_DIR}/no_qt")
run_step("Configuring the consumer" ${CMAKE_COMMAND} ${configure_args})
run_step("Building the consumer" ${CMAKE_COMMAND} --build ${consumer_build})

# The consumer must not pick anything up from the build tree: only the prefix is given.
execute_process(COMMAND ${consumer_build}/consumer RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The consumer failed (${rc}):\n${out}\n${err}")
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "The consumer printed:\n${out}\nexpected:\n${expected}")
endif()
message(STATUS "Package consumer output matches")

# A package without its Qt layers has neither forms nor a Qt boundary to check.
if(PURE_ONLY)
  return()
endif()

# A form read by class names only: the package registers its classes when it is linked.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                        ${consumer_build}/form_reader ${CONSUMER_DIR}/parts.frm
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The form reader failed (${rc}):\n${out}\n${err}")
endif()
file(READ ${FORM_EXPECTED} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "The form reader printed:\n${out}\nexpected:\n${expected}")
endif()
message(STATUS "Form reader output matches")

# Above the platform Qt does not even compile: the package gives no Qt include path.
run_step("Configuring the Qt boundary check" ${CMAKE_COMMAND} ${no_qt_args})
run_step("Building a program with a library header only"
         ${CMAKE_COMMAND} --build ${WORK_DIR}/no_qt --target library_only)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/no_qt --target with_qt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "A program that includes <QWidget> built against the package")
endif()
if(NOT "${out}${err}" MATCHES "QWidget: No such file or directory|'QWidget' file not found")
  message(FATAL_ERROR "The Qt boundary check failed for another reason:\n${out}\n${err}")
endif()
message(STATUS "Qt is out of reach above the platform")

# ---- An application: a grid in a window, built from code ---------------------------------
set(grid_window_args ${configure_args})
list(TRANSFORM grid_window_args REPLACE "^${CONSUMER_DIR}$" "${GRID_WINDOW_DIR}")
list(TRANSFORM grid_window_args REPLACE "^${consumer_build}$" "${WORK_DIR}/grid_window")
run_step("Configuring the grid window example" ${CMAKE_COMMAND} ${grid_window_args})
run_step("Building the grid window example" ${CMAKE_COMMAND} --build ${WORK_DIR}/grid_window)
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                        ${WORK_DIR}/grid_window/grid_window --render ${WORK_DIR}/grid_window.png
                WORKING_DIRECTORY ${WORK_DIR}/grid_window
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK_DIR}/grid_window.png)
  message(FATAL_ERROR "The grid window example failed (${rc}):\n${out}\n${err}")
endif()
message(STATUS "The grid window example painted its window")

# ---- Nothing of design time in an application, no library resource in the platform -----
# Names that only the designer interface, the column editor and the registration define.
set(design_symbols "TPropertyEditor|TEditColumnsDialog|TColumnsPropertyEditor|RegisterPropertyEditor|RegisterComponents|LoadPackage|orvik::Register\\(")
foreach(program ${consumer_build}/form_reader ${WORK_DIR}/grid_window/grid_window)
  get_filename_component(name ${program} NAME)
  set(listing ${WORK_DIR}/${name}.symbols)
  execute_process(COMMAND ${NM} -C ${program} OUTPUT_FILE ${listing} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${program}")
  endif()
  # Line by line: a whole listing in one regular expression takes minutes in a Debug build.
  file(STRINGS ${listing} found REGEX "${design_symbols}")
  if(found)
    list(LENGTH found n)
    list(SUBLIST found 0 5 some)
    list(JOIN some "\n" some)
    message(FATAL_ERROR "${program} holds ${n} design-time symbols, among them:\n${some}")
  endif()
endforeach()
message(STATUS "The applications hold no designer and no column-editor symbol")
foreach(platform ${prefix}/lib/liborvik_graphics.a ${prefix}/lib/liborvikvcl.so)
  get_filename_component(name ${platform} NAME)
  set(listing ${WORK_DIR}/${name}.symbols)
  execute_process(COMMAND ${NM} -C ${platform} OUTPUT_FILE ${listing} ERROR_QUIET)
  file(STRINGS ${listing} found REGEX "OrvikGridResources|PackageResources")
  if(found)
    message(FATAL_ERROR "${platform} names the library's resource table: ${found}")
  endif()
endforeach()

# ---- Designer hosts against the Design component -----------------------------------------
set(host_args ${configure_args})
list(TRANSFORM host_args REPLACE "^${CONSUMER_DIR}$" "${DESIGN_HOST_DIR}")
list(TRANSFORM host_args REPLACE "^${consumer_build}$" "${WORK_DIR}/design_host")
run_step("Configuring the designer hosts" ${CMAKE_COMMAND} ${host_args})
run_step("Building the designer hosts" ${CMAKE_COMMAND} --build ${WORK_DIR}/design_host)

# Every installed program, and the hosts, start with no environment but the display
# setting; a sanitizer build keeps its sanitizers' options.
set(clean_env env -i QT_QPA_PLATFORM=offscreen)
foreach(var ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS)
  if(DEFINED ENV{${var}})
    list(APPEND clean_env "${var}=$ENV{${var}}")
  endif()
endforeach()

function(run_clean what expect_regex)
  execute_process(COMMAND ${clean_env} ${ARGN} WORKING_DIRECTORY ${WORK_DIR}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  if(NOT out MATCHES "${expect_regex}")
    message(FATAL_ERROR "${what} printed:\n${out}\n${err}\nexpected a match of: ${expect_regex}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

foreach(host shared_host static_host)
  string(TOUPPER ${host} key)
  run_clean("The designer host ${host}" "" ${WORK_DIR}/design_host/${host})
  file(READ ${${key}_EXPECTED} expected)
  if(NOT last_output STREQUAL expected)
    message(FATAL_ERROR "${host} printed:\n${last_output}\nexpected:\n${expected}")
  endif()
endforeach()
message(STATUS "The designer hosts list the package's registrations")

# ---- Every installed program starts from the prefix ---------------------------------------
file(GLOB programs ${prefix}/bin/*)
if(NOT programs)
  message(FATAL_ERROR "No program was installed below ${prefix}/bin")
endif()
foreach(program ${programs})
  get_filename_component(name ${program} NAME)
  run_clean("${name} --help" "usage: " ${program} --help)
endforeach()

set(bin ${prefix}/bin)
run_clean("orvik-package info" "Package OrvikGrid .*Classes: "
          ${bin}/orvik-package info ${prefix}/lib/liborvikgrid.so)
# The form holds every class the package registers.
string(REGEX MATCH "Classes: ([^\n]*)" classes_line "${last_output}")
string(REPLACE ", " ";" package_classes "${CMAKE_MATCH_1}")
file(READ ${EVERY_CLASS_FORM} form_text)
foreach(class ${package_classes})
  if(NOT form_text MATCHES ": ${class}\n")
    message(FATAL_ERROR "${EVERY_CLASS_FORM} holds no ${class}, a class of the package")
  endif()
endforeach()
run_clean("orvik-render --form" ""
          ${bin}/orvik-render ${EVERY_CLASS_FORM} --form -o ${WORK_DIR}/every_class.png)
if(NOT EXISTS ${WORK_DIR}/every_class.png)
  message(FATAL_ERROR "orvik-render wrote no ${WORK_DIR}/every_class.png")
endif()
run_clean("orvik-form check" "EveryClassForm: TForm"
          ${bin}/orvik-form check ${EVERY_CLASS_FORM})
run_clean("orvik-columns --render-dialog" ""
          ${bin}/orvik-columns ${EVERY_CLASS_FORM} --render-dialog 0 -o ${WORK_DIR}/columns.png)
run_clean("orvik-designer --render" ""
          ${bin}/orvik-designer ${EVERY_CLASS_FORM} --render ${WORK_DIR}/designer.png)
foreach(png columns designer)
  if(NOT EXISTS ${WORK_DIR}/${png}.png)
    message(FATAL_ERROR "No ${WORK_DIR}/${png}.png was painted")
  endif()
endforeach()
message(STATUS "Every installed program starts from the prefix with an empty environment "
               "(${package_classes} rendered)")
