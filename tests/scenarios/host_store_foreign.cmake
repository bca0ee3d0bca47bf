# A store whose table belongs to another program (columns of its own) is never written: the run
# says so and ends with status 1, and the table keeps its rows.
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${SQLITE3} ${WORK}/ZelZorv.db
                        "CREATE TABLE data(key TEXT PRIMARY KEY, value TEXT, owner TEXT); INSERT INTO data VALUES('x', 'y', 'z');"
                RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot build the foreign table")
endif()
execute_process(COMMAND ${ZELZORV} --headless --frames 30 --assets ${ASSETS} --data ${WORK} --clock 1767225600
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit 1, got ${rc}: ${out} ${err}")
endif()
if(NOT "${err}" MATCHES "ZelZorv.db[^\n]*the columns key, value, owner")
  message(FATAL_ERROR "the error line names neither the file nor the reason: ${err}")
endif()
execute_process(COMMAND ${SQLITE3} ${WORK}/ZelZorv.db "SELECT count(*) FROM data" OUTPUT_VARIABLE rows)
string(STRIP "${rows}" rows)
if(NOT rows STREQUAL "1")
  message(FATAL_ERROR "the foreign table was written: ${rows} rows")
endif()
