# One fixed run of the game played by two hosts built differently (scripts/test: the Release
# build and the sanitizer build): --level 1 at a fixed seed and clock, the opening dialogue
# tapped through, a fight on the on-screen controls, then quit. Both hosts must print the same
# output and the same log lines, and leave the same save documents and analytics lines.
#   cmake -DHOST_A=<zelzorv> -DHOST_B=<zelzorv> -DASSETS=<assets> -DWORK=<dir> -P same_game.cmake
get_filename_component(SCENARIOS ${CMAKE_CURRENT_LIST_DIR}/../scenarios ABSOLUTE)
include(${SCENARIOS}/lib/probe.cmake)
foreach(var HOST_A HOST_B ASSETS WORK)
  if(NOT ${var})
    message(FATAL_ERROR "same_game: ${var} is not set")
  endif()
endforeach()
find_program(SQLITE3 sqlite3)
if(NOT SQLITE3)
  message(FATAL_ERROR "same_game: sqlite3 is needed to read the save stores (scripts/setup installs it)")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(script "")
append_taps(script 30 300 30 400 240)
append_fight(script 320 3400)
string(APPEND script "3700 quit\n")
file(WRITE ${WORK}/taps.txt "${script}")

foreach(host A B)
  set(data ${WORK}/${host})
  execute_process(COMMAND ${HOST_${host}} --headless --level 1 --frames 3800 --assets ${ASSETS} --data ${data}
                          --clock 1767225600 --seed 7 --script ${WORK}/taps.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out_${host} ERROR_VARIABLE err_${host})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "same_game: ${HOST_${host}} exited ${rc}: ${out_${host}} ${err_${host}}")
  endif()
  store_documents(${data} docs_${host})
  file(READ ${data}/analytics.jsonl analytics_${host})
endforeach()

if(NOT analytics_A MATCHES "\"call\":\"missionBegin\",\"mission\":\"1\"")
  message(FATAL_ERROR "same_game: level 1 was not begun: ${analytics_A}")
endif()
foreach(what out err docs analytics)
  if(NOT ${what}_A STREQUAL ${what}_B)
    file(WRITE ${WORK}/A.${what} "${${what}_A}")
    file(WRITE ${WORK}/B.${what} "${${what}_B}")
    message(FATAL_ERROR "same_game: the two builds played different games (${what} differs): "
                        "compare ${WORK}/A.${what} with ${WORK}/B.${what}")
  endif()
endforeach()
message("same_game: ${HOST_A} and ${HOST_B} played the same game")
