# A fresh data directory, the tutorial level 90: its opening story (chapter 1) and cut scene
# play over the battle and wait for taps; taps anywhere (the story layer and the dialogue
# overlay take every tap) step through both. "G_Plot" then records chapter 1, and two runs with
# the same inputs store the same documents.
# Taps: (700, 100), every 15 frames from frame 30 to 360; no widget is aimed at.
file(REMOVE_RECURSE ${WORK})
set(taps "")
foreach(f RANGE 30 360 15)
  string(APPEND taps "${f} tap 700 100\n")
endforeach()
file(WRITE ${WORK}/taps.txt "${taps}")
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
foreach(run a b)
  execute_process(COMMAND ${ZELZORV} --headless --frames 400 --assets ${ASSETS} --data ${WORK}/${run}
                          --clock 1767225600 --seed 11 --level 90 --script ${WORK}/taps.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
  endif()
  if(err MATCHES "\\[error\\][^\n]*(plot\\.json|cutScene\\.json|story|talk dialog|cut-scene panel)")
    message(FATAL_ERROR "the story wrote error lines: ${err}")
  endif()
  execute_process(COMMAND ${SQLITE3} ${WORK}/${run}/ZelZorv.db "select value from data where key = 'G_Plot'"
                  OUTPUT_VARIABLE plot)
  if(NOT plot MATCHES "\"id\":1,\"value\":1")
    message(FATAL_ERROR "chapter 1 not recorded: ${plot}")
  endif()
  execute_process(COMMAND ${SQLITE3} ${WORK}/${run}/ZelZorv.db "select key, value from data order by key"
                  OUTPUT_VARIABLE docs_${run})
endforeach()
if(NOT docs_a STREQUAL docs_b)
  message(FATAL_ERROR "two runs with the same inputs stored different documents")
endif()
