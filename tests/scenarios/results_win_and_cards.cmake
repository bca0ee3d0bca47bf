# A won level ends on its result screens: in --level 1 the test player wins the level, a tap on
# the victory panel hands over to the card draw,
# whose first tap shuffles the cards; then the first free card is flipped and BtnExit returns to
# the menu. The victory pays the gold of the level's last scene (level 1 drops no gold of its own)
# and the flipped card credits one reward of the free row's table, compared with a run that stops
# before the flip; two runs with the same inputs store the same documents.
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})

function(play name frames script)
  play_host(${WORK}/${name} ${frames} "${script}" out err --level 1)
  expect_no_error_line("${err}")
  file(READ ${WORK}/${name}/analytics.jsonl analytics)
  if(NOT analytics MATCHES "\"call\":\"missionCompleted\",\"mission\":\"1\"")
    message(FATAL_ERROR "${name}: level 1 was not won by the taps: ${analytics}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

play_won_ends(play "" 12000)
launch_only(${WORK}/new 5 1767225600)
stored_money(${WORK}/new gold_new)
expect_level_gold(1002 ${gold_new} ${WORK}/won card_table)
expect_card_credit(${WORK}/won ${WORK}/a ${card_table})
