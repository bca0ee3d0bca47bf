# A script with touches and life-cycle events runs to its quit event.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/play.txt "5 tap 400 240\n8 down 10 10\n9 move 20 20\n10 up 20 20\n30 background\n40 foreground\n50 quit\n")
execute_process(COMMAND ${ZELZORV} --headless --assets ${ASSETS} --data ${WORK}/data --script ${WORK}/play.txt --clock 1767225600
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
endif()
if(NOT out MATCHES "ran 50 frames")
  message(FATAL_ERROR "unexpected output: ${out}")
endif()
