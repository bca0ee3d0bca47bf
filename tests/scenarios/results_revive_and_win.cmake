# A battle lost, revived for diamonds and then won: in the survival dungeon --level 502 (two
# waves of chapter 5's enemies, each with one that stands at its post) a player with 100 diamonds
# lets the hero fall (the test player stands aside), ticks "Cb2" (250, 245) beside the default
# "Cb1" on the revive view once it is up, so that the price shown is 25, taps BtnRevive (470, 130)
# and the diamond dialog's BtnCheck (320, 150). The revived hero is played by the test player
# until both waves have fallen and the result panel is up. The analytics log holds missionFailed, the revive's
# purchase at 25 diamonds and then missionCompleted; exactly 25 diamonds are gone; two runs with
# the same inputs store the same documents.
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(script "@ idle\n@ panel RevivePanel\n200 tap 250 245\n230 tap 470 130\n270 tap 320 150\n")
string(APPEND script "@ play\n@ won\n@ panel BattleResultPanel\n30 quit\n")
file(WRITE ${WORK}/taps.txt "${script}")
foreach(run a b)
  prepared_save(${WORK}/${run} "update data set value=json_set(value, '$.cash', 100) where key='G_Base'")
  play_script(${WORK}/${run} 30000 1767225600 ${WORK}/taps.txt out err --level 502)
  expect_no_error_line("${err}")
  file(READ ${WORK}/${run}/analytics.jsonl analytics)
  string(REGEX MATCHALL "\"call\":\"(missionBegin|missionFailed|missionCompleted|purchase)\"[^\n]*" calls "${analytics}")
  set(expected "\"call\":\"missionBegin\",\"mission\":\"502\"}"
               "\"call\":\"missionFailed\",\"mission\":\"502\",\"reason\":\"hero die\"}"
               "\"call\":\"purchase\",\"item\":\"80003\",\"count\":1,\"price\":25.0}"
               "\"call\":\"missionCompleted\",\"mission\":\"502\"}")
  if(NOT calls STREQUAL expected)
    message(FATAL_ERROR "not died, revived for 25 diamonds and won: ${analytics}")
  endif()
endforeach()
store_value(${WORK}/a G_Base base)
if(NOT base MATCHES "\"cash\":75,")
  message(FATAL_ERROR "the revive did not cost the 25 diamonds shown: ${base}")
endif()
expect_same_documents(${WORK}/a ${WORK}/b)
