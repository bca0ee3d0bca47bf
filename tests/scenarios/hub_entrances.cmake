# With chapter 6 recorded and story progress 20 (every mode and tab open), the menu's every
# entrance is opened and closed again by taps: no error line, and the scene is still the menu.
# Taps (design points, from MainUI.ExportJson and BasePanel.ExportJson):
#   title start (400, 110); panel back button "BtnBack" (40, 452);
#   "GrpDug" (390, 295), "GrpPK" (560, 295), "GrpKingRoad" (710, 295), "GrpAchieve" (355, 137),
#   "BtnTask" (475, 137), "GrpCopy" (595, 137); bottom tabs hero (200, 32), pets (333, 32),
#   skills (466, 32), home (67, 32), shop (600, 32); "BtnSet" (760, 445), "BtnReward" (640, 445).
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
prepared_save(${WORK}/data "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}; update data set value=json_set(value,'$.levelProgress',20) where key='G_Base'")
set(script "30 tap 400 110\n")
set(frame 100)
foreach(entrance "390 295" "560 295" "710 295" "355 137" "475 137" "200 32" "333 32" "466 32" "760 445" "640 445")
  math(EXPR back "${frame} + 40")
  string(APPEND script "${frame} tap ${entrance}\n${back} tap 40 452\n")
  math(EXPR frame "${frame} + 100")
endforeach()
math(EXPR more "${frame} + 40")
string(APPEND script "${frame} tap 595 137\n${more} tap 67 32\n")
math(EXPR more "${more} + 40")
string(APPEND script "${more} tap 600 32\n")
math(EXPR last "${more} + 60")
file(WRITE ${WORK}/taps.txt "${script}")
execute_process(COMMAND ${ZELZORV} --headless --frames ${last} --assets ${ASSETS} --data ${WORK}/data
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
