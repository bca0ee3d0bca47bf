# An endless run from its lobby ending in its settlement: with story progress 20 the lobby opens
# from the hub, "BtnStart" (with the bag's room) starts level 50000 through the loading view. The
# test player clears the first wave with the stick and the attack and skill buttons, then stands
# aside once wave 2 comes, until the wave's clock runs out. The time-out's revive view is closed, the settlement stores the best wave
# ("HighWaveNum") and score of the run, and its back button returns to the menu. Two runs with
# the same inputs store the same documents.
# Taps (design points, from MainUI.ExportJson, EndlessPanel.ExportJson and gen_layouts_results.py):
#   title start (400, 110); "GrpKingRoad" (710, 295); "BtnStart" (600, 70); loading view (400, 240) once loaded;
#   revive view BtnClose (610, 370); settlement BtnBack (500, 50). Stick centre (105, 100).
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
prepared_save(${WORK}/data "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}; update data set value=json_set(value,'$.levelProgress',20) where key='G_Base'")
set(script "30 tap 400 110\n100 tap 710 295\n200 tap 600 70\n@ loaded\n10 tap 400 240\n")
# The revive view shows 3 s after the second wave's clock ran out.
string(APPEND script "@ wave 2\n@ idle\n@ panel RevivePanel\n60 tap 610 370\n")
string(APPEND script "@ panel BattleAccountPanel\n60 tap 500 50\n@ scene MenuScene\n30 quit\n")
file(WRITE ${WORK}/taps.txt "${script}")
# The settlement reports the run as completed after the time-out.
set(RUN_SCRIPT play_script)
run_twice(20000 1767225600 ${WORK}/taps.txt MenuScene
          "\"call\":\"missionBegin\",\"mission\":\"50000\".*\"call\":\"missionFailed\",\"mission\":\"50000\",\"reason\":\"time out\".*\"call\":\"missionCompleted\",\"mission\":\"50000\"")
# The run ended in wave 2, after the ten enemies of wave 1 (10 points each) and maybe a few of
# wave 2 fell.
document_members(${WORK}/run1 G_Base best HighWaveNum HighScore)
if(NOT best MATCHES "^2 [1-9][0-9]+0$")
  message(FATAL_ERROR "best wave and score stored by the settlement: '${best}', expected wave 2 and a score of 100 or more")
endif()
