# In a running battle of level 1 the app goes to the background: the pause menu opens over the
# battle; back in the foreground its quit asks first and then returns to the menu. Two runs with
# the same seed store the same documents.
# Taps (design points, from GamePausePanel.ExportJson and PayCheck.ExportJson):
#   pause "BtnReturn" (400, 245); dialog "BtnCheck" (320, 150).
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
# The level's opening cut scene waits for taps on its overlay (anywhere): two entries, each a
# tap to show the whole line and one to close it.
file(WRITE ${WORK}/taps.txt "30 tap 700 100
45 tap 700 100
60 tap 700 100
75 tap 700 100
90 tap 700 100
105 tap 700 100
120 tap 700 100
135 tap 700 100
200 background
210 foreground
260 tap 400 245
300 tap 320 150
")
foreach(run a b)
  execute_process(COMMAND ${ZELZORV} --headless --frames 400 --assets ${ASSETS} --data ${WORK}/${run}
                          --clock 1767225600 --seed 11 --level 1 --script ${WORK}/taps.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
  endif()
  if(NOT out MATCHES "ran 400 frames, scene MenuScene")
    message(FATAL_ERROR "not back in the menu: ${out}")
  endif()
  expect_no_error_line("${err}")
  store_documents(${WORK}/${run} docs_${run})
endforeach()
if(NOT docs_a STREQUAL docs_b)
  message(FATAL_ERROR "two runs with one seed stored different documents")
endif()
