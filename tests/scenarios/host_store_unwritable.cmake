# A run whose store cannot be written says which file and why, and ends with status 1.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/ZelZorv.db)  # a directory where the store file should be
execute_process(COMMAND ${ZELZORV} --headless --frames 30 --assets ${ASSETS} --data ${WORK} --clock 1767225600
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit 1, got ${rc}: ${out} ${err}")
endif()
if(NOT "${out}${err}" MATCHES "cannot write [^\n]*ZelZorv.db[^\n]*: unable to open database file")
  message(FATAL_ERROR "the error line names neither the file nor the reason: ${out} ${err}")
endif()
