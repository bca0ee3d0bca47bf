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
#   title start (400, 110); "GrpDug" (390, 295), "GrpPK" (560, 295), "GrpKingRoad" (710, 295),
#   "GrpAchieve" (355, 137), "BtnTask" (475, 137), bottom tabs hero (200, 32),
#   pets (333, 32), skills (466, 32); "BtnSet" (760, 445), under every panel's money bar;
#   "BtnReward" (640, 445); first pack button (52, 350); VIP button (200, 445);
#   the settings' "BtnExit" (540, 152) and "BtnClose" (612, 412); the calendar's "BtnClose"
#   (712, 442); an offer's "BtnClose" (640, 400).
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
prepared_save(${WORK}/fresh "${PLOT_6_PLAYED}; ${HUB_GUIDE_DONE}; update data set value=json_set(value,'$.levelProgress',20) where key='G_Base'")
set(FRAMES 360)

# ended := whether the run of taps (after the title's start) ended before its last frame.
function(probe name taps ended)
  file(REMOVE_RECURSE ${WORK}/${name})
  file(COPY ${WORK}/fresh/ DESTINATION ${WORK}/${name})
  run_host(${WORK}/${name} ${FRAMES} "30 tap 400 110\n${taps}" out err)
  expect_no_error_line("${err}")
  if(out MATCHES "ran ${FRAMES} frames, scene MenuScene")
    set(${ended} FALSE PARENT_SCOPE)
  elseif(out MATCHES "ran [0-9]+ frames")
    set(${ended} TRUE PARENT_SCOPE)
  else()
    message(FATAL_ERROR "${name}: not on the menu: ${out}")
  endif()
endfunction()

set(settings_quit "260 tap 760 445\n300 tap 540 152\n")

# Control: with nothing open the probe reaches the settings and quits.
probe(nothing_open "${settings_quit}" ended)
if(NOT ended)
  message(FATAL_ERROR "with nothing open the settings' quit did not end the run: the probe cannot see a tap through")
endif()

foreach(entrance "390 295" "560 295" "710 295" "355 137" "475 137" "200 32" "333 32" "466 32")
  string(REPLACE " " "_" name "panel_${entrance}")
  probe(${name} "100 tap ${entrance}\n${settings_quit}" ended)
  if(ended)
    message(FATAL_ERROR "entrance ${entrance}: no panel opened, or a tap through it reached the menu's settings")
  endif()
endforeach()

# Through a dialog or offer: the story map's entrance and the hero tab, then its close button.
set(through "140 tap 200 32\n170 tap 390 295\n")

# Control: the same taps on the hub itself open a panel over the settings button.
probe(taps_on_hub "${through}200 tap 712 442\n${settings_quit}" ended)
if(ended)
  message(FATAL_ERROR "taps on the open hub did not cover its settings button: the probe cannot see a tap through")
endif()

# opener | close button
foreach(dialog "sign-in calendar|640 445|712 442" "settings|760 445|612 412" "first pack offer|52 350|640 400"
               "VIP offer|200 445|640 400")
  string(REPLACE "|" ";" dialog "${dialog}")
  list(GET dialog 0 what)
  list(GET dialog 1 opener)
  list(GET dialog 2 close)
  string(REPLACE " " "_" name "${what}")
  probe(${name} "100 tap ${opener}\n${through}200 tap ${close}\n${settings_quit}" ended)
  if(NOT ended)
    message(FATAL_ERROR "${what}: a tap through it reached the menu beneath, or it did not close")
  endif()
endforeach()
