#pragma once
// The states a scenario script of the test host waits for, as a player sees them:
//   scene NAME     the running scene is named NAME (MenuScene, BattleScene, ...)
//   panel NAME     a shown panel of that kind is up: BattleResultPanel (any battle result, which
//                  reports the mission's end), WinPanel, LottoPanel, RevivePanel,
//                  BattleAccountPanel, ArenaWinPanel, ArenaFailPanel, GiftPanel
//   won / lost     the battle's victory overlay or its hero-down overlay is up
//   wave N         the endless trial has reached wave N
//   idle / play    hold at once: from there on the test player stands aside, or plays again
#include <string>

namespace test {

// False with a message for a state that is not one of the above.
bool validState(const std::string& state, std::string& error);
bool stateHolds(const std::string& state);

}  // namespace test
