# A sign-in claim from the menu: the calendar opens from "BtnReward", "BtnGet" pays day 1 once
# and stamps the day; a second start the same day offers no claim (the same taps pay nothing).
# Taps (design points, from MainUI.ExportJson and DailyGift.ExportJson):
#   title start (400, 110); "BtnReward" (640, 445); "BtnGet" (330, 60).
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
prepared_save(${WORK}/data "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}; update data set value=json_set(value,'$.levelProgress',20) where key='G_Base'")
file(WRITE ${WORK}/taps.txt "30 tap 400 110\n100 tap 640 445\n180 tap 330 60\n260 tap 640 445\n320 tap 330 60\n")
set(query "select json_extract(value,'$.money') || ' ' || json_extract(value,'$.giftGet') || ' ' || json_extract(value,'$.startDay') from data where key='G_Base'")
execute_process(COMMAND ${SQLITE3} ${WORK}/data/ZelZorv.db "${query}" OUTPUT_VARIABLE before OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE " " ";" before "${before}")
list(GET before 0 money0)
# 2026-01-01 00:00 UTC is 08:00 UTC+8; the claim runs later that day, the second start an hour on.
foreach(clock 1767225600 1767229200)
  execute_process(COMMAND ${ZELZORV} --headless --frames 380 --assets ${ASSETS} --data ${WORK}/data
                          --clock ${clock} --seed 7 --script ${WORK}/taps.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit ${rc}: ${out} ${err}")
  endif()
  if(err MATCHES "\\[error\\]")
    message(FATAL_ERROR "error lines: ${err}")
  endif()
  execute_process(COMMAND ${SQLITE3} ${WORK}/data/ZelZorv.db "${query}" OUTPUT_VARIABLE after OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE " " ";" after "${after}")
  list(GET after 0 money)
  list(GET after 1 days)
  list(GET after 2 stamp)
  math(EXPR gained "${money} - ${money0}")
  # Day 1 pays 1000 gold once; the stamp is the start of that UTC+8 day in its own count.
  if(NOT gained EQUAL 1000 OR NOT days EQUAL 1 OR NOT stamp EQUAL 1767225600)
    message(FATAL_ERROR "after the start at ${clock}: gold +${gained}, giftGet ${days}, startDay ${stamp}")
  endif()
endforeach()
