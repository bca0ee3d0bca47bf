# An endless run from its lobby ending in its settlement: with story progress 20 the lobby opens
# from the hub, "BtnStart" (with the bag's room) starts level 50000 through the loading view. The
# hero clears the first wave with the stick and the attack and skill buttons (its last enemy, one
# that never moves, stands at the far right in a lower lane), then stands still until the wave's
# clock runs out. The time-out's revive view is closed, the settlement stores the best wave
# ("HighWaveNum") and score of the run, and its back button returns to the menu. Two runs with
# the same inputs store the same documents.
# Taps (design points, from MainUI.ExportJson, EndlessPanel.ExportJson and gen_layouts_results.py):
#   title start (400, 110); "GrpKingRoad" (710, 295); "BtnStart" (600, 70); loading view (400, 240);
#   revive view BtnClose (610, 370); settlement BtnBack (500, 50). Stick centre (105, 100).
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
prepared_save(${WORK}/data "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}; update data set value=json_set(value,'$.levelProgress',20) where key='G_Base'")
set(script "30 tap 400 110\n100 tap 710 295\n200 tap 600 70\n400 tap 400 240\n")
append_fight(script 500 2932)  # eight cycles: the hero ends at the right edge of the pit
# Down to the lane of the last enemy, a push to the left to face it, then an attack burst.
string(APPEND script "2932 down 105 40\n2977 up 105 40\n2982 down 65 100\n2986 up 65 100\n")
append_taps(script 2992 3202 10 730 70 1)
# The second wave's clock runs out near frame 6720; the revive view shows 3 s later.
string(APPEND script "7000 tap 610 370\n7100 tap 500 50\n7250 quit\n")
file(WRITE ${WORK}/taps.txt "${script}")
# The settlement reports the run as completed after the time-out.
run_twice(7300 1767225600 ${WORK}/taps.txt MenuScene
          "\"call\":\"missionBegin\",\"mission\":\"50000\".*\"call\":\"missionFailed\",\"mission\":\"50000\",\"reason\":\"time out\".*\"call\":\"missionCompleted\",\"mission\":\"50000\"")
# The run ended in wave 2, after the ten enemies of wave 1 (10 points each) and maybe a few of
# wave 2 fell.
document_members(${WORK}/run1 G_Base best HighWaveNum HighScore)
if(NOT best MATCHES "^2 [1-9][0-9]+0$")
  message(FATAL_ERROR "best wave and score stored by the settlement: '${best}', expected wave 2 and a score of 100 or more")
endif()
