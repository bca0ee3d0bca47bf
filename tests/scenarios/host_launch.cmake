# The whole launch runs headless, ends on the title scene and leaves the save store in the
# data folder.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${ZELZORV} --headless --frames 60 --assets ${ASSETS} --data ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
endif()
if(NOT out MATCHES "ran 60 frames, scene WelcomeScene")
  message(FATAL_ERROR "unexpected output: ${out}")
endif()
if(NOT EXISTS ${WORK}/data/ZelZorv.db)
  message(FATAL_ERROR "no save store in ${WORK}/data")
endif()
if(err MATCHES "\\[error\\]")
  message(FATAL_ERROR "the launch wrote error lines: ${err}")
endif()
