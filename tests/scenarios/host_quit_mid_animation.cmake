# A quit in the frame that starts an animation (a hub tab, the pause menu's switches, the loading
# view) and a run of no frame at all end without a leak: what the running actions and the loader
# hold is released. Runs under the leak check whatever the caller's sanitizer options.
# Taps: title start (400, 110), hub tab hero (200, 32), "GrpDug" (390, 295), level 1 (88, 98),
# "Btn_Go" (600, 60); pause "BtnMusic"-row switches come with the pause menu itself.
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
prepared_save(${WORK}/base "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}; update data set value=json_set(value,'$.levelProgress',20) where key='G_Base'")
# name, script lines (split at "|"), further options (split at "="; "-": none).
foreach(case "hub-tab;30 tap 400 110|100 tap 200 32|101 quit;-"
             "level-pages;30 tap 400 110|100 tap 390 295|101 quit;-"
             "loading;30 tap 400 110|100 tap 390 295|160 tap 88 98|220 tap 600 60|221 quit;-"
             "pause;200 background|200 quit;--level=1"
             "no-frame;0 background;--frames=0")
  list(GET case 0 name)
  list(GET case 1 script)
  list(GET case 2 extra)
  string(REPLACE "|" "\n" script "${script}\n")
  string(REPLACE "=" ";" extra "${extra}")
  if(extra STREQUAL "-")
    set(extra)
  endif()
  set(data ${WORK}/${name})
  file(COPY ${WORK}/base/ DESTINATION ${data})
  file(WRITE ${WORK}/${name}.txt "${script}")
  set(frames --frames 400)
  if(extra MATCHES "--frames")
    set(frames)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
                          ${ZELZORV} --headless ${frames} ${extra} --assets ${ASSETS} --data ${data}
                          --clock 1767225600 --seed 7 --script ${WORK}/${name}.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR err MATCHES "LeakSanitizer")
    message(FATAL_ERROR "${name}: exit ${rc}: ${out} ${err}")
  endif()
endforeach()
