# A battle of level 1 with three pets in use (pets 0, 3 and 8 in the battle slots): their
# skeletons load and the pet button in the middle (pet 3) casts its skill without an error line,
# and the battle goes on. (That the cast shows pet 3's cut-in, pausing the battle for it, is
# game state the host does not print: PetsTest.TheMiddlePetButtonCastsItsSkillAndTheCutInShowsThatPet
# checks it on the real hero and skeletons.)
# Taps: the opening dialogue (400, 240) every 30 frames; pet buttons of three pets at
# (300, 55), (400, 55), (500, 55) on finger 2.
include(${SCENARIOS}/lib/probe.cmake)
require_sqlite3()
file(REMOVE_RECURSE ${WORK})
set(slot_used "{\"state\":2,\"actId\":POS,\"trainData\":{\"level\":1}}")
set(slot_owned "{\"state\":1,\"trainData\":{\"level\":1}}")
string(REPLACE POS 0 pet0 "${slot_used}")
string(REPLACE POS 1 pet3 "${slot_used}")
string(REPLACE POS 2 pet8 "${slot_used}")
set(slots "${pet0},${slot_owned},${slot_owned},${pet3},${slot_owned},${slot_owned},${slot_owned},${slot_owned},${pet8}")
prepared_save(${WORK}/data "update data set value='{\"slots\":[${slots}]}' where key='G_Pet'")
set(script "")
append_taps(script 30 300 30 400 240)
string(APPEND script "330 tap 400 55 2\n")
file(WRITE ${WORK}/taps.txt "${script}")
run_script(${WORK}/data 900 1767225600 ${WORK}/taps.txt out err --level 1)
if(NOT out MATCHES "ran 900 frames, scene BattleScene")
  message(FATAL_ERROR "not in the battle: ${out}")
endif()
if(err MATCHES "\\[error\\]")
  message(FATAL_ERROR "error lines: ${err}")
endif()
