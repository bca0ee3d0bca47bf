#pragma once
// The states a scenario script of the test host waits for, as a player sees them:
//   scene NAME     the running scene is named NAME (MenuScene, BattleScene, ...)
//   panel NAME     a shown panel of that kind is up: BattleResultPanel (any battle result, which
//                  reports the mission's end), WinPanel, LottoPanel, RevivePanel,
//                  BattleAccountPanel, ArenaWinPanel, ArenaFailPanel, GiftPanel, and the hub's
//                  MissonPanel, ArenaPanel, EndlessPanel, AchievementPanel, QuestPanel, SetPanel,
//                  DailyPanel, HeroPropPanel, PetPanel, HeroSkillPanel, KingRoadPanel
//   screen NAME    the screen gallery's screen NAME, opened by a "screen" line, shows settled
//                  (ScreenGallery.h)
//   still          no scene switch is under way and nothing moves in the running scene (no
//                  action that ends runs: what opened has come in)
//   talk           a story's talk box is up, has come in and shows its whole line (the arrow)
//   cutscene       a cut scene's dialogue panel is up, has come in and shows its whole line
//   loaded         the loading view is loaded and takes the tap that enters the battle
//   won / lost     the battle's victory overlay or its hero-down overlay is up
//   wave N         the endless trial has reached wave N
//   guide N        the overlay of menu guide step N is up and its talk box has typed its text
//                  (a step without a talk box: as soon as it is up)
//   idle / play    hold at once: from there on the test player stands aside, or plays again
#include <string>

#include "engine/scene/Node.h"

namespace test {

// The first shown node (it and every parent visible) under node that is a T, or null.
template <class T>
const T* shownPanelOf(const eng::Node* node) {
    if (!node->isVisible()) return nullptr;
    if (const auto* t = dynamic_cast<const T*>(node)) return t;
    for (const eng::Node* child : node->getChildren())
        if (const T* t = shownPanelOf<T>(child)) return t;
    return nullptr;
}

// False with a message for a state that is not one of the above.
bool validState(const std::string& state, std::string& error);
bool stateHolds(const std::string& state);
// Whether the state tells how the screen settled after input (still, talk, cutscene, screen NAME):
// it is judged from the frame after the input before it.
bool judgesInput(const std::string& state);

}  // namespace test
