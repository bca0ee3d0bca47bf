# A headless run needs none of the window's, GL's or sound device's libraries: the host links
# none of them, and a copy of it with no desktop module beside it starts, plays a battle and
# saves on quit.
include(${SCENARIOS}/lib/probe.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin)
file(COPY_FILE ${ZELZORV} ${WORK}/bin/zelzorv)
file(CHMOD ${WORK}/bin/zelzorv PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

find_program(READELF readelf REQUIRED)
command_output("readelf" needed ${READELF} -d ${WORK}/bin/zelzorv)
if(needed MATCHES "SDL|libGL|libOpenGL|libasound|libpulse")
  message(FATAL_ERROR "the host links a desktop library: ${needed}")
endif()

file(WRITE ${WORK}/quit.txt "400 quit\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        ${WORK}/bin/zelzorv --headless --level 1 --frames 600 --seed 7 --clock 1767225600
                        --assets ${ASSETS} --data ${WORK}/data --script ${WORK}/quit.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "ran 400 frames, scene BattleScene")
  message(FATAL_ERROR "headless run without the desktop module: exit ${rc}: ${out} ${err}")
endif()
expect_stored(${WORK}/data G_Base "\"money\":" "the quit saved the account")
