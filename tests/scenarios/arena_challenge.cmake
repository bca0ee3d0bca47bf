# An arena challenge from the menu: with story progress 20 the arena opens from the hub, the
# challenge starts the arena battle against the first opponent, and the battle's win (posted as
# the arena result panel posts it) improves the rank stored in "G_Arena" and uses one attempt.
# Taps (design points, from MainUI.ExportJson and ArenaUIPanel.ExportJson):
#   title start (400, 110); "GrpPK" (560, 295); "BtnChallenge" (600, 35) in "GrpChall" at x 420.
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
prepared_save(${WORK}/data "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}; update data set value=json_set(value,'$.levelProgress',20) where key='G_Base'")
file(WRITE ${WORK}/taps.txt "30 tap 400 110\n100 tap 560 295\n200 tap 600 35\n400 event Arena_Challenge_Win\n")
foreach(run 1 2)
  file(REMOVE_RECURSE ${WORK}/run${run})
  file(COPY ${WORK}/data DESTINATION ${WORK}/run${run})
  execute_process(COMMAND ${ZELZORV} --headless --frames 460 --assets ${ASSETS} --data ${WORK}/run${run}/data
                          --clock 1767225600 --seed 7 --script ${WORK}/taps.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
  endif()
  # The battle's own content comes with the battle; the screens here must report nothing.
  if(err MATCHES "\\[error\\][^\n]*(ExportJson|widget|plist)")
    message(FATAL_ERROR "screen error lines: ${err}")
  endif()
  execute_process(COMMAND ${SQLITE3} ${WORK}/run${run}/data/ZelZorv.db
                          "select json_extract(value,'$.ranking') || ' ' || json_extract(value,'$.attempts') from data where key='G_Arena'"
                  OUTPUT_VARIABLE arena OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(arena${run} "${arena}")
endforeach()
if(NOT arena1 MATCHES "^19[0-9][0-9] 4$")
  message(FATAL_ERROR "G_Arena ranking and attempts after the win: '${arena1}', expected a rank below 2000 and 4 attempts")
endif()
if(NOT arena1 STREQUAL arena2)
  message(FATAL_ERROR "two runs stored different arena records: '${arena1}' and '${arena2}'")
endif()
