# With chapter 6 recorded and story progress 20, a tap on an open panel where the menu's settings
# button lies beneath does not reach the menu: the settings do not open, so a tap where their
# quit button would be does not end the run. One run for each panel the menu opens.
# Taps (design points, from MainUI.ExportJson, BasePanel.ExportJson and SetPanel.ExportJson):
#   title start (400, 110); "GrpDug" (390, 295), "GrpPK" (560, 295), "GrpKingRoad" (710, 295),
#   "GrpAchieve" (355, 137), "BtnTask" (475, 137), bottom tabs hero (200, 32),
#   pets (333, 32), skills (466, 32); "BtnSet" (760, 445), under every panel's money bar;
#   the settings' "BtnExit" (480, 130).
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
prepared_save(${WORK}/fresh "${PLOT_6_PLAYED}; update data set value=json_set(value,'$.levelProgress',20) where key='G_Base'")
foreach(entrance "390 295" "560 295" "710 295" "355 137" "475 137" "200 32" "333 32" "466 32")
  file(REMOVE_RECURSE ${WORK}/data)
  file(COPY ${WORK}/fresh/ DESTINATION ${WORK}/data)
  file(WRITE ${WORK}/taps.txt "30 tap 400 110\n100 tap ${entrance}\n160 tap 760 445\n200 tap 480 130\n")
  execute_process(COMMAND ${ZELZORV} --headless --frames 260 --assets ${ASSETS} --data ${WORK}/data
                          --clock 1767225600 --seed 7 --script ${WORK}/taps.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "entrance ${entrance}: exit ${rc}: ${out} ${err}")
  endif()
  if(NOT out MATCHES "ran 260 frames, scene MenuScene")
    message(FATAL_ERROR "entrance ${entrance}: a tap through the open panel reached the menu beneath: ${out}")
  endif()
  if(err MATCHES "\\[error\\]")
    message(FATAL_ERROR "entrance ${entrance}: error lines: ${err}")
  endif()
endforeach()
