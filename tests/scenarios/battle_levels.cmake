# One level of every kind entered with --level: normal (1), tutorial (90), hunt (101), survive
# (102), expedition (103), mob, boss and bonus dungeons (1001-1003), PK (2501) and endless
# (50000). Each runs with no error line of the battle flow, begins the mission of its level in
# analytics.jsonl, and two runs with the same seed print the same, log the same lines in the same
# order (the loader's among them) and store the same documents.
file(REMOVE_RECURSE ${WORK})
find_program(SQLITE3 sqlite3)
foreach(level 1 90 101 102 103 1001 1002 1003 2501 50000)
  foreach(run a b)
    execute_process(COMMAND ${ZELZORV} --headless --frames 300 --assets ${ASSETS} --data ${WORK}/${level}${run}
                            --clock 1767225600 --seed 11 --level ${level}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err_${run})
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "level ${level}: exit ${rc}: ${out_${run}} ${err_${run}}")
    endif()
    if(NOT out_${run} MATCHES "ran 300 frames, scene BattleScene")
      message(FATAL_ERROR "level ${level}: not in the battle: ${out_${run}}")
    endif()
    if(err_${run} MATCHES "\\[error\\]")
      message(FATAL_ERROR "level ${level}: error lines: ${err_${run}}")
    endif()
    file(STRINGS ${WORK}/${level}${run}/analytics.jsonl begun REGEX "\"call\":\"missionBegin\"")
    if(NOT begun MATCHES "\"mission\":\"${level}\"")
      message(FATAL_ERROR "level ${level}: no missionBegin for it: ${begun}")
    endif()
    if(SQLITE3)
      execute_process(COMMAND ${SQLITE3} ${WORK}/${level}${run}/ZelZorv.db "select key, value from data order by key"
                      OUTPUT_VARIABLE docs_${run})
    endif()
  endforeach()
  if(NOT out_a STREQUAL out_b)
    message(FATAL_ERROR "level ${level}: two runs printed differently")
  endif()
  if(NOT err_a MATCHES "loading mobData")
    message(FATAL_ERROR "level ${level}: the loader logged no skeleton: ${err_a}")
  endif()
  if(NOT err_a STREQUAL err_b)
    message(FATAL_ERROR "level ${level}: two runs logged differently:\n${err_a}\n---\n${err_b}")
  endif()
  if(SQLITE3 AND NOT docs_a STREQUAL docs_b)
    message(FATAL_ERROR "level ${level}: two runs stored different documents")
  endif()
endforeach()
