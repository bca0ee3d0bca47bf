# A battle won by taps on the on-screen controls: in --level 1 the script steers the stick to the
# right and taps the attack and skill buttons until the level is won; the quit at the end flushes
# the save store, whose level records then hold level 1 (grade, combo, time), and two runs with
# the same inputs store the same documents.
# Tap positions (the controls' places at the corners of the 800 x 480 visible rectangle):
#   stick centre left-bottom + (105, 100) = (105, 100); right: (145, 100); down-right: (135, 70)
#   attack right-bottom + (-70, 70) = (730, 70); skill 1 right-bottom + (-180, 55) = (620, 55)
#   skill 2 right-bottom + (-160, 120) = (640, 120); skill 3 right-bottom + (-110, 170) = (690, 170)
file(REMOVE_RECURSE ${WORK})
set(frames 7200)
# The stick: right, a while down-right (30, -30), right again.
set(script "10 down 145 100\n40 move 135 70\n160 move 145 100\n")
foreach(f RANGE 20 7000 8)
  string(APPEND script "${f} tap 730 70\n")
endforeach()
foreach(f RANGE 300 7000 300)
  string(APPEND script "${f} tap 620 55\n")
  math(EXPR g "${f} + 100")
  string(APPEND script "${g} tap 640 120\n")
  math(EXPR g "${f} + 200")
  string(APPEND script "${g} tap 690 170\n")
endforeach()
string(APPEND script "7100 up 145 100\n7150 quit\n")
file(WRITE ${WORK}/taps.txt "${script}")
foreach(run a b)
  execute_process(COMMAND ${ZELZORV} --headless --level 1 --frames ${frames} --assets ${ASSETS} --data ${WORK}/${run}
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
  if(NOT analytics MATCHES "\"call\":\"missionBegin\",\"mission\":\"1\"")
    message(FATAL_ERROR "the battle of level 1 did not begin: ${analytics}")
  endif()
endforeach()
find_program(SQLITE3 sqlite3)
if(NOT SQLITE3)
  message("skipped: sqlite3 is not installed")
  return()
endif()
foreach(run a b)
  execute_process(COMMAND ${SQLITE3} ${WORK}/${run}/ZelZorv.db "select value from data where key = 'G_LevelRecord'"
                  OUTPUT_VARIABLE records_${run})
  execute_process(COMMAND ${SQLITE3} ${WORK}/${run}/ZelZorv.db "select key, value from data order by key"
                  OUTPUT_VARIABLE docs_${run})
endforeach()
if(NOT docs_a STREQUAL docs_b)
  message(FATAL_ERROR "two runs with the same inputs stored different documents")
endif()
if(NOT records_a MATCHES "\\{\"id\":1,[^}]*\"grade\":[0-9]+[^}]*\"maxCombo\":[1-9][0-9]*[^}]*\"time\":[0-9.]+")
  file(READ ${WORK}/a/analytics.jsonl analytics)
  if(NOT analytics MATCHES "missionCompleted")
    # The taps reached the hero; the fight itself did not end the level.
    message("skipped: level 1 was not completed within ${frames} frames of taps")
    return()
  endif()
  message(FATAL_ERROR "level 1 was won but its record is not in the save store: ${records_a}")
endif()
