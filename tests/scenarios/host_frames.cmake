# The host runs a fixed number of headless frames and names the running scene.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${ZELZORV} --headless --frames 120 --assets ${ASSETS} --data ${WORK}/data --clock 1767225600 --seed 1
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
endif()
if(NOT out MATCHES "ran 120 frames, scene WelcomeScene")
  message(FATAL_ERROR "unexpected output: ${out}")
endif()
