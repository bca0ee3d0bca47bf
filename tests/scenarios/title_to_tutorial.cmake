# A fresh data directory: a tap on the title's start button leads straight into the tutorial
# battle (level 90), without the loading view; two runs with the same inputs store the same
# save documents.
# Tap: the start button of WelcomeLayer.ExportJson, "GrpCenter" (0, 0) + button (400, 110).
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/tap.txt "30 tap 400 110\n")
foreach(run a b)
  execute_process(COMMAND ${ZELZORV} --headless --frames 150 --assets ${ASSETS} --data ${WORK}/${run}
                          --clock 1767225600 --seed 7 --script ${WORK}/tap.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
  endif()
  if(NOT out MATCHES "scene BattleScene")
    message(FATAL_ERROR "the start did not lead into the battle: ${out}")
  endif()
  # The title itself writes no error line (the battle's own content is the battle's business).
  if(err MATCHES "\\[error\\][^\n]*(ExportJson|Welcome|gameLogin)")
    message(FATAL_ERROR "the title wrote error lines: ${err}")
  endif()
endforeach()
# The tutorial level: the mission reported to analytics names level 90 and no other.
file(STRINGS ${WORK}/a/analytics.jsonl missions REGEX "\"call\":\"missionBegin\"")
if(NOT missions)
  message(FATAL_ERROR "no missionBegin reported for the tutorial")
endif()
foreach(m IN LISTS missions)
  if(NOT m MATCHES "\"mission\":\"90\"")
    message(FATAL_ERROR "a mission other than the tutorial began: ${m}")
  endif()
endforeach()
expect_same_documents(${WORK}/a ${WORK}/b)
