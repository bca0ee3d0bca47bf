# The whole loop of the game from a new player's save with story chapter 6 recorded: the title
# leads to the menu, the story entrance to the story map, level 1 to its pre-battle panel, whose
# start shows the loading view; a tap there once it is loaded enters the battle, where the test player
# taps through the opening dialogue and wins the level; the victory panel hands over to the card
# draw, a free card is flipped and the exit returns to the menu. The level is
# recorded as the account's progress, its gold is paid and the card's reward credited (compared
# with a run that stops before the flip); two runs with the same seed and clock store the same
# documents.
# Taps up to the battle, as story_to_battle: title start (400, 110), "GrpDug" (390, 295), level 1
# (88, 98), "Btn_Go" (600, 60), the loading view (400, 240).
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})

function(play name frames script)
  set(dir ${WORK}/${name})
  prepared_save(${dir} "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}")
  play_host(${dir} ${frames} "${script}" out err)
  expect_no_error_line("${err}")
  file(READ ${dir}/analytics.jsonl analytics)
  if(NOT analytics MATCHES "\"call\":\"missionBegin\",\"mission\":\"1\".*\"call\":\"missionCompleted\",\"mission\":\"1\"")
    message(FATAL_ERROR "${name}: level 1 was not started and won: ${analytics}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

set(loop "30 tap 400 110\n100 tap 390 295\n160 tap 88 98\n220 tap 600 60\n@ loaded\n10 tap 400 240\n")
play_won_ends(play "${loop}" 12000)
store_value(${WORK}/won G_Base base)
if(NOT base MATCHES "\"levelProgress\":1[,}]")
  message(FATAL_ERROR "level 1 is not the account's progress: ${base}")
endif()
prepared_save(${WORK}/new "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}")
stored_money(${WORK}/new gold_new)
expect_level_gold(1002 ${gold_new} ${WORK}/won card_table)
expect_card_credit(${WORK}/won ${WORK}/a ${card_table})
