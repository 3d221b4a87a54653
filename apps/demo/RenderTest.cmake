# cmake -DDEMO=<demo> -DOUT=<file.png> -P RenderTest.cmake
# demo --render writes a PNG of the whole window and exits 0.
file(REMOVE ${OUT})
execute_process(COMMAND ${DEMO} --render ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "demo --render failed (${rc}): ${out}${err}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "demo --render wrote no ${OUT}")
endif()
file(READ ${OUT} head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUT} is no PNG file (starts ${head})")
endif()
if(NOT out MATCHES "Wrote .* \\(760 x [0-9]+\\)")
  message(FATAL_ERROR "unexpected report: ${out}")
endif()
