# One CTest smoke run: every seed input, then a few thousand new ones. New inputs go to a
# scratch folder, so the committed corpus stays as it is.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(COMMAND ${FUZZER} ${WORK}/corpus ${SEEDS} -runs=${RUNS} -max_total_time=${SECONDS}
                        -timeout=10 -rss_limit_mb=2048 -artifact_prefix=${WORK}/ -print_final_stats=1
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(GLOB artifacts ${WORK}/crash-* ${WORK}/leak-* ${WORK}/timeout-* ${WORK}/oom-*)
  message(FATAL_ERROR "fuzzer failed (${rc}); inputs: ${artifacts}")
endif()
