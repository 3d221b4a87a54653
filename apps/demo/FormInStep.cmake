# cmake -DGENERATOR=<demo-make-form> -DCOMMITTED=<MainForm.frm> -DOUT=<file> -P FormInStep.cmake
# Fails when the committed form differs from what the generator writes now.
execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "demo-make-form failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${OUT} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} is out of step with MakeForm.cpp: run "
                      "demo-make-form ${COMMITTED} and commit the result (new form in ${OUT})")
endif()
