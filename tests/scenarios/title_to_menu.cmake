# With story chapter 6 recorded in the save, the same tap on the title's start leads to the
# menu scene.
# Tap: the start button of WelcomeLayer.ExportJson, "GrpCenter" (0, 0) + button (400, 110).
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
prepared_save(${WORK}/data "${PLOT_6_PLAYED}")
file(WRITE ${WORK}/tap.txt "30 tap 400 110\n")
execute_process(COMMAND ${ZELZORV} --headless --frames 150 --assets ${ASSETS} --data ${WORK}/data --clock 1767225600
                        --seed 7 --script ${WORK}/tap.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
endif()
if(NOT out MATCHES "scene MenuScene")
  message(FATAL_ERROR "the start did not lead to the menu: ${out}")
endif()
if(err MATCHES "\\[error\\]")
  message(FATAL_ERROR "error lines: ${err}")
endif()
