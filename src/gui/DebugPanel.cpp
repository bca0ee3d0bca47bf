/*
 * Reads numbers from two text fields and, when a touch on one of four buttons ends, hands them to
 * the debug battle functions or to the level switch. The item, buff and pickup handlers share
 * actOnBoth, which checks both numbers; the mob handler needs the id alone. Numbers that fail the
 * check bring up a prompt, while a missing battle scene is passed over silently.
 */
#include "gui/DebugPanel.h"

#include "app/ActionCaster.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/Utils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "gui/DebugPanelBattle.h"
#include "gui/WidgetTable.h"
#include "gui/WidgetTouch.h"
#include "resource/TuningGlobals.h"

namespace zel {

namespace {

// The prompt is cast on the running scene, not on this panel.
void toast(const char* text) { ActionCaster::instance().castPrompt(text, eng::Director::instance().getRunningScene(), false); }

}  // namespace

bool DebugPanel::init() {
    if (!eng::Layer::init()) return false;
    layout = vorc::getLayoutCfg(LAYOUT);
    if (layout) addChild(layout);
    idInput = screenWidgetAs<eng::ui::TextField>(layout, LAYOUT, "Input_2");
    countInput = screenWidgetAs<eng::ui::TextField>(layout, LAYOUT, "Input_Debug");
    // An empty id reads as 0, so the mob, item and buff buttons prompt until an id is typed; the
    // count starts at a usable 1.
    if (idInput) idInput->setString("");
    if (countInput) countInput->setString("1");
    bind("btn_1", "genMob", &DebugPanel::genMob);
    bind("btn_1_0", "genItem", &DebugPanel::genItem);
    bind("btn_1_1", "addBuff", &DebugPanel::addBuff);
    bind("btn_1_2", "enterLevel", &DebugPanel::enterLevel);
    return true;
}

void DebugPanel::bind(const char* name, const char* title, void (DebugPanel::*handler)(eng::Ref*, int)) {
    auto* button = screenWidgetAs<eng::ui::Button>(layout, LAYOUT, name);
    // A button absent from the layout is skipped, and the others still work.
    if (!button) return;
    button->setTitleText(title);
    bindTouch(button, this, handler);
}

int DebugPanel::getInputNum(int which) const {
    const eng::ui::TextField* field = which == 0 ? idInput : which == 1 ? countInput : nullptr;
    // 0 doubles as "no number": a missing field, an empty text and a which other than 0 or 1 all
    // give it, and callers that need a number reject values below 1.
    if (!field || field->getString().empty()) return 0;
    return to_int(field->getString());
}

void DebugPanel::genMob(eng::Ref*, int phase) {
    // Other phases of the touch are ignored, so one tap spawns one mob.
    if (!GameContext::isTouchEventEnd(phase)) return;
    const int id = getInputNum(0);
    if (id <= 0) {
        toast("Plz input mob id~");
        return;
    }
    if (GameContext::gameScene) debugbattle::spawnMob(*GameContext::gameScene, id);
}

void DebugPanel::actOnBoth(int phase, const char* prompt, void (*act)(GameScene&, int, int)) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    const int first = getInputNum(0), second = getInputNum(1);
    // Both numbers must be at least 1: id 12 with count 0 shows the prompt and act is not called.
    if (first < 1 || second < 1) {
        toast(prompt);
        return;
    }
    // Outside a battle there is no scene to act on, and valid numbers then have no effect.
    if (GameContext::gameScene) act(*GameContext::gameScene, first, second);
}

void DebugPanel::genItem(eng::Ref*, int phase) {
    actOnBoth(phase, "Plz input item id and item num~", debugbattle::giveItem);
}

void DebugPanel::addBuff(eng::Ref*, int phase) {
    actOnBoth(phase, "Plz input buff id and buff level~", debugbattle::giveBuff);
}

void DebugPanel::genPickup(eng::Ref*, int phase) {
    actOnBoth(phase, "Plz input item id and item num~", debugbattle::dropPickup);
}

void DebugPanel::enterLevel(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    eng::RefPtr<DebugPanel> keep(this);  // openDebugPanel(false) below releases the panel
    const int level = getInputNum(0);
    // Free entry for this one request: the story lock is back in force once it has been made.
    const int wasFree = option::dgnFree;
    option::dgnFree = 1;
    GameContext::switchToBattleScene(level, true);
    // Puts back the saved value rather than 0, so free entry that was already on stays on.
    option::dgnFree = wasFree;
    GameContext::openDebugPanel(false);
}

}  // namespace zel
