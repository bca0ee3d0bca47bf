# Going to the background saves and the game goes on after coming back; a second run reads
# the same save store.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/life.txt "30 background\n40 foreground\n")
execute_process(COMMAND ${ZELZORV} --headless --frames 60 --assets ${ASSETS} --data ${WORK}/data
                        --script ${WORK}/life.txt --clock 1767225600
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
endif()
if(NOT out MATCHES "ran 60 frames, scene WelcomeScene")
  message(FATAL_ERROR "unexpected output: ${out}")
endif()
if(NOT EXISTS ${WORK}/data/ZelZorv.db)
  message(FATAL_ERROR "no save store in ${WORK}/data")
endif()
execute_process(COMMAND ${ZELZORV} --headless --frames 10 --assets ${ASSETS} --data ${WORK}/data
                        --script ${WORK}/life.txt
                RESULT_VARIABLE rc2 OUTPUT_VARIABLE out2 ERROR_VARIABLE err2)
if(NOT rc2 EQUAL 0 OR NOT out2 MATCHES "ran 10 frames, scene WelcomeScene")
  message(FATAL_ERROR "second run: exit ${rc2}: ${out2} ${err2}")
endif()
