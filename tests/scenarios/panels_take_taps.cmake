# With chapter 6 recorded, the hub's welcome guide step done and story progress 20, every panel,
# dialog and offer the menu opens takes the taps over it: nothing beneath answers.
# Probe: the settings button beneath, then the settings' quit button: the run ends early when
# the settings open, and lasts all its frames when something covers the settings button.
# - A panel opened by its entrance, then the probe: the run lasts all its frames.
# - A dialog or offer over the hub, taps on it where the story map and hero tab lie beneath, its
#   close button, then the probe: the run ends early (a tap that went through would have opened a
#   panel over the settings button).
# Controls: with nothing opened the first probe ends the run early; with the taps on the hub
# itself (no dialog open) the second lasts all its frames.
# Taps (design points, from MainUI.ExportJson, BasePanel.ExportJson, SetPanel.ExportJson,
# DailyGift.ExportJson and the pack layouts):
#   title start (400, 110); "GrpDug" (390, 295), "GrpPK" (560, 295), "GrpKingRoad" (710, 295, the endless lobby),
#   "GrpAchieve" (355, 137), "BtnTask" (475, 137), bottom tabs hero (200, 32),
#   pets (333, 32), skills (466, 32); "BtnSet" (760, 445), under every panel's money bar;
#   "BtnReward" (640, 445); first pack button (52, 350); VIP button (200, 445);
#   the settings' "BtnExit" (540, 152) and "BtnClose" (612, 412); the calendar's "BtnClose"
#   (682, 412); an offer's "BtnClose" (640, 400).
# The runs use the test host, whose scripts wait for states ("@ STATE" lines,
# tests/support/PlayState.h): each tap waits for the screen it aims at to be up and settled.
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
prepared_save(${WORK}/fresh "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}; update data set value=json_set(value,'$.levelProgress',20) where key='G_Base'")
set(FRAMES 3000)

# ended := whether the run of taps (after the title's start, on the settled hub) ended before
# its last frame.
function(probe name taps ended)
  file(REMOVE_RECURSE ${WORK}/${name})
  file(COPY ${WORK}/fresh/ DESTINATION ${WORK}/${name})
  file(WRITE ${WORK}/${name}/taps.txt "@ scene WelcomeScene\n@ still\n0 tap 400 110\n@ scene MenuScene\n@ still\n${taps}")
  execute_process(COMMAND ${ZELZORV_TEST} --headless --frames ${FRAMES} --assets ${ASSETS} --data ${WORK}/${name}
                          --clock 1767225600 --seed 7 --script ${WORK}/${name}/taps.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: exit ${rc}: ${out}")
  endif()
  expect_no_error_line("${err}")
  if(out MATCHES "ran ${FRAMES} frames, scene MenuScene")
    set(${ended} FALSE PARENT_SCOPE)
  elseif(out MATCHES "ran [0-9]+ frames")
    set(${ended} TRUE PARENT_SCOPE)
  else()
    message(FATAL_ERROR "${name}: not on the menu: ${out}")
  endif()
endfunction()

# The settings button beneath, then, once whatever it opened has settled, the settings' quit.
set(settings_quit "0 tap 760 445\n@ still\n0 tap 540 152\n")

# Control: with nothing open the probe reaches the settings and quits.
probe(nothing_open "${settings_quit}" ended)
if(NOT ended)
  message(FATAL_ERROR "with nothing open the settings' quit did not end the run: the probe cannot see a tap through")
endif()

# entrance | the panel it opens
foreach(entrance "390 295|MissonPanel" "560 295|ArenaPanel" "710 295|EndlessPanel" "355 137|AchievementPanel"
                 "475 137|QuestPanel" "200 32|HeroPropPanel" "333 32|PetPanel" "466 32|HeroSkillPanel")
  string(REPLACE "|" ";" entrance "${entrance}")
  list(GET entrance 0 at)
  list(GET entrance 1 panel)
  string(REPLACE " " "_" name "panel_${at}")
  probe(${name} "0 tap ${at}\n@ panel ${panel}\n@ still\n${settings_quit}" ended)
  if(ended)
    message(FATAL_ERROR "entrance ${at}: ${panel} did not stay open, or a tap through it reached the menu's settings")
  endif()
endforeach()

# Through a dialog or offer: the hero tab and the story map's entrance, each once the screen has
# settled, then its close button.
set(through "0 tap 200 32\n@ still\n0 tap 390 295\n@ still\n")

# Control: the same taps on the hub itself open a panel over the settings button.
probe(taps_on_hub "${through}0 tap 682 412\n@ still\n${settings_quit}" ended)
if(ended)
  message(FATAL_ERROR "taps on the open hub did not cover its settings button: the probe cannot see a tap through")
endif()

# opener | the panel it opens | close button
foreach(dialog "sign-in calendar|640 445|DailyPanel|682 412" "settings|760 445|SetPanel|612 412"
               "first pack offer|52 350|GiftPanel|640 400" "VIP offer|200 445|GiftPanel|640 400")
  string(REPLACE "|" ";" dialog "${dialog}")
  list(GET dialog 0 what)
  list(GET dialog 1 opener)
  list(GET dialog 2 panel)
  list(GET dialog 3 close)
  string(REPLACE " " "_" name "${what}")
  probe(${name} "0 tap ${opener}\n@ panel ${panel}\n@ still\n${through}0 tap ${close}\n@ still\n${settings_quit}" ended)
  if(NOT ended)
    message(FATAL_ERROR "${what}: a tap through it reached the menu beneath, or it did not close")
  endif()
endforeach()
