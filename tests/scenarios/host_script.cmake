# A script with touches and life-cycle events runs to its quit event, which saves: the bag
# the game holds is in the store, not the new player's bag the launch writes.
include(${SCENARIOS}/lib/probe.cmake)
file(REMOVE_RECURSE ${WORK})
launch_only(${WORK}/launch 50 1767225600)
store_value(${WORK}/launch G_Bag launch_bag)

file(WRITE ${WORK}/play.txt "5 tap 400 240\n8 down 10 10\n9 move 20 20\n10 up 20 20\n50 quit\n")
execute_process(COMMAND ${ZELZORV} --headless --assets ${ASSETS} --data ${WORK}/data --script ${WORK}/play.txt --clock 1767225600
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
endif()
if(NOT out MATCHES "ran 50 frames")
  message(FATAL_ERROR "unexpected output: ${out}")
endif()
store_value(${WORK}/data G_Bag saved_bag)
if(saved_bag STREQUAL launch_bag)
  message(FATAL_ERROR "the quit did not save: G_Bag is still the launch's ${launch_bag}")
endif()
