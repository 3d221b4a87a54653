# Run with cmake -P: installs BUILD_DIR into WORK_DIR/prefix, builds CONSUMER_DIR against
# it and checks its programs' output against EXPECTED and FORM_EXPECTED; checks that the
# installed include tree holds no private header and no Qt include, and that NO_QT_DIR's
# program that includes a Qt header after a library header does not compile. Any failing
# step fails the test.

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
