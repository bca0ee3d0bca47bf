/*
 * Builds the two end-of-arena panels on a base that loads the layout, listens for touches while on
 * stage and leaves for the menu. Touches are registered on entering and dropped on leaving, so a
 * panel off stage gets none. The victory panel also works out its gold and pays it while it is
 * being initialised, not when it is tapped.
 */
#include "gui/ArenaResultPanels.h"

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/scene/EventListener.h"
#include "engine/ui/Text.h"
#include "gui/NodeTouches.h"
#include "gui/ScreenLabels.h"
#include "gui/WidgetTable.h"
#include "info/GlobalInfo.h"

namespace zel {

bool ArenaResultPanel::loadLayout(const char* file) {
    auto* holder = eng::Node::create();
    addChild(holder);
    rootWidget = vorc::getLayoutCfg(file);
    if (!rootWidget) return false;
    holder->addChild(rootWidget);
    return true;
}

void ArenaResultPanel::onEnter() {
    eng::Node::onEnter();
    touchListener = forwardTouches(
        this, TouchClaim::Share, {.began = &ArenaResultPanel::onTouchBegan, .ended = &ArenaResultPanel::onTouchEnded});
}

void ArenaResultPanel::onExit() {
    touchListener.reset();
    eng::Node::onExit();
}

void ArenaResultPanel::onTouchEnded(eng::Touch*, eng::Event*) {
    if (!leaving.take()) return;
    // Switching scenes may drop the last other reference to this panel while the handler is still
    // running.
    eng::RefPtr<ArenaResultPanel> keep(this);
    GameContext::switchToMenuScene(-1);
}

bool ArenaFailPanel::init() {
    if (!eng::Node::init() || !loadLayout(LAYOUT)) return false;
    for (const char* name : {"Txt1", "Txt2", "Txt2_0"}) outlineBlack(screenWidget(rootWidget, LAYOUT, name));
    if (auto* blink = screenWidget(rootWidget, LAYOUT, "Txt2_0")) blink->runAction(blinkForever());
    return true;
}

int ArenaWinPanel::rewardFor(int ranking) {
    const int r = std::clamp(ranking, 0, 2000);
    // The root is cut to a whole number before the multiplication, so rewards are multiples of 60:
    // ranking 100 gives sqrt(1900) = 43.58, then 43, then 2580.
    return static_cast<int>(std::sqrt(static_cast<double>(2000 - r))) * 60;
}

bool ArenaWinPanel::init() {
    if (!eng::Node::init()) return false;
    Audio::playEffect(sound::BATTLE_WON);
    if (!loadLayout(LAYOUT)) return false;
    for (const char* name : {"TxtExit", "TxtMon", "TxtAcq"}) outlineBlack(screenWidget(rootWidget, LAYOUT, name));
    if (auto* blink = screenWidget(rootWidget, LAYOUT, "TxtExit")) blink->runAction(blinkForever());
    int ranking = 0;
    if (const auto* doc = DataCenter::instance().getCacheDoc(DataCenter::G_ARENA); doc && doc->IsObject())
        ranking = eng::json::getInt(*doc, "ranking", 0);
    reward = rewardFor(ranking);
    if (auto* t = screenWidgetAs<eng::ui::Text>(rootWidget, LAYOUT, "TxtMon")) t->setString(std::to_string(reward));
    // Creating the panel is what pays, so a second instance would pay again; a failed layout
    // returns before this point.
    if (GameContext::globalInfo) GameContext::globalInfo->addMoney(reward, 1004);
    return true;
}

}  // namespace zel
