# An arena challenge from the menu won by the test player: with story progress 20 the arena opens
# from the hub, the challenge starts the arena battle against the first opponent of the list, the
# test player walks up to the rival and fells him with the attack and skill buttons, and a tap on
# the arena's victory panel (once it is up) returns to the menu. The win improves the rank stored in "G_Arena" to the
# opponent's, one attempt is used, the panel pays (int)sqrt(2000 - rank) x 60 gold once, and two
# runs with the same inputs store the same documents.
# Taps (design points, from MainUI.ExportJson, ArenaUIPanel.ExportJson and the loading view):
#   title start (400, 110); "GrpPK" (560, 295); "BtnChallenge" (600, 35) in "GrpChall" at x 420;
#   loading view (400, 240) once loaded; the victory panel anywhere (400, 240).
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
prepared_save(${WORK}/data "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}; update data set value=json_set(value,'$.levelProgress',20) where key='G_Base'")
document_members(${WORK}/data G_Base money0 money)
set(script "30 tap 400 110\n100 tap 560 295\n200 tap 600 35\n@ loaded\n10 tap 400 240\n")
string(APPEND script "@ panel ArenaWinPanel\n150 tap 400 240\n@ scene MenuScene\n30 quit\n")
file(WRITE ${WORK}/taps.txt "${script}")
set(RUN_SCRIPT play_script)
run_twice(6000 1767225600 ${WORK}/taps.txt MenuScene
          "\"call\":\"missionBegin\",\"mission\":\"2501\".*\"call\":\"missionCompleted\",\"mission\":\"2501\"")
document_members(${WORK}/run1 G_Arena arena ranking attempts)
document_members(${WORK}/run1 G_Base money money)
# The first opponent of rank 2000 is drawn from ranks 1901 to 1999.
if(NOT arena MATCHES "^19([0-9][0-9]) 4$" OR arena MATCHES "^1900 ")
  message(FATAL_ERROR "G_Arena ranking and attempts after the win: '${arena}', expected a rank from 1901 to 1999 and 4 attempts")
endif()
string(REPLACE " " ";" arena "${arena}")
list(GET arena 0 rank)
math(EXPR room "2000 - ${rank}")
set(root 0)
foreach(k RANGE 1 44)
  math(EXPR square "${k} * ${k}")
  if(NOT square GREATER room)
    set(root ${k})
  endif()
endforeach()
math(EXPR gained "${money} - ${money0}")
math(EXPR reward "${root} * 60")
if(NOT gained EQUAL reward)
  message(FATAL_ERROR "the win at rank ${rank} paid ${gained} gold, expected ${reward}")
endif()
