# The tutorial level 90 played to its end by the test player, from a fresh data directory: its story
# sections, cut scenes and guide steps are tapped through, the controls come in one by one, and
# the three scenes are fought through on the on-screen controls up to the boss Gravelmaw, whose
# last chapter (6) records itself and returns to the menu. A second start of the title on the
# same data directory then leads to the menu, not into the tutorial again. Two runs of the whole
# with the same seed and clock store the same documents.
# The test player taps through the story sections, the cut scenes' entries and the gift pack's
# close button, and fights each scene once its controls are in; the script waits for the menu.
# Second run: the title's start button, "GrpCenter" (0, 0) + button (400, 110), at frame 30.
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/tutorial.txt "@ scene MenuScene\n30 quit\n")
file(WRITE ${WORK}/title.txt "30 tap 400 110\n")

foreach(run a b)
  set(data ${WORK}/${run})
  execute_process(COMMAND ${ZELZORV_TEST} --headless --play --level 90 --frames 20000 --assets ${ASSETS} --data ${data}
                          --clock 1767225600 --seed 11 --script ${WORK}/tutorial.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tutorial: exit ${rc}: ${out} ${err}")
  endif()
  # The story, the guide steps and the controls find every row, widget and frame they use.
  if(err MATCHES "\\[error\\][^\n]*")
    message(FATAL_ERROR "the tutorial wrote error lines: ${CMAKE_MATCH_0}")
  endif()
  if(NOT out MATCHES "scene MenuScene")
    message(FATAL_ERROR "the tutorial did not end in the menu: ${out}")
  endif()
  foreach(scene 90001 90002 90003)
    expect_stored(${data} G_SceneFirstEnter "\"sceneId\":${scene}[,}]" "the tutorial's scene ${scene} not reached")
  endforeach()
  foreach(chapter 1 2 6)
    expect_stored(${data} G_Plot "\"id\":${chapter},\"value\":1" "chapter ${chapter} not recorded")
  endforeach()

  execute_process(COMMAND ${ZELZORV} --headless --frames 150 --assets ${ASSETS} --data ${data}
                          --clock 1767225600 --seed 11 --script ${WORK}/title.txt
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "second start: exit ${rc}: ${out} ${err}")
  endif()
  if(NOT out MATCHES "scene MenuScene")
    message(FATAL_ERROR "the second start did not lead to the menu: ${out}")
  endif()
  file(STRINGS ${data}/analytics.jsonl missions REGEX "\"call\":\"missionBegin\"")
  if(NOT missions MATCHES "^[^;]*\"mission\":\"90\"[^;]*$")
    message(FATAL_ERROR "the tutorial should begin exactly once over both starts: ${missions}")
  endif()
  execute_process(COMMAND ${SQLITE3} ${data}/ZelZorv.db "select key, value from data order by key"
                  OUTPUT_VARIABLE docs_${run})
endforeach()
if(NOT docs_a STREQUAL docs_b)
  message(FATAL_ERROR "two runs with the same inputs stored different documents")
endif()
