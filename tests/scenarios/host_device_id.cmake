# A headless run with --device-id records the installation ("Bills" with the id and the
# channel) and the analytics account line. Both need the launch handler to open the save
# store; without it the run is reported as skipped.
include(${SCENARIOS}/lib/probe.cmake)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${ZELZORV} --headless --frames 5 --assets ${ASSETS} --data ${WORK}/data --clock 1767225600
                        --seed 1 --device-id abc
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
endif()
if(NOT EXISTS ${WORK}/data/ZelZorv.db)
  skip_scenario("no save store was opened (the application shell is not built)")
endif()
file(STRINGS ${WORK}/data/ZelZorv.db bills REGEX "\"uid\":\"abc\"")
if(NOT bills)
  message(FATAL_ERROR "no Bills document with uid abc in the save store")
endif()
if(NOT bills MATCHES "\"channel\":\"[^\"]+\"")
  message(FATAL_ERROR "Bills without a channel: ${bills}")
endif()
file(STRINGS ${WORK}/data/analytics.jsonl account REGEX "\"call\":\"setAccount\"")
if(NOT account)
  message(FATAL_ERROR "analytics.jsonl holds no account line")
endif()
