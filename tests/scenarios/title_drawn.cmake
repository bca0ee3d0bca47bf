# In a window the title is drawn: a shot 3 s after launch (frame 180 at 1/60 s) is not one flat
# colour.
include(${SCENARIOS}/lib/probe.cmake)
file(REMOVE_RECURSE ${WORK})
window_shot(180 ${WORK}/title.png skipped)
if(NOT skipped STREQUAL "")
  skip_scenario("${skipped}")
endif()
picture_colours(${WORK}/title.png n)
# A flat picture has one colour; the title's buttons, logo, label and particles give many.
if(n LESS 16)
  message(FATAL_ERROR "the title shot holds only ${n} colour(s)")
endif()
