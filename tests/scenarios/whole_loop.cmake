# The whole loop of the game from a new player's save with story chapter 6 recorded: the title
# leads to the menu, the story entrance to the story map, level 1 to its pre-battle panel, whose
# start shows the loading view; a tap there enters the battle (frame 401), whose opening dialogue
# is tapped through before the level is won by taps; the victory panel (open at frame 4155) hands
# over to the card draw, a free card is flipped and the exit returns to the menu. The level is
# recorded as the account's progress, its gold is paid and the card's reward credited (compared
# with a run that stops before the flip); two runs with the same seed and clock store the same
# documents.
# Taps up to the battle, as story_to_battle: title start (400, 110), "GrpDug" (390, 295), level 1
# (88, 98), "Btn_Go" (600, 60), the loading view (400, 240). The fight starts at frame 902: the
# battle's draws differ from those of --level 1 after the menu, and this start wins level 1 with
# the cycles that end before the victory panel opens.
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})

function(play name frames script)
  set(dir ${WORK}/${name})
  prepared_save(${dir} "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}")
  stored_money(${dir} gold)
  file(WRITE ${dir}/taps.txt "${script}")
  execute_process(COMMAND ${ZELZORV} --headless --frames ${frames} --assets ${ASSETS} --data ${dir}
                          --clock 1767225600 --seed 7 --script ${dir}/taps.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: exit ${rc}: ${out} ${err}")
  endif()
  expect_no_error_line("${err}")
  file(READ ${dir}/analytics.jsonl analytics)
  if(NOT analytics MATCHES "\"call\":\"missionBegin\",\"mission\":\"1\".*\"call\":\"missionCompleted\",\"mission\":\"1\"")
    message(FATAL_ERROR "${name}: level 1 was not started and won: ${analytics}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(gold_before ${gold} PARENT_SCOPE)
endfunction()

set(loop "30 tap 400 110\n100 tap 390 295\n160 tap 88 98\n220 tap 600 60\n400 tap 400 240\n")
append_taps(loop 431 701 30 400 240)
append_fight(loop 902 3950)  # the cycles end at frame 3942

# Won, the cards shuffled, no flip: the level recorded and its gold paid.
set(script "${loop}")
append_result_taps(script 4155)
string(APPEND script "4700 quit\n")
play(won 4800 "${script}")
store_value(${WORK}/won G_Base base)
if(NOT base MATCHES "\"levelProgress\":1[,}]")
  message(FATAL_ERROR "level 1 is not the account's progress: ${base}")
endif()
pack_row(level scene 1002 last_scene)
string(JSON level_gold GET "${last_scene}" gold)
string(JSON card_table GET "${last_scene}" cardLotto0)
stored_money(${WORK}/won gold_won)
math(EXPR paid "${gold_won} - ${gold_before}")
if(NOT paid EQUAL level_gold)
  message(FATAL_ERROR "the victory paid ${paid} gold, the level's gold is ${level_gold}")
endif()

# A free card flipped and the exit tapped, twice: back on the menu.
set(script "${loop}")
append_result_taps(script 4155 0)
string(APPEND script "4900 quit\n")
foreach(run a b)
  play(${run} 5000 "${script}")
  if(NOT out MATCHES "ran [0-9]+ frames, scene MenuScene\n*$")
    message(FATAL_ERROR "the loop did not end on the menu: ${out}")
  endif()
endforeach()
expect_card_credit(${WORK}/won ${WORK}/a ${card_table})
expect_same_documents(${WORK}/a ${WORK}/b)
