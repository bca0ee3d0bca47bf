# A battle won through the on-screen controls: in --level 1 the test player taps through the
# opening dialogue, then walks the hero with the stick, lines up with each enemy and breakable
# and strikes with the attack and skill buttons (a second finger) until the level is won; once
# the result panel is up the script quits, which flushes the save store, whose level records
# then hold level 1 (grade, combo, time), and two runs with the same inputs store the same
# documents.
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/taps.txt "@ won\n@ panel BattleResultPanel\n30 quit\n")
foreach(run a b)
  play_script(${WORK}/${run} 12000 1767225600 ${WORK}/taps.txt out err --level 1)
  # The HUD and the controls find every widget and frame they look up.
  if(err MATCHES "\\[error\\][^\n]*(BattleUILayer|button|joystick pad|Input/|SkillIcon/|Battle/|petProp)")
    message(FATAL_ERROR "the HUD or the controls wrote error lines: ${err}")
  endif()
  file(READ ${WORK}/${run}/analytics.jsonl analytics)
  if(NOT analytics MATCHES "\"call\":\"missionBegin\",\"mission\":\"1\".*\"call\":\"missionCompleted\",\"mission\":\"1\"")
    message(FATAL_ERROR "level 1 was not won by the test player: ${analytics}")
  endif()
endforeach()
store_value(${WORK}/a G_LevelRecord records)
if(NOT records MATCHES "\\{\"id\":1,[^}]*\"grade\":[0-9]+[^}]*\"maxCombo\":[1-9][0-9]*[^}]*\"time\":[0-9.]+")
  message(FATAL_ERROR "level 1 was won but its record is not in the save store: ${records}")
endif()
expect_same_documents(${WORK}/a ${WORK}/b)
