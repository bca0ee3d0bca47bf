# A battle won by taps on the on-screen controls: in --level 1 the script taps through the opening
# dialogue, then walks the hero right with the stick and taps the attack and skill buttons (a
# second finger) until the level is won; the quit at the end flushes the save store, whose level
# records then hold level 1 (grade, combo, time), and two runs with the same inputs store the same
# documents.
include(${SCENARIOS}/lib/probe.cmake)
file(REMOVE_RECURSE ${WORK})
set(script "")
append_taps(script 30 300 30 400 240)
append_fight(script 320 3400)  # the last enemy falls near frame 3150; the victory panel opens near 3550
string(APPEND script "3700 quit\n")
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/taps.txt "${script}")
foreach(run a b)
  execute_process(COMMAND ${ZELZORV} --headless --level 1 --frames 3800 --assets ${ASSETS} --data ${WORK}/${run}
                          --clock 1767225600 --seed 7 --script ${WORK}/taps.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
  endif()
  # The HUD and the controls find every widget and frame they look up.
  if(err MATCHES "\\[error\\][^\n]*(BattleUILayer|button|joystick pad|Input/|SkillIcon/|Battle/|petProp)")
    message(FATAL_ERROR "the HUD or the controls wrote error lines: ${err}")
  endif()
  file(READ ${WORK}/${run}/analytics.jsonl analytics)
  if(NOT analytics MATCHES "\"call\":\"missionBegin\",\"mission\":\"1\".*\"call\":\"missionCompleted\",\"mission\":\"1\"")
    message(FATAL_ERROR "level 1 was not won by the taps: ${analytics}")
  endif()
endforeach()
store_value(${WORK}/a G_LevelRecord records)
if(NOT records MATCHES "\\{\"id\":1,[^}]*\"grade\":[0-9]+[^}]*\"maxCombo\":[1-9][0-9]*[^}]*\"time\":[0-9.]+")
  message(FATAL_ERROR "level 1 was won but its record is not in the save store: ${records}")
endif()
require_sqlite3()
foreach(run a b)
  execute_process(COMMAND ${SQLITE3} ${WORK}/${run}/ZelZorv.db "select key, value from data order by key"
                  OUTPUT_VARIABLE docs_${run})
endforeach()
if(NOT docs_a STREQUAL docs_b)
  message(FATAL_ERROR "two runs with the same inputs stored different documents")
endif()
