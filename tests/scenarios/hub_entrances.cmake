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
# The test host's script waits for states (tests/support/PlayState.h): each tap once the screen
# before it has settled.
set(script "@ scene WelcomeScene\n@ still\n0 tap 400 110\n@ scene MenuScene\n@ still\n")
foreach(entrance "390 295" "560 295" "710 295" "355 137" "475 137" "200 32" "333 32" "466 32" "760 445" "640 445")
  string(APPEND script "0 tap ${entrance}\n@ still\n0 tap 40 452\n@ still\n")
endforeach()
string(APPEND script "0 tap 595 137\n@ still\n0 tap 67 32\n@ still\n0 tap 600 32\n@ still\n1 quit\n")
file(WRITE ${WORK}/taps.txt "${script}")
execute_process(COMMAND ${ZELZORV_TEST} --headless --frames 5000 --assets ${ASSETS} --data ${WORK}/data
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
