# Helpers of the scenario tests: what a run of the host left in its save store and pictures.

# out := what the command after out printed (trailing white space cut); fatal, naming what, when
# the command fails.
function(command_output what out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE value ERROR_VARIABLE err
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what}: ${err}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# out := the value stored under key in the save store of the data folder (fatal when absent).
function(store_value data key out)
  command_output("save store of ${data}" value ${PROBE} store ${data}/ZelZorv.db ${key})
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Fatal unless the value stored under key in the save store of the data folder matches regex;
# what names the expectation in the message.
function(expect_stored data key regex what)
  store_value(${data} ${key} value)
  if(NOT value MATCHES "${regex}")
    message(FATAL_ERROR "${what}: ${key} is ${value}")
  endif()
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
  command_output("picture ${png}" value ${PROBE} pixel ${png} ${x} ${y})
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# out := the number of distinct colours of a PNG.
function(picture_colours png out)
  command_output("picture ${png}" value ${PROBE} colours ${png})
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

# Runs the host headless for a number of frames on the data folder with a script, at the
# scenarios' seed and the given clock (fatal unless it exits 0); out and err := what it printed.
function(run_script data frames clock script out err)
  execute_process(COMMAND ${ZELZORV} --headless --frames ${frames} --assets ${ASSETS} --data ${data}
                          --clock ${clock} --seed 7 --script ${script}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}: ${o} ${e}")
  endif()
  set(${out} "${o}" PARENT_SCOPE)
  set(${err} "${e}" PARENT_SCOPE)
endfunction()

# out := the members of the save document key in the data folder's store, joined by spaces
# (sqlite3's json_extract; an absent member is empty). Needs require_sqlite3.
function(document_members data key out)
  set(paths "")
  foreach(member ${ARGN})
    list(APPEND paths "ifnull(json_extract(value,'$.${member}'),'')")
  endforeach()
  list(JOIN paths " || ' ' || " select)
  command_output("save store of ${data}" value ${SQLITE3} ${data}/ZelZorv.db "select ${select} from data where key='${key}'")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# out := every document of the data folder's save store, by key: two runs with the same inputs
# compare them. Needs require_sqlite3.
function(store_documents data out)
  command_output("save store of ${data}" docs ${SQLITE3} ${data}/ZelZorv.db "select key, value from data order by key")
  set(${out} "${docs}" PARENT_SCOPE)
endfunction()

# Runs the script twice at the given clock, each time on a fresh copy (WORK/run1, WORK/run2) of
# the data folder WORK/data: each run must end in the named scene with no error line and leave
# analytics that match the pattern, and the two copies must then hold the same documents.
# Needs require_sqlite3.
function(run_twice frames clock script scene pattern)
  foreach(run 1 2)
    file(REMOVE_RECURSE ${WORK}/run${run})
    file(COPY ${WORK}/data/ DESTINATION ${WORK}/run${run})
    run_script(${WORK}/run${run} ${frames} ${clock} ${script} out err)
    if(NOT out MATCHES "scene ${scene}")
      message(FATAL_ERROR "run ${run} did not end in ${scene}: ${out}")
    endif()
    if(err MATCHES "\\[error\\]")
      message(FATAL_ERROR "error lines: ${err}")
    endif()
    file(READ ${WORK}/run${run}/analytics.jsonl analytics)
    if(NOT analytics MATCHES "${pattern}")
      message(FATAL_ERROR "the analytics of run ${run} do not match ${pattern}: ${analytics}")
    endif()
    store_documents(${WORK}/run${run} docs${run})
  endforeach()
  if(NOT docs1 STREQUAL docs2)
    message(FATAL_ERROR "two runs with the same inputs stored different documents")
  endif()
endfunction()

# Runs the host in a window under the virtual display for the frames with the script, into the
# save folder ${WORK}/data, without leak reports (the GL driver keeps allocations of its own
# until exit); sets rc, out and err, named by rc_var, out_var and err_var, in the caller.
function(window_run frames script rc_var out_var err_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                          ${XVFB_RUN} -a -s "-screen 0 1024x768x24" ${ZELZORV} --frames ${frames} --assets ${ASSETS}
                          --data ${WORK}/data --clock 1767225600 --script ${script}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

# Writes frame `frame` of a window run from launch to the PNG picture (the run ends 5 frames
# later). A failed run stops the scenario; when there is no virtual display or window, skipped
# (named by skipped_var) is set to the reason, else to "".
function(window_shot frame picture skipped_var)
  set(${skipped_var} "" PARENT_SCOPE)
  if(NOT XVFB_RUN)
    set(${skipped_var} "no xvfb-run (scripts/setup installs it)" PARENT_SCOPE)
    return()
  endif()
  file(WRITE ${WORK}/shot.txt "${frame} shot ${picture}\n")
  math(EXPR frames "${frame} + 5")
  window_run(${frames} ${WORK}/shot.txt rc out err)
  window_status("${rc}" "${out}" "${err}" rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
  endif()
  if(NOT EXISTS ${picture})
    if(err MATCHES "no display|cannot open a window|cannot create a GL context")
      set(${skipped_var} "no window on the virtual display: ${err}" PARENT_SCOPE)
      return()
    endif()
    message(FATAL_ERROR "no picture written: ${out} ${err}")
  endif()
endfunction()
