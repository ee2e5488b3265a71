# Runs make_pictures into an empty folder and fails unless it succeeds and draws exactly the
# stored pictures.
#
#   cmake -DTOOL=make_pictures -DOUTPUT=<folder> -DSTORED=<folder holding A.bmp, Fond.bmp> -P ...
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${TOOL} ${OUTPUT} RESULT_VARIABLE status OUTPUT_VARIABLE report
                ERROR_VARIABLE report)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_pictures failed (${status}):\n${report}")
endif()
foreach(name A.bmp Fond.bmp)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name} ${STORED}/${name}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name} drawn by make_pictures differs from ${STORED}/${name}")
  endif()
endforeach()
