# A won level ends on its result screens: in --level 1 the taps of battle_by_taps win the level
# (the victory panel opens at frame 3560), a tap on the victory panel hands over to the card draw,
# whose first tap shuffles the cards; then the first free card is flipped and BtnExit returns to
# the menu. The victory pays the gold of the level's last scene (level 1 drops no gold of its own)
# and the flipped card credits one reward of the free row's table, compared with a run that stops
# before the flip; two runs with the same inputs store the same documents.
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(play name frames script)
  file(WRITE ${WORK}/${name}.txt "${script}")
  execute_process(COMMAND ${ZELZORV} --headless --level 1 --frames ${frames} --assets ${ASSETS} --data ${WORK}/${name}
                          --clock 1767225600 --seed 7 --script ${WORK}/${name}.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: exit ${rc}: ${out} ${err}")
  endif()
  expect_no_error_line("${err}")
  file(READ ${WORK}/${name}/analytics.jsonl analytics)
  if(NOT analytics MATCHES "\"call\":\"missionCompleted\",\"mission\":\"1\"")
    message(FATAL_ERROR "${name}: level 1 was not won by the taps: ${analytics}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

set(fight "")
append_taps(fight 30 300 30 400 240)
append_fight(fight 320 3400)  # the cycles end at frame 3360, before the victory panel opens

# Won, the cards shuffled, no flip: the level's gold is paid.
set(script "${fight}")
append_result_taps(script 3560)
string(APPEND script "4100 quit\n")
play(won 4200 "${script}")
launch_only(${WORK}/new 5 1767225600)
pack_row(level scene 1002 last_scene)
string(JSON level_gold GET "${last_scene}" gold)
string(JSON card_table GET "${last_scene}" cardLotto0)
stored_money(${WORK}/new gold_new)
stored_money(${WORK}/won gold_won)
math(EXPR paid "${gold_won} - ${gold_new}")
if(NOT paid EQUAL level_gold)
  message(FATAL_ERROR "the victory paid ${paid} gold, the level's gold is ${level_gold}")
endif()

# The first free card flipped and the exit tapped, twice: back on the menu with one reward more.
set(script "${fight}")
append_result_taps(script 3560 0)
string(APPEND script "4300 quit\n")
foreach(run a b)
  play(${run} 4400 "${script}")
  if(NOT out MATCHES "ran [0-9]+ frames, scene MenuScene\n*$")
    message(FATAL_ERROR "the card draw's exit did not return to the menu: ${out}")
  endif()
endforeach()
expect_card_credit(${WORK}/won ${WORK}/a ${card_table})
expect_same_documents(${WORK}/a ${WORK}/b)
