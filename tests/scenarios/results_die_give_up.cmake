# A lost battle given up: in the survival dungeon --level 502 (chapter 5's enemies hit a new
# hero hard) the hero stands still until he falls; once the revive view is up over the battle its
# BtnClose (610, 370) gives up. The analytics log then holds missionFailed for 502 with
# "hero die", the scene is the menu again, no diamond is spent, and two runs with the same
# inputs store the same documents.
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The test host without its player: the script only waits for the revive view, then the menu.
file(WRITE ${WORK}/taps.txt "@ panel RevivePanel\n60 tap 610 370\n@ scene MenuScene\n30 quit\n")
foreach(run a b)
  execute_process(COMMAND ${ZELZORV_TEST} --headless --level 502 --frames 12000 --assets ${ASSETS} --data ${WORK}/${run}
                          --clock 1767225600 --seed 7 --script ${WORK}/taps.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}: ${out}")
  endif()
  expect_no_error_line("${err}")
  if(NOT out MATCHES "ran [0-9]+ frames, scene MenuScene")
    message(FATAL_ERROR "giving up did not return to the menu: ${out}")
  endif()
  file(READ ${WORK}/${run}/analytics.jsonl analytics)
  if(NOT analytics MATCHES "\"call\":\"missionBegin\",\"mission\":\"502\".*\"call\":\"missionFailed\",\"mission\":\"502\",\"reason\":\"hero die\"")
    message(FATAL_ERROR "the hero's death was not reported: ${analytics}")
  endif()
  if(analytics MATCHES "\"call\":\"(missionCompleted|purchase)\"")
    message(FATAL_ERROR "a given-up battle was won or paid for: ${analytics}")
  endif()
endforeach()
store_value(${WORK}/a G_Base base)
if(NOT base MATCHES "\"cash\":0,")
  message(FATAL_ERROR "giving up spent diamonds: ${base}")
endif()
expect_same_documents(${WORK}/a ${WORK}/b)
