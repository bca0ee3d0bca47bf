# With story chapter 6 recorded in the save, the same tap on the title's start leads to the
# menu scene.
# Tap: the start button of WelcomeLayer.ExportJson, "GrpCenter" (0, 0) + button (400, 110).
find_program(SQLITE3 sqlite3)
if(NOT SQLITE3)
  message("skipped: sqlite3 is needed to record the chapter in the save store")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${ZELZORV} --headless --frames 5 --assets ${ASSETS} --data ${WORK}/data --clock 1767225600
                        --seed 7 RESULT_VARIABLE rc)
execute_process(COMMAND ${SQLITE3} ${WORK}/data/ZelZorv.db
                        "update data set value='{\"plotRecords\":[{\"id\":6,\"value\":1,\"param\":0}],\"endMark\":0}' where key='G_Plot'"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not record chapter 6")
endif()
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
