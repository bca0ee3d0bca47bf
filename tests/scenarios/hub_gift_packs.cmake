# With chapter 6 recorded, the hub's welcome guide step done (its overlay would hold the taps) and
# 600 diamonds, the menu's Mars pack is bought from its offer, the pet
# pack's button then stands first and its offer is closed unbought, and the VIP offer is opened and
# closed: the Mars pack is owned and paid once, nothing else is bought, no error line.
# Taps (design points, from MainUI.ExportJson and the pack layouts):
#   title start (400, 110); first pack button (52, 350); VIP button (200, 445);
#   offer "BtnBuy" (400, 80), offer "BtnClose" (640, 400).
find_program(SQLITE3 sqlite3)
if(NOT SQLITE3)
  message("skipped: sqlite3 is needed to prepare and read the save store")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${ZELZORV} --headless --frames 5 --assets ${ASSETS} --data ${WORK}/data --clock 1767225600
                        --seed 7 RESULT_VARIABLE rc)
execute_process(COMMAND ${SQLITE3} ${WORK}/data/ZelZorv.db
                        "update data set value='{\"plotRecords\":[{\"id\":6,\"value\":1,\"param\":0}],\"endMark\":0}' where key='G_Plot'; update data set value='{\"guideRecords\":[{\"id\":22,\"value\":1,\"param\":0}],\"endMark\":0}' where key='G_Guide'; update data set value=json_set(value,'$.cash',600,'$.levelProgress',20) where key='G_Base'"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not prepare the save store")
endif()
# The Mars offer: bought (two taps on "BtnBuy": the second lands during the close), then the pet
# offer from the same place, closed; then the VIP offer, closed.
file(WRITE ${WORK}/taps.txt "30 tap 400 110
100 tap 52 350
140 tap 400 80
144 tap 400 80
200 tap 52 350
240 tap 640 400
300 tap 200 445
340 tap 640 400
")
execute_process(COMMAND ${ZELZORV} --headless --frames 400 --assets ${ASSETS} --data ${WORK}/data
                        --clock 1767225600 --seed 7 --script ${WORK}/taps.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
endif()
if(NOT out MATCHES "scene MenuScene")
  message(FATAL_ERROR "not in the menu at the end: ${out}")
endif()
if(err MATCHES "\\[error\\]")
  message(FATAL_ERROR "error lines: ${err}")
endif()
execute_process(COMMAND ${SQLITE3} ${WORK}/data/ZelZorv.db
                        "select json_extract(value,'$.Mars'), json_extract(value,'$.Pet'), json_extract(value,'$.Vip') from data where key='G_Gift'; select json_extract(value,'$.cash') from data where key='G_Base'"
                OUTPUT_VARIABLE saved)
string(REPLACE "\n" " " saved "${saved}")
if(NOT saved MATCHES "^1\\|0\\|0 100 $")
  message(FATAL_ERROR "Mars owned and paid once, nothing else, expected; stored: ${saved}")
endif()
