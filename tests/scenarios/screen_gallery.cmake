# The screen gallery: every screen of the game, each checked headless by the host's "layout" line
# (texts inside the screen and their panels, not cut, not overlapping, not covered) and, in a
# window under the virtual display, written as gallery/NAME.png in this scenario's folder.
# Two runs: a new player's (the title, the tutorial's talk box and its cut scene) and one with
# story chapter 6 played and progress 20, whose screens are opened one by one through the
# host's "screen" line (the gallery's test hook, which also opens the developer panel).
# Taps: the title's start button (400, 110); anywhere on the tutorial's talk box and cut scene
# (700, 100).
cmake_policy(SET CMP0054 NEW)
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/gallery)

# The gallery runs the test host, whose scripts wait for states ("@ STATE" lines): each screen
# is judged and pictured once it shows settled (tests/support/PlayState.h). The runs last until
# their script quits, at most MAX_FRAMES.
set(ZELZORV ${ZELZORV_TEST})
set(MAX_FRAMES 20000)
set(screens
  hub levels arena endless endless-board achievements quests settings daily hero pets skills kingroad strengthen
  refine toast offer-vip offer-mars offer-pet offer-strengthen pay-check quit item-card prebattle developer loading battle pause
  pause-quit revive timeout victory account cards)

# Script lines for the first run (fresh save) and the second (prepared save): "@ STATE" lines,
# then "0 VERB NAME" for each screen, VERB being "layout" (headless) or "shot" (window); NAME
# stands for the screen's name in the text.
# The first run: the title; the tutorial's talk box once its line is out; a tap closes it and the
# cut scene's panel comes, pictured once its line is out.
string(CONCAT first "@ scene WelcomeScene\n@ still\n0 VERB title\n1 tap 400 110\n@ talk\n0 VERB talk\n1 tap 700 100\n"
             "@ cutscene\n0 VERB cutscene\n1 quit\n")
set(first_names title talk cutscene)
set(second "@ scene WelcomeScene\n@ still\n0 tap 400 110\n@ scene MenuScene\n")
foreach(name ${screens})
  string(APPEND second "1 screen ${name}\n@ screen ${name}\n0 VERB ${name}\n")
endforeach()
string(APPEND second "1 quit\n")
set(second_names ${screens})

# text := the run's script with VERB made verb; a shot's name is the picture's path.
function(script_for run verb out)
  set(text "${${run}}")
  if(verb STREQUAL "shot")
    string(REGEX REPLACE "VERB ([^\n]+)\n" "shot ${WORK}/gallery/\\1.png\n" text "${text}")
  else()
    string(REPLACE "VERB" "${verb}" text "${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The data folder of a run: a new player for the first, the prepared save for the second.
macro(start_run run)
  file(REMOVE_RECURSE ${WORK}/data)
  if("${run}" STREQUAL "second")
    file(COPY ${WORK}/fresh/ DESTINATION ${WORK}/data)
  endif()
endmacro()

prepared_save(${WORK}/fresh "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}; update data set value=json_set(value,'$.levelProgress',20) where key='G_Base'")

# Headless: the layout of every screen.
set(all_faults "")
foreach(run first second)
  start_run(${run})
  script_for(${run} layout text)
  file(WRITE ${WORK}/${run}-layout.txt "${text}")
  execute_process(COMMAND ${ZELZORV} --headless --frames ${MAX_FRAMES} --assets ${ASSETS} --data ${WORK}/data
                          --clock 1767225600 --seed 7 --script ${WORK}/${run}-layout.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${run} run: exit ${rc}: ${out} ${err}")
  endif()
  string(REGEX MATCHALL "layout [^\n]*: [0-9]+ faults" counts "${out}")
  list(LENGTH counts got)
  list(LENGTH ${run}_names asked)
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
  script_for(${run} shot text)
  file(WRITE ${WORK}/${run}-shots.txt "${text}")
  window_run(${MAX_FRAMES} ${WORK}/${run}-shots.txt rc out err --seed 7)
  window_status("${rc}" "${out}" "${err}" rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${run} window run: exit ${rc}: ${out} ${err}")
  endif()
endforeach()
foreach(name ${first_names} ${second_names})
  if(NOT EXISTS ${WORK}/gallery/${name}.png)
    if(err MATCHES "no display|cannot open a window|cannot create a GL context")
      skip_scenario("no window on the virtual display: ${err}")
    endif()
    message(FATAL_ERROR "no picture of ${name}: ${out} ${err}")
  endif()
endforeach()

# The frozen battlefield behind the battle's result panels is blurred: its strip left of the
# panels (150 x 380 pixels from (0, 100)) holds many more colours than the same strip of the
# running battle's picture, whose pixel-art tiles have few.
picture_colours(${WORK}/gallery/battle.png sharp 0 100 150 380)
foreach(name revive timeout victory account)
  picture_colours(${WORK}/gallery/${name}.png blurred 0 100 150 380)
  math(EXPR least "3 * ${sharp}")
  if(NOT blurred GREATER least)
    message(FATAL_ERROR "the battlefield behind ${name} is not blurred: ${blurred} colours beside the battle's ${sharp}")
  endif()
endforeach()
