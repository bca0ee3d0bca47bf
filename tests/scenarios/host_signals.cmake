# SIGINT and SIGTERM are the host's quit request: the game saves, the host prints its exit
# line and ends with status 0.
include(${SCENARIOS}/lib/probe.cmake)
file(REMOVE_RECURSE ${WORK})
launch_only(${WORK}/launch 10 1767225600)
store_value(${WORK}/launch G_Bag launch_bag)
find_program(TIMEOUT timeout)
if(NOT TIMEOUT)
  skip_scenario("no timeout program to send the signal")
endif()
foreach(sig INT TERM)
  execute_process(COMMAND ${TIMEOUT} --preserve-status -s ${sig} 3 ${ZELZORV} --headless --assets ${ASSETS}
                          --data ${WORK}/${sig} --clock 1767225600
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "ran [0-9]+ frames, scene WelcomeScene")
    message(FATAL_ERROR "SIG${sig}: exit ${rc}: ${out} ${err}")
  endif()
  store_value(${WORK}/${sig} G_Bag saved_bag)
  if(saved_bag STREQUAL launch_bag)
    message(FATAL_ERROR "SIG${sig} ended the run without the quit save")
  endif()
endforeach()
