# With chapter 6 recorded, the hub's welcome guide step done (its overlay would hold the taps) and
# 600 diamonds, the menu's Mars pack is bought from its offer, the pet
# pack's button then stands first and its offer is closed unbought, and the VIP offer is opened and
# closed: the Mars pack is owned and paid once, nothing else is bought, no error line.
# Taps (design points, from MainUI.ExportJson and the pack layouts):
#   title start (400, 110); first pack button (52, 350); VIP button (200, 445);
#   offer "BtnBuy" (400, 80), offer "BtnClose" (640, 400).
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
prepared_save(${WORK}/data "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}; update data set value=json_set(value,'$.cash',600,'$.levelProgress',20) where key='G_Base'")
# The Mars offer: bought (two taps on "BtnBuy": the second lands during the close), then the pet
# offer from the same place, closed; then the VIP offer, closed. The test host's script waits
# for each offer to be up and settled, and for the hub to settle after each close
# (tests/support/PlayState.h).
file(WRITE ${WORK}/taps.txt "@ scene WelcomeScene
@ still
0 tap 400 110
@ scene MenuScene
@ still
0 tap 52 350
@ panel GiftPanel
@ still
0 tap 400 80
4 tap 400 80
@ still
0 tap 52 350
@ panel GiftPanel
@ still
0 tap 640 400
@ still
0 tap 200 445
@ panel GiftPanel
@ still
0 tap 640 400
@ still
1 quit
")
execute_process(COMMAND ${ZELZORV_TEST} --headless --frames 3000 --assets ${ASSETS} --data ${WORK}/data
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
