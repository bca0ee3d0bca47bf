# The screen gallery: every screen of the game, each checked headless by the host's "layout" line
# (texts inside the screen and their panels, not cut, not overlapping, not covered) and, in a
# window under the virtual display, written as gallery/NAME.png in this scenario's folder.
# Two runs: a new player's (the title, the tutorial's talk box and its cut scene) and one with
# story chapter 6 played and progress 20, whose screens are opened one by one through the
# host's "screen" line (the gallery's test hook, which also opens the developer panel).
# Tap: the title's start button (400, 110).
cmake_policy(SET CMP0054 NEW)
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/gallery)

# name, then the frames it is given before its picture and its check (overlays fade in, a
# scene switch loads).
set(screens
  hub 240 levels 40 arena 40 endless 40 achievements 40 quests 40 settings 40 daily 40 hero 40 pets 40
  skills 40 kingroad 40 strengthen 40 refine 40 offer-vip 40 offer-mars 40 offer-pet 40 offer-strengthen 40
  pay-check 40 quit 40 prebattle 40 developer 40 loading 240 battle 240 pause 40 pause-quit 40
  revive 150 timeout 150 victory 150 account 150 cards 60)

# Script lines for the first run (fresh save) and the second (prepared save); each screen gets a
# check line (headless) and a shot line (window) at the same frame.
set(first "30 tap 400 110\n")
set(first_at "25 title\n100 talk\n260 cutscene\n")
set(second "30 tap 400 110\n")
set(second_at "")
set(frame 40)
list(LENGTH screens n)
math(EXPR last "${n} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET screens ${i} name)
  list(GET screens ${j} wait)
  math(EXPR at "${frame} + ${wait} - 5")
  string(APPEND second "${frame} screen ${name}\n")
  string(APPEND second_at "${at} ${name}\n")
  math(EXPR frame "${frame} + ${wait}")
endforeach()
set(second_frames ${frame})

# Lines "F verb NAME" for every "F NAME" of a list.
function(lines_for at verb prefix out)
  string(REGEX REPLACE "([0-9]+) ([^\n]+)\n" "\\1 ${verb} ${prefix}\\2\n" text "${at}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The data folder of a run: a new player for the first, the prepared save for the second;
# frames := how long the run lasts.
macro(start_run run)
  file(REMOVE_RECURSE ${WORK}/data)
  if("${run}" STREQUAL "first")
    set(frames 270)
  else()
    set(frames ${second_frames})
    file(COPY ${WORK}/fresh/ DESTINATION ${WORK}/data)
  endif()
endmacro()

prepared_save(${WORK}/fresh "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}; update data set value=json_set(value,'$.levelProgress',20) where key='G_Base'")

# Headless: the layout of every screen.
set(all_faults "")
foreach(run first second)
  start_run(${run})
  lines_for("${${run}_at}" layout "" checks)
  file(WRITE ${WORK}/${run}-layout.txt "${${run}}${checks}")
  execute_process(COMMAND ${ZELZORV} --headless --frames ${frames} --assets ${ASSETS} --data ${WORK}/data
                          --clock 1767225600 --seed 7 --script ${WORK}/${run}-layout.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${run} run: exit ${rc}: ${out} ${err}")
  endif()
  string(REGEX MATCHALL "layout [^\n]*: [0-9]+ faults" counts "${out}")
  string(REGEX MATCHALL "[0-9]+ [^\n]+\n" wanted "${${run}_at}")
  list(LENGTH counts got)
  list(LENGTH wanted asked)
  if(NOT got EQUAL asked)
    message(FATAL_ERROR "${run} run: ${asked} screens asked, ${got} checked: ${out}")
  endif()
  string(REGEX MATCHALL "layout [^\n]*: [^\n]*" lines "${out}")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES ": [0-9]+ faults$")
      string(APPEND all_faults "${line}\n")
    endif()
  endforeach()
endforeach()
if(NOT all_faults STREQUAL "")
  message(FATAL_ERROR "screens whose layout fails the check:\n${all_faults}")
endif()

# In a window: the pictures.
if(NOT XVFB_RUN)
  skip_scenario("no xvfb-run (scripts/setup installs it): the layouts passed, no pictures written")
endif()
foreach(run first second)
  start_run(${run})
  lines_for("${${run}_at}" shot "${WORK}/gallery/" shots)
  string(REGEX REPLACE "(shot [^\n]+)\n" "\\1.png\n" shots "${shots}")
  file(WRITE ${WORK}/${run}-shots.txt "${${run}}${shots}")
  window_run(${frames} ${WORK}/${run}-shots.txt rc out err --seed 7)
  window_status("${rc}" "${out}" "${err}" rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${run} window run: exit ${rc}: ${out} ${err}")
  endif()
endforeach()
foreach(name title talk cutscene ${screens})
  if(name MATCHES "^[0-9]+$")
    continue()
  endif()
  if(NOT EXISTS ${WORK}/gallery/${name}.png)
    if(err MATCHES "no display|cannot open a window|cannot create a GL context")
      skip_scenario("no window on the virtual display: ${err}")
    endif()
    message(FATAL_ERROR "no picture of ${name}: ${out} ${err}")
  endif()
endforeach()
