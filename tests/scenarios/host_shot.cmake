# In a window (under the virtual display) the script line "F shot FILE" writes frame F as
# drawn to FILE: an 800 x 480 PNG of the title, whose top corners show the clear colour.
# (tests/backend/ShotTest.cpp finds a sheet's frames at their places in such a picture.)
include(${SCENARIOS}/lib/probe.cmake)
file(REMOVE_RECURSE ${WORK})
window_shot(5 ${WORK}/title.png skipped)
if(NOT skipped STREQUAL "")
  skip_scenario("${skipped}")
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
window_run(5 ${WORK}/lost.txt rc out err)
# (The host's status 1 may come back as xvfb-run's own when its clean-up fails: not 0 is asked.)
if(rc EQUAL 0 OR NOT err MATCHES "shot ${WORK}/no/such/dir/title.png: ")
  message(FATAL_ERROR "an unwritable shot: expected exit 1 naming the file, got ${rc}: ${out} ${err}")
endif()
