# Going to the background saves and the game goes on after coming back; a second run reads
# the same save store. The save is seen in the store: the bag the game holds, as the save
# writes it, differs from the new player's bag the launch writes.
include(${SCENARIOS}/lib/probe.cmake)
file(REMOVE_RECURSE ${WORK})
launch_only(${WORK}/launch 60 1767225600)
store_value(${WORK}/launch G_Bag launch_bag)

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
store_value(${WORK}/data G_Bag saved_bag)
if(saved_bag STREQUAL launch_bag)
  message(FATAL_ERROR "the background did not save: G_Bag is still the launch's ${launch_bag}")
endif()

execute_process(COMMAND ${ZELZORV} --headless --frames 10 --assets ${ASSETS} --data ${WORK}/data
                        --script ${WORK}/life.txt
                RESULT_VARIABLE rc2 OUTPUT_VARIABLE out2 ERROR_VARIABLE err2)
if(NOT rc2 EQUAL 0 OR NOT out2 MATCHES "ran 10 frames, scene WelcomeScene")
  message(FATAL_ERROR "second run: exit ${rc2}: ${out2} ${err2}")
endif()
store_value(${WORK}/data G_Bag reread_bag)
if(NOT reread_bag STREQUAL saved_bag)
  message(FATAL_ERROR "the second run lost the saved bag: ${reread_bag}")
endif()
