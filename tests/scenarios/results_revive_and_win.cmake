# A battle lost, revived for diamonds and then won: in the survival dungeon --level 502 (two
# waves of chapter 5's enemies, each with one that stands at its post) a player with 100 diamonds
# lets the hero fall, ticks "Cb2" (250, 245) beside the default "Cb1" on the revive view, so that
# the price shown is 25, taps BtnRevive (470, 130) and the diamond dialog's BtnCheck (320, 150).
# The revived hero fights the first wave's walkers, walks to the post (left and down) and fights
# on the spot until the second wave falls. The analytics log holds missionFailed, the revive's
# purchase at 25 diamonds and then missionCompleted; exactly 25 diamonds are gone; two runs with
# the same inputs store the same documents.
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(script "")
# The hero falls near frame 3850; the revive view is up by frame 4300.
string(APPEND script "4500 tap 250 245\n4530 tap 470 130\n4570 tap 320 150\n")
append_fight(script 4620 7660)
string(APPEND script "7700 down 65 60\n7744 up 65 60\n7746 down 65 100\n7870 up 65 100\n")
append_stand_fight(script 7900 11100)  # the last enemy falls near frame 11000; the victory panel opens near 11350
string(APPEND script "11600 quit\n")
file(WRITE ${WORK}/taps.txt "${script}")
foreach(run a b)
  prepared_save(${WORK}/${run} "update data set value=json_set(value, '$.cash', 100) where key='G_Base'")
  play_level(${WORK}/${run} 502 11700 ${WORK}/taps.txt out)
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
