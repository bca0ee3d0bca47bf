# An endless run from its lobby: with story progress 20 the lobby opens from the hub, "BtnStart"
# (with the bag's room) starts level 50000 through the loading view, a tap continues into the
# battle scene. The run's settlement ("HighWaveNum") is the battle's own result screen.
# Taps (design points, from MainUI.ExportJson and EndlessPanel.ExportJson):
#   title start (400, 110); "GrpKingRoad" (710, 295); "BtnStart" (600, 70); loading view (400, 240).
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
prepared_save(${WORK}/data "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}; update data set value=json_set(value,'$.levelProgress',20) where key='G_Base'")
file(WRITE ${WORK}/taps.txt "30 tap 400 110\n100 tap 710 295\n200 tap 600 70\n400 tap 400 240\n")
execute_process(COMMAND ${ZELZORV} --headless --frames 600 --assets ${ASSETS} --data ${WORK}/data
                        --clock 1767225600 --seed 7 --script ${WORK}/taps.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
endif()
if(NOT out MATCHES "scene BattleScene")
  message(FATAL_ERROR "the run did not start: ${out}")
endif()
# The battle's own content comes with the battle; the lobby must report nothing.
if(err MATCHES "\\[error\\][^\n]*(ExportJson|widget|plist)")
  message(FATAL_ERROR "screen error lines: ${err}")
endif()
