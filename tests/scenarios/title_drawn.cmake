# In a window the title is drawn: a shot 3 s after launch (frame 180 at 1/60 s) is not one flat
# colour.
include(${SCENARIOS}/lib/probe.cmake)
file(REMOVE_RECURSE ${WORK})
if(NOT XVFB_RUN)
  message("skipped: no xvfb-run (scripts/setup installs it)")
  return()
endif()
file(WRITE ${WORK}/shot.txt "180 shot ${WORK}/title.png\n")
# The GL driver keeps allocations of its own until exit.
execute_process(COMMAND ${CMAKE_COMMAND} -E env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                        ${XVFB_RUN} -a -s "-screen 0 1024x768x24" ${ZELZORV} --frames 185 --assets ${ASSETS}
                        --data ${WORK}/data --clock 1767225600 --script ${WORK}/shot.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
window_status("${rc}" "${out}" "${err}" rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
endif()
if(NOT EXISTS ${WORK}/title.png)
  if(err MATCHES "no display|cannot open a window|cannot create a GL context")
    message("skipped: no window on the virtual display: ${err}")
    return()
  endif()
  message(FATAL_ERROR "no picture written: ${out} ${err}")
endif()
picture_colours(${WORK}/title.png n)
# A flat picture has one colour; the title's buttons, logo, label and particles give many.
if(n LESS 16)
  message(FATAL_ERROR "the title shot holds only ${n} colour(s)")
endif()
