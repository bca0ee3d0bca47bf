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

# out := the number of distinct colours of a PNG (of its rectangle X Y W H, origin top left, when
# given after out).
function(picture_colours png out)
  command_output("picture ${png}" value ${PROBE} colours ${png} ${ARGN})
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The line a scenario prints, and the end of it, when what it needs is not on this machine:
# CTest reports the scenario as skipped on the marker, which the game never prints.
set(SCENARIO_SKIPPED_MARKER "ZELZORV-SCENARIO-SKIPPED")
macro(skip_scenario reason)
  message("${SCENARIO_SKIPPED_MARKER}: ${reason}")
  return()
endmacro()

# Scenarios that prepare or read a save with sqlite3 (scripts/setup installs it) fail without
# it: a scenario never drops a comparison it cannot make.
macro(require_sqlite3)
  find_program(SQLITE3 sqlite3)
  if(NOT SQLITE3)
    message(FATAL_ERROR "sqlite3 is needed to prepare and read the save store (scripts/setup installs it)")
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

# Appends to the script in var a fixed, open-loop input on the controls from frame first to frame
# last (the cycles that fit whole), for runs that compare two ways of playing the same input
# (fights to be won are the test player's), in cycles of 304 frames: the stick (finger 0) held
# right for 120 frames; the attack button (finger 1) every 10 frames; a short push to the left
# (the hero turns to what is behind him) between two bursts; skill 1 every third cycle. Controls at the corners of the 800 x 480 visible rectangle:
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
# scenarios' seed and the given clock (fatal unless it exits 0); further arguments go to the host
# (e.g. --level 1). out and err := what it printed.
function(run_script data frames clock script out err)
  execute_process(COMMAND ${ZELZORV} --headless ${ARGN} --frames ${frames} --assets ${ASSETS} --data ${data}
                          --clock ${clock} --seed 7 --script ${script}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${data}: exit ${rc}: ${o} ${e}")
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
# analytics that match the pattern, and the two copies must then hold the same documents. The
# runs are made by run_script, or by the function RUN_SCRIPT names (play_script: the test
# player's). Needs require_sqlite3.
function(run_twice frames clock script scene pattern)
  if(NOT RUN_SCRIPT)
    set(RUN_SCRIPT run_script)
  endif()
  foreach(run 1 2)
    file(REMOVE_RECURSE ${WORK}/run${run})
    file(COPY ${WORK}/data/ DESTINATION ${WORK}/run${run})
    cmake_language(CALL ${RUN_SCRIPT} ${WORK}/run${run} ${frames} ${clock} ${script} out err)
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
# until exit); sets rc, out and err, named by rc_var, out_var and err_var, in the caller. Further
# arguments go to the host (e.g. --seed 7 --level 1).
function(window_run frames script rc_var out_var err_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                          ${XVFB_RUN} -a -s "-screen 0 1024x768x24" ${ZELZORV} --frames ${frames} --assets ${ASSETS}
                          --data ${WORK}/data --clock 1767225600 --script ${script} ${ARGN}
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

# Runs the host headless on the data folder dir at the scenarios' clock and seed for a number of
# frames with the given script (written to dir/taps.txt); further arguments go to the host (e.g.
# --level 1). out_var and err_var := what it printed; fatal unless it exits 0.
function(run_host dir frames script out_var err_var)
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/taps.txt "${script}")
  run_script(${dir} ${frames} 1767225600 ${dir}/taps.txt out err ${ARGN})
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

# Runs the test host (zelzorv_test) headless with the test player (--play) for at most a number
# of frames on the data folder with a script that may wait for states ("@ STATE" lines, see
# tests/support/TestHost.cpp), at the scenarios' seed and the given clock; fatal unless it exits
# 0 (a state never reached fails it). Further arguments go to the host (e.g. --level 1). out
# and err := what it printed.
function(play_script data frames clock script out err)
  execute_process(COMMAND ${ZELZORV_TEST} --headless --play ${ARGN} --frames ${frames} --assets ${ASSETS}
                          --data ${data} --clock ${clock} --seed 7 --script ${script}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${data}: exit ${rc}: ${o}")
  endif()
  set(${out} "${o}" PARENT_SCOPE)
  set(${err} "${e}" PARENT_SCOPE)
endfunction()

# As run_host, with the test host and its player for at most the frames: the script may wait for
# states.
function(play_host dir frames script out_var err_var)
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/taps.txt "${script}")
  play_script(${dir} ${frames} 1767225600 ${dir}/taps.txt out err ${ARGN})
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

# Appends to the script in var the lines that end a battle the test player wins: once the
# victory panel is up it takes a tap when its stars have played (120 frames), and hands over to
# the card draw, whose first tap (60 frames after it shows) turns the cards face down and
# shuffles them (2 s). A third argument k (0-4) then flips the free card k at (100 + 150 k, 327)
# once shuffled and, once it has turned (0.9 s), taps BtnExit (720, 40), and the script quits
# 30 frames after the menu is back; without it the script quits before the flip.
function(append_result_taps var)
  set(s "${${var}}")
  string(APPEND s "@ panel WinPanel\n120 tap 400 240\n@ panel LottoPanel\n60 tap 400 240\n")
  if(ARGC GREATER 1)
    math(EXPR x "100 + 150 * ${ARGV1}")
    string(APPEND s "220 tap ${x} 327\n340 tap 720 40\n@ scene MenuScene\n30 quit\n")
  else()
    string(APPEND s "200 quit\n")
  endif()
  set(${var} "${s}" PARENT_SCOPE)
endfunction()

# The two ends of a battle won by the test player after the script's lines in fight, each played
# by the caller's function play_fn(name frames script) in the data folder ${WORK}/<name>, leaving
# the host's output in out: "won" quits on the shuffled cards, "a" and "b" flip the first free
# card and take the exit. Fatal unless a and b end on the menu with the same documents.
function(play_won_ends play_fn fight frames)
  set(script "${fight}")
  append_result_taps(script)
  cmake_language(CALL ${play_fn} won ${frames} "${script}")
  set(script "${fight}")
  append_result_taps(script 0)
  foreach(run a b)
    cmake_language(CALL ${play_fn} ${run} ${frames} "${script}")
    if(NOT out MATCHES "ran [0-9]+ frames, scene MenuScene\n*$")
      message(FATAL_ERROR "${run}: the card draw's exit did not return to the menu: ${out}")
    endif()
  endforeach()
  expect_same_documents(${WORK}/a ${WORK}/b)
endfunction()

# out := the row of the content pack's table assets/data/<table>.json whose field equals value,
# as JSON text (fatal when there is none).
function(pack_row table field value out)
  file(READ ${ASSETS}/data/${table}.json rows)
  string(JSON n LENGTH "${rows}")
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    string(JSON v ERROR_VARIABLE missing GET "${rows}" ${i} ${field})
    if(NOT missing AND v EQUAL value)
      string(JSON row GET "${rows}" ${i})
      set(${out} "${row}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${table}.json has no row with ${field} ${value}")
endfunction()

# out := how many of item id the bag document (G_Bag) holds, over all its slots.
function(bag_count bag id out)
  set(count 0)
  string(JSON n ERROR_VARIABLE missing LENGTH "${bag}" slots)
  if(NOT missing AND n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON slot_id GET "${bag}" slots ${i} id)
      if(slot_id EQUAL id)
        string(JSON num GET "${bag}" slots ${i} num)
        math(EXPR count "${count} + ${num}")
      endif()
    endforeach()
  endif()
  set(${out} ${count} PARENT_SCOPE)
endfunction()

# The gold of the save store in the data folder.
function(stored_money data out)
  store_value(${data} G_Base base)
  string(JSON money GET "${base}" money)
  set(${out} ${money} PARENT_SCOPE)
endfunction()

# Fatal unless the store of the data folder won holds exactly the gold of the level's last scene
# (its row in level.json) more than gold_before, what the victory pays for a level that drops no
# gold of its own; table_out := that scene's free card table (cardLotto0).
function(expect_level_gold scene gold_before won table_out)
  pack_row(level scene ${scene} row)
  string(JSON gold GET "${row}" gold)
  stored_money(${won} gold_won)
  math(EXPR paid "${gold_won} - ${gold_before}")
  if(NOT paid EQUAL gold)
    message(FATAL_ERROR "the victory paid ${paid} gold, the level's gold is ${gold}")
  endif()
  string(JSON table GET "${row}" cardLotto0)
  set(${table_out} ${table} PARENT_SCOPE)
endfunction()

# Fatal unless the store in data folder after holds exactly one reward of lotto table `table`
# more than the store in before: gold (items 99994-99999) with an unchanged bag, or the item's
# count in the bag with unchanged gold. What one flipped card of the card draw credits.
function(expect_card_credit before after table)
  stored_money(${before} money0)
  stored_money(${after} money1)
  store_value(${before} G_Bag bag0)
  store_value(${after} G_Bag bag1)
  math(EXPR gained "${money1} - ${money0}")
  pack_row(lotto id ${table} row)
  foreach(k RANGE 9)
    string(JSON id ERROR_VARIABLE missing GET "${row}" itemId${k})
    if(missing OR id EQUAL 0)
      continue()
    endif()
    string(JSON num GET "${row}" itemNum${k})
    if(id GREATER_EQUAL 99994 AND id LESS_EQUAL 99999)
      if(gained EQUAL num AND bag0 STREQUAL bag1)
        return()
      endif()
    elseif(gained EQUAL 0)
      bag_count("${bag0}" ${id} n0)
      bag_count("${bag1}" ${id} n1)
      math(EXPR added "${n1} - ${n0}")
      if(added EQUAL num)
        return()
      endif()
    endif()
  endforeach()
  message(FATAL_ERROR "no reward of card table ${table} was credited: gold ${money0} -> ${money1}, bag\n${bag0}\n->\n${bag1}")
endfunction()

# Fatal unless the save stores of two data folders hold the same documents (needs SQLITE3).
function(expect_same_documents dir_a dir_b)
  store_documents(${dir_a} docs_a)
  store_documents(${dir_b} docs_b)
  if(NOT docs_a STREQUAL docs_b)
    message(FATAL_ERROR "two runs with the same inputs stored different documents:\n${docs_a}\n---\n${docs_b}")
  endif()
endfunction()

# Fatal when the host wrote any error line (a missing widget, frame, file or table row).
function(expect_no_error_line err)
  if(err MATCHES "\\[error\\][^\n]*")
    message(FATAL_ERROR "error line: ${CMAKE_MATCH_0}")
  endif()
endfunction()

# The sign-in scenarios' save (hub reached, story up to level 20) and taps, in ${WORK}: the title,
# "BtnReward" (640, 445), "BtnGet" (330, 60), both twice, each after the screen settles
# (tests/support/PlayState.h). Runs the test host.
macro(sign_in_save_and_taps)
  prepared_save(${WORK}/data "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}; update data set value=json_set(value,'$.levelProgress',20) where key='G_Base'")
  set(ZELZORV ${ZELZORV_TEST})
  file(WRITE ${WORK}/taps.txt "@ scene WelcomeScene\n@ still\n0 tap 400 110\n@ scene MenuScene\n@ still\n0 tap 640 445\n@ still\n"
                              "0 tap 330 60\n@ still\n0 tap 640 445\n@ still\n0 tap 330 60\n@ still\n1 quit\n")
endmacro()
