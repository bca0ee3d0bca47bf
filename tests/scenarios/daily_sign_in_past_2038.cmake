# The sign-in past 2038 (clocks beyond 2^31 s): day 1 pays once and its stamp is stored whole, so
# later starts the same day pay nothing; no stored time reads back as of the wrong type (no
# ".bad." copy is kept). The taps are those of daily_sign_in.
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
sign_in_save_and_taps()
document_members(${WORK}/data G_Base money0 money)
# 2038-01-19 15:46:40 UTC+8 (past 2^31 s), an hour later, two hours later: one claim in all.
foreach(clock 2147500000 2147503600 2147507200)
  run_script(${WORK}/data 3000 ${clock} ${WORK}/taps.txt out err)
  if(err MATCHES "\\[error\\]")
    message(FATAL_ERROR "start at ${clock}: error lines: ${err}")
  endif()
  document_members(${WORK}/data G_Base after money giftGet startDay)
  string(REPLACE " " ";" after "${after}")
  list(GET after 0 money)
  list(GET after 1 days)
  list(GET after 2 stamp)
  math(EXPR gained "${money} - ${money0}")
  if(NOT gained EQUAL 1000 OR NOT days EQUAL 1 OR NOT stamp STREQUAL "2147472000")
    message(FATAL_ERROR "after the start at ${clock}: gold +${gained}, giftGet ${days}, startDay ${stamp}; "
                        "expected +1000, 1, 2147472000")
  endif()
endforeach()
execute_process(COMMAND ${SQLITE3} ${WORK}/data/ZelZorv.db "select key from data where key like '%.bad.%'"
                OUTPUT_VARIABLE bad OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT bad STREQUAL "")
  message(FATAL_ERROR "stored texts kept aside as unreadable: ${bad}")
endif()
