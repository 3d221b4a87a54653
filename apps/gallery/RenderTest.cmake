# cmake -DGALLERY=<gallery> -DOUT=<file.png> -P RenderTest.cmake
# gallery --render writes a PNG of the whole window with the drop-down inside, and exits 0.
file(REMOVE ${OUT})
execute_process(COMMAND ${GALLERY} --render ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gallery --render failed (${rc}): ${out}${err}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "gallery --render wrote no ${OUT}")
endif()
file(READ ${OUT} head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUT} is no PNG file (starts ${head})")
endif()
# The title picker's button is at (269, 4) in the window, 25 high: the drop-down opens
# at its bottom-left corner.
if(NOT out MATCHES "Wrote .* \\(760 x 500, drop-down at 269,29\\)")
  message(FATAL_ERROR "unexpected report: ${out}")
endif()
