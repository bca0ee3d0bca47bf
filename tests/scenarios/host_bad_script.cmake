# A malformed script line stops the host with status 1 and names the line.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/bad.txt "# taps\n10 tap 400 240\n\n12 jump 1 2\n")
execute_process(COMMAND ${ZELZORV} --headless --frames 30 --assets ${ASSETS} --data ${WORK}/data --script ${WORK}/bad.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit 1, got ${rc}: ${out} ${err}")
endif()
if(NOT err MATCHES "line 4")
  message(FATAL_ERROR "error does not name line 4: ${err}")
endif()
execute_process(COMMAND ${ZELZORV} --frames nope RESULT_VARIABLE rc2 ERROR_VARIABLE err2)
if(NOT rc2 EQUAL 1)
  message(FATAL_ERROR "a bad option must exit 1, got ${rc2}")
endif()

# Refused with status 1 and a message, before anything runs: a script that is a directory, a
# clock beyond the clock's range, and a picture asked of a run that draws none.
file(WRITE ${WORK}/shot.txt "3 shot ${WORK}/title.png\n")
foreach(case "script-dir;--script;${WORK};is a directory"
             "clock;--clock;9300000000000;beyond the last Unix time"
             "clock-max;--clock;9223372036854775807;beyond the last Unix time"
             "shot-headless;--script;${WORK}/shot.txt;line 1: 'shot' needs a window")
  list(GET case 0 name)
  list(GET case 1 option)
  list(GET case 2 value)
  list(GET case 3 says)
  execute_process(COMMAND ${ZELZORV} --headless --frames 5 --assets ${ASSETS} --data ${WORK}/data ${option} ${value}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "${says}")
    message(FATAL_ERROR "${name}: expected exit 1 saying '${says}', got ${rc}: ${out} ${err}")
  endif()
endforeach()
if(EXISTS ${WORK}/title.png)
  message(FATAL_ERROR "a headless run wrote a picture")
endif()
