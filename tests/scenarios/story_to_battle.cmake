# The loop from the title to the start of a battle: with story chapter 6 recorded, the title's
# start leads to the menu, the story entrance opens the story map, level 1 opens its pre-battle
# panel and its start takes the energy and shows the loading view over the menu; a tap on the
# loaded view enters the battle scene. Two runs with the same seed and clock store the same
# documents. (The battle itself is played by the battle's own scenarios.)
# Taps (design points): title start (400, 110) (WelcomeLayer.ExportJson); "GrpDug" (390, 295)
# (MainUI.ExportJson); level 1 "Grp_Misson1" (60, 70) 56 x 56 -> (88, 98) (Charpter1.ExportJson,
# page 0 at x 0); "Btn_Go" in "Grp_Right" (420, 20) + (180, 40) -> (600, 60)
# (BattlePrepared.ExportJson); the loading view anywhere (400, 240) once loaded.
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()

function(prepare dir)
  file(REMOVE_RECURSE ${dir})
  prepared_save(${dir} "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}")
endfunction()

function(run dir frames script out_var err_var)
  file(WRITE ${dir}/taps.txt "${script}")
  run_script(${dir} ${frames} 1767225600 ${dir}/taps.txt out err)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

function(stored dir key out_var)
  execute_process(COMMAND ${SQLITE3} ${dir}/ZelZorv.db "select value from data where key='${key}'"
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

set(to_start "30 tap 400 110\n100 tap 390 295\n160 tap 88 98\n220 tap 600 60\n")

# Up to the loading view: still the menu scene, the energy taken, no error line.
prepare(${WORK}/start)
run(${WORK}/start 300 "${to_start}" out err)
if(NOT out MATCHES "scene MenuScene")
  message(FATAL_ERROR "not on the menu under the loading view: ${out}")
endif()
expect_no_error_line("${err}")
stored(${WORK}/start G_Base base)
if(NOT base MATCHES "\"energy\":140")
  message(FATAL_ERROR "the start did not take the energy: ${base}")
endif()

# Through the loading view, tapped once it is loaded (the test host waits for that), into the
# battle, twice: the same documents.
foreach(n 1 2)
  prepare(${WORK}/run${n})
  file(WRITE ${WORK}/run${n}/taps.txt "${to_start}@ loaded\n10 tap 400 240\n@ scene BattleScene\n60 quit\n")
  execute_process(COMMAND ${ZELZORV_TEST} --headless --frames 3000 --assets ${ASSETS} --data ${WORK}/run${n}
                          --clock 1767225600 --seed 7 --script ${WORK}/run${n}/taps.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out${n} ERROR_VARIABLE err${n})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}: ${out${n}}")
  endif()
  if(NOT out${n} MATCHES "scene BattleScene")
    message(FATAL_ERROR "the loading view did not lead into the battle: ${out${n}}")
  endif()
  execute_process(COMMAND ${SQLITE3} ${WORK}/run${n}/ZelZorv.db "select key, value from data order by key"
                  OUTPUT_VARIABLE docs${n})
endforeach()
if(NOT docs1 STREQUAL docs2)
  message(FATAL_ERROR "two runs stored different documents:\n${docs1}\n---\n${docs2}")
endif()
