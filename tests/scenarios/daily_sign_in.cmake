# A sign-in claim from the menu: the calendar opens from "BtnReward", "BtnGet" pays day 1 once
# and stamps the day; the same taps once more (the menu now only shows its toast) pay nothing. A
# second start the same day and one at 04:30 UTC+8 the next morning offer no claim; the sign-in
# day turns at 05:00 UTC+8, when the same taps pay day 2. Two copies of the save going through the
# same starts store the same documents.
# Taps (design points, from MainUI.ExportJson and DailyGift.ExportJson):
#   title start (400, 110); "BtnReward" (640, 445); "BtnGet" (330, 60).
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
sign_in_save_and_taps()
document_members(${WORK}/data G_Base money0 money)
# clock | gold gained since the prepared save | "giftGet" | "startDay" (the claim's UTC+8 day in its own count)
set(starts
  "1767225600 1000 1 1767225600"  # 2026-01-01 08:00 UTC+8: day 1 pays 1000 gold
  "1767229200 1000 1 1767225600"  # 09:00 the same day: nothing
  "1767299400 1000 1 1767225600"  # 2026-01-02 04:30 UTC+8: still the same sign-in day
  "1767301200 2500 2 1767312000")  # 05:00: day 2 pays 1500 gold
foreach(copy a b)
  file(COPY ${WORK}/data/ DESTINATION ${WORK}/${copy})
  foreach(start ${starts})
    string(REPLACE " " ";" start "${start}")
    list(GET start 0 clock)
    list(GET start 1 want_gained)
    list(GET start 2 want_days)
    list(GET start 3 want_stamp)
    run_script(${WORK}/${copy} 3000 ${clock} ${WORK}/taps.txt out err)
    if(err MATCHES "\\[error\\]")
      message(FATAL_ERROR "error lines: ${err}")
    endif()
    document_members(${WORK}/${copy} G_Base after money giftGet startDay)
    string(REPLACE " " ";" after "${after}")
    list(GET after 0 money)
    list(GET after 1 days)
    list(GET after 2 stamp)
    math(EXPR gained "${money} - ${money0}")
    if(NOT gained EQUAL want_gained OR NOT days EQUAL want_days OR NOT stamp EQUAL want_stamp)
      message(FATAL_ERROR "after the start at ${clock}: gold +${gained}, giftGet ${days}, startDay ${stamp}; "
                          "expected +${want_gained}, ${want_days}, ${want_stamp}")
    endif()
  endforeach()
  store_documents(${WORK}/${copy} docs_${copy})
endforeach()
if(NOT docs_a STREQUAL docs_b)
  message(FATAL_ERROR "two copies going through the same starts stored different documents")
endif()
