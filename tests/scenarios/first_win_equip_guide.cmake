# The first win's equip guide, followed as a player would. From a new player's save with story
# chapter 6 and the hub's welcome step done, the title leads to the menu, the story map to level 1,
# which the test player wins; the card draw's exit returns to the menu with the story map still
# open, and the guide waits: the map's back button (40, 452) closes the map, and only then is the
# first step (a word, any tap) shown on the hub. Its hands point where the widgets are drawn:
# the hub's hero tab (200, 32), the crest in the hero panel's bag (443, 382) and the card's wear
# button (290, 72); each tap on a hand also works the widget under it. At the end the crest is
# worn by the hero, the last step is recorded, and two runs store the same documents.
# Taps up to the battle, as whole_loop: title start (400, 110), "GrpDug" (390, 295), level 1
# (88, 98), "Btn_Go" (600, 60), the loading view (400, 240).
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})

set(script "30 tap 400 110\n100 tap 390 295\n160 tap 88 98\n220 tap 600 60\n@ loaded\n10 tap 400 240\n")
string(APPEND script "@ panel WinPanel\n120 tap 400 240\n@ panel LottoPanel\n60 tap 400 240\n220 tap 100 327\n340 tap 720 40\n")
string(APPEND script "@ scene MenuScene\n60 tap 40 452\n")
string(APPEND script "@ guide 101\n10 tap 400 300\n@ guide 102\n10 tap 200 32\n@ guide 103\n10 tap 443 382\n")
string(APPEND script "@ guide 104\n10 tap 290 72\n60 quit\n")

foreach(run a b)
  set(dir ${WORK}/${run})
  prepared_save(${dir} "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}")
  play_host(${dir} 16000 "${script}" out err)
  expect_no_error_line("${err}")
  if(NOT out MATCHES "reached guide 104")
    message(FATAL_ERROR "${run}: the guide did not reach its wear step: ${out}")
  endif()
  # The warrior wears the crest (it starts in the bag); the guide's last step is recorded as done.
  expect_stored(${dir} ZS_Equip "\"itemData\":\\{\"id\":10112[,}]" "the crest is not worn after the guide")
  expect_stored(${dir} G_Guide "\\{\"id\":104,\"value\":1," "the equip guide's last step is not recorded")
endforeach()
expect_same_documents(${WORK}/a ${WORK}/b)
