# In a window (under the virtual display) the script line "F shot FILE" writes frame F as
# drawn to FILE: an 800 x 480 PNG of the title, whose top corners show the clear colour.
# (tests/backend/ShotTest.cpp finds a sheet's frames at their places in such a picture.)
include(${SCENARIOS}/lib/probe.cmake)
file(REMOVE_RECURSE ${WORK})
if(NOT XVFB_RUN)
  message("skipped: no xvfb-run (scripts/setup installs it)")
  return()
endif()
file(WRITE ${WORK}/shot.txt "5 shot ${WORK}/title.png\n")
# The GL driver keeps allocations of its own until exit.
execute_process(COMMAND ${CMAKE_COMMAND} -E env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                        ${XVFB_RUN} -a -s "-screen 0 1024x768x24" ${ZELZORV} --frames 10 --assets ${ASSETS}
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
foreach(at "0 0" "799 0" "0 60" "799 60")
  separate_arguments(xy UNIX_COMMAND "${at}")
  picture_pixel(${WORK}/title.png ${xy} px)
  if(NOT px STREQUAL "800 480 0 0 0 255")
    message(FATAL_ERROR "pixel ${at}: expected the black clear colour in an 800 x 480 picture, got ${px}")
  endif()
endforeach()

# A picture that cannot be written is named, and the run ends with status 1.
file(WRITE ${WORK}/lost.txt "2 shot ${WORK}/no/such/dir/title.png\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                        ${XVFB_RUN} -a -s "-screen 0 1024x768x24" ${ZELZORV} --frames 5 --assets ${ASSETS}
                        --data ${WORK}/data --clock 1767225600 --script ${WORK}/lost.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# (The host's status 1 may come back as xvfb-run's own when its clean-up fails: not 0 is asked.)
if(rc EQUAL 0 OR NOT err MATCHES "shot ${WORK}/no/such/dir/title.png: ")
  message(FATAL_ERROR "an unwritable shot: expected exit 1 naming the file, got ${rc}: ${out} ${err}")
endif()
