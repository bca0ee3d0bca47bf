# Helpers of the scenario tests: what a run of the host left in its save store and pictures.

# out := the value stored under key in the save store of the data folder (fatal when absent).
function(store_value data key out)
  execute_process(COMMAND ${PROBE} store ${data}/ZelZorv.db ${key}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE value ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "save store of ${data}: ${err}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Runs the host headless for a number of frames with no script: the store as the launch
# alone leaves it (the documents of a new player) for the given clock.
function(launch_only data frames clock)
  file(REMOVE_RECURSE ${data})
  execute_process(COMMAND ${ZELZORV} --headless --frames ${frames} --assets ${ASSETS} --data ${data} --clock ${clock}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "launch only: exit ${rc}: ${out} ${err}")
  endif()
endfunction()

# out := "W H R G B A" of one pixel of a PNG (origin top left).
function(picture_pixel png x y out)
  execute_process(COMMAND ${PROBE} pixel ${png} ${x} ${y}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE value ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "picture ${png}: ${err}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# out := the number of distinct colours of a PNG.
function(picture_colours png out)
  execute_process(COMMAND ${PROBE} colours ${png}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE value ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "picture ${png}: ${err}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Scenarios that prepare a save with sqlite3 (scripts/setup installs it) skip without it.
macro(require_sqlite3)
  find_program(SQLITE3 sqlite3)
  if(NOT SQLITE3)
    message("skipped: sqlite3 is needed to prepare the save store")
    return()
  endif()
endmacro()

# Statements for prepared_save: story chapter 6 played (the title leads to the menu) and the
# hub's welcome guide step done (its overlay would hold the taps).
set(PLOT_6_PLAYED "update data set value='{\"plotRecords\":[{\"id\":6,\"value\":1,\"param\":0}],\"endMark\":0}' where key='G_Plot'")
set(HUB_GUIDE_DONE "update data set value='{\"guideRecords\":[{\"id\":22,\"value\":1,\"param\":0}],\"endMark\":0}' where key='G_Guide'")

# A new player's save in the data folder (a short launch at the scenarios' clock and seed),
# then the given SQL run on its store.
function(prepared_save data sql)
  execute_process(COMMAND ${ZELZORV} --headless --frames 5 --assets ${ASSETS} --data ${data} --clock 1767225600
                          --seed 7 RESULT_VARIABLE rc)
  execute_process(COMMAND ${SQLITE3} ${data}/ZelZorv.db "${sql}" RESULT_VARIABLE rc2)
  if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0)
    message(FATAL_ERROR "could not prepare the save store in ${data}")
  endif()
endfunction()

# xvfb-run sometimes fails to clean up its temporary directory after the program ended and then
# exits with its own status: rc := the program's status, 0 when it printed its exit line and
# only that cleanup failed.
function(window_status rc out err result)
  set(status ${rc})
  if(NOT rc EQUAL 0 AND err MATCHES "xvfb-run: error: problem while cleaning up" AND out MATCHES "ran [0-9]+ frames")
    set(status 0)
  endif()
  set(${result} ${status} PARENT_SCOPE)
endfunction()

# Appends taps at (x, y) every step frames from first up to (not including) last; a seventh
# argument names the finger (0 when left out).
function(append_taps var first last step x y)
  set(s "${${var}}")
  set(finger "")
  if(ARGC GREATER 6)
    set(finger " ${ARGV6}")
  endif()
  math(EXPR end "${last} - 1")
  foreach(f RANGE ${first} ${end} ${step})
    string(APPEND s "${f} tap ${x} ${y}${finger}\n")
  endforeach()
  set(${var} "${s}" PARENT_SCOPE)
endfunction()

# Appends to the script in var the taps of a fight from frame first to frame last (the cycles
# that fit whole), in cycles of 304 frames: the stick (finger 0) held right for 120 frames; the attack button (finger 1)
# every 10 frames; a short push to the left (the hero turns to what is behind him) between two
# bursts; skill 1 every third cycle. Controls at the corners of the 800 x 480 visible rectangle:
# stick centre (105, 100), attack (730, 70), skill 1 (620, 55).
function(append_fight var first last)
  set(s "${${var}}")
  set(n 0)
  set(f ${first})
  math(EXPR cycle_end "${f} + 304")
  while(NOT cycle_end GREATER last)
    math(EXPR up "${f} + 120")
    string(APPEND s "${f} down 145 100\n${up} up 145 100\n")
    math(EXPR f "${f} + 122")
    math(EXPR burst "${f} + 40")
    math(EXPR left "${f} + 60")
    math(EXPR left_up "${f} + 64")
    math(EXPR second "${f} + 66")
    math(EXPR second_end "${f} + 160")
    append_taps(s ${f} ${burst} 10 730 70 1)
    string(APPEND s "${left} down 65 100\n${left_up} up 65 100\n")
    append_taps(s ${second} ${second_end} 10 730 70 1)
    math(EXPR third "${n} % 3")
    if(third EQUAL 0)
      math(EXPR skill "${f} + 30")
      string(APPEND s "${skill} tap 620 55 1\n")
    endif()
    math(EXPR f "${f} + 182")
    math(EXPR cycle_end "${f} + 304")
    math(EXPR n "${n} + 1")
  endwhile()
  set(${var} "${s}" PARENT_SCOPE)
endfunction()

# Appends the taps of a fight on the spot from frame first to frame last (the cycles that fit
# whole), for enemies that stand still as well as those that come to the hero: in cycles of 200
# frames, attack bursts (finger 1, every 10 frames) with a short push right and one left between
# them, so that the hero strikes both ways without walking off.
function(append_stand_fight var first last)
  set(s "${${var}}")
  set(f ${first})
  math(EXPR cycle_end "${f} + 200")
  while(NOT cycle_end GREATER last)
    math(EXPR burst "${f} + 90")
    append_taps(s ${f} ${burst} 10 730 70 1)
    math(EXPR right "${f} + 92")
    math(EXPR right_up "${f} + 95")
    string(APPEND s "${right} down 145 100\n${right_up} up 145 100\n")
    math(EXPR second "${f} + 98")
    math(EXPR second_end "${f} + 150")
    append_taps(s ${second} ${second_end} 10 730 70 1)
    math(EXPR left "${f} + 152")
    math(EXPR left_up "${f} + 155")
    string(APPEND s "${left} down 65 100\n${left_up} up 65 100\n")
    math(EXPR third "${f} + 158")
    math(EXPR third_end "${f} + 198")
    append_taps(s ${third} ${third_end} 10 730 70 1)
    set(f ${cycle_end})
    math(EXPR cycle_end "${f} + 200")
  endwhile()
  set(${var} "${s}" PARENT_SCOPE)
endfunction()

# Runs the host headless in --level L for a number of frames on a script file, at the
# scenarios' clock and seed, with its save store in the data folder; fatal on a non-zero exit
# or an error line. out := what the host printed.
function(play_level data level frames script out)
  execute_process(COMMAND ${ZELZORV} --headless --level ${level} --frames ${frames} --assets ${ASSETS} --data ${data}
                          --clock 1767225600 --seed 7 --script ${script}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE printed ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}: ${printed} ${err}")
  endif()
  if(err MATCHES "\\[error\\]")
    message(FATAL_ERROR "error lines: ${err}")
  endif()
  set(${out} "${printed}" PARENT_SCOPE)
endfunction()

# Fatal unless the save stores of two data folders hold the same documents (after
# require_sqlite3).
function(require_same_documents data_a data_b)
  set(query "select key, value from data order by key")
  execute_process(COMMAND ${SQLITE3} ${data_a}/ZelZorv.db "${query}" OUTPUT_VARIABLE docs_a)
  execute_process(COMMAND ${SQLITE3} ${data_b}/ZelZorv.db "${query}" OUTPUT_VARIABLE docs_b)
  if(NOT docs_a STREQUAL docs_b)
    message(FATAL_ERROR "two runs with the same inputs stored different documents")
  endif()
endfunction()
