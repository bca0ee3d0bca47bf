// The result dispatcher's count-up and card-flip view: the run's time, percentage and counts
// roll up to their values, and a draw reveals the card under a tap.
#include <algorithm>

#include "app/ActionCaster.h"
#include "app/GameContext.h"
#include "app/Utils.h"
#include "battle/GameScene.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Event.h"
#include "gui/BattleResultPanel.h"
#include "gui/Button.h"
#include "gui/ScreenLabels.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"

namespace zel {
namespace {

constexpr int LANG_DRAWS_LEFT = 42;
constexpr int LANG_LAST_DRAW = 103;
constexpr int LANG_BACK = 99;
constexpr float MENU_DELAY = 2.f;
constexpr const char* MENU_SHEET = "Menu.plist";
constexpr const char* MENU_SHEET_IMAGE = "Menu.png";

}  // namespace

void BattleResultPanel::startNumberCount() {
    const GameScene* model = GameContext::gameScene;
    // Without a running game the figures come from default-constructed statistics, so the view can
    // still be set up.
    const BattleStatistics stats = model ? model->battleStats : BattleStatistics{};
    const int targets[COUNT_KINDS] = {static_cast<int>(stats.elapsedTime), stats.endHpPercent, stats.maxCombo,
                                      stats.kills};
    // Added per update, in the same order as the targets. A time of 100 at step 6 takes 17
    // updates: 16 reach 96 and the last is cut to 100.
    const int steps[COUNT_KINDS] = {6, 2, 3, 1};
    for (int k = 0; k < COUNT_KINDS; ++k) {
        Counter& c = counters[k];
        c.shown = 0;
        c.target = std::max(0, targets[k]);
        c.step = steps[k];
        // Labels are made on the first count and reused on later ones. The first four rows stand
        // at y 60, 20, -20 and -60.
        if (!c.label) {
            c.label = makeScreenLabel("", 24, 1);
            if (c.label) {
                c.label->setPosition(eng::Vec2(0.f, 60.f - 40.f * static_cast<float>(k)));
                addChild(c.label, 1);
            }
        }
        showCounter(k);
    }
    countingUp = true;
    countExited = false;
    leaveForTheMenu();
}

// Time is formatted as a clock text and the percentage gets its sign; the other counts are shown
// as plain numbers.
void BattleResultPanel::showCounter(int kind) {
    Counter& c = counters[kind];
    if (!c.label) return;
    switch (kind) {
        case COUNT_TIME: c.label->setString(makeTimeStr(c.shown)); break;
        case COUNT_PERCENT: c.label->setString(std::to_string(c.shown) + "%"); break;
        default: c.label->setString(std::to_string(c.shown)); break;
    }
}

void BattleResultPanel::update(float) {
    if (!countingUp) return;
    for (int k = 0; k < COUNT_KINDS; ++k) {
        Counter& c = counters[k];
        if (c.done()) continue;
        // The cap makes a counter land exactly on its target even when the step does not divide
        // it.
        c.shown = std::min(c.shown + c.step, c.target);
        showCounter(k);
    }
    // The last count has arrived once the time did: the view closes, once.
    if (counters[COUNT_TIME].done() && counters[COUNT_SECOND].done() && !countExited) {
        // Both flags change before the callback runs, so an update triggered from inside it
        // returns at once. The local reference keeps the panel alive if the callback removes it.
        countExited = true;
        countingUp = false;
        eng::RefPtr<BattleResultPanel> keep(this);
        if (exitCallback) exitCallback();
    }
}

void BattleResultPanel::reviveHandler() {
    eng::RefPtr<BattleResultPanel> keep(this);
    if (exitCallback) exitCallback();
}

void BattleResultPanel::restartHandler() { leaveForTheMenu(); }

void BattleResultPanel::leaveForTheMenu() {
    eng::RefPtr<BattleResultPanel> keep(this);
    GameContext::switchToMenuScene(-1);
}

// A draw that leaves 2 slides the node to -330, one that leaves 1 to -260, and the last to -295,
// the x at which the back button appears.
float BattleResultPanel::drawSlideX(int drawsLeftAfter) {
    switch (drawsLeftAfter) {
        case 2: return -330.f;
        case 1: return -260.f;
        default: return -295.f;
    }
}

// Spends one draw and does nothing when none is left. The touch may be null; only the slash
// animation is then left out.
void BattleResultPanel::enterLotto(eng::Touch* touch) {
    if (drawsLeft < 1) return;
    Reward reward;
    if (const GameScene* model = GameContext::gameScene) model->lotto(reward, 0);
    --drawsLeft;
    if (touch)
        ActionCaster::instance().castFrameAnimation("slash", this, 6, 0.1f, convertToNodeSpace(touch->getLocation()),
                                                    2, false);
    if (!drawNode) {
        drawNode = eng::Node::create();
        addChild(drawNode, 1);
    }
    // An earlier slide still running would pull against the new one. The target is absolute, so
    // cutting it short does not shift where the node ends up.
    drawNode->stopAllActions();
    drawNode->runAction(eng::MoveTo::create(0.2f, eng::Vec2(drawSlideX(drawsLeft), drawNode->getPositionY())));
    updateLottoLabel();
    // Past this point only the last draw goes on, and backShown keeps the button from being added
    // twice.
    if (drawsLeft > 0 || backShown) return;
    backShown = true;
    // The sheet has to be loaded first, because the sprite and the button below are created from
    // frame names.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(MENU_SHEET, MENU_SHEET_IMAGE);
    if (eng::Sprite* back = eng::Sprite::createWithSpriteFrameName(asset::FRAME_LEVEL_BUTTON_BACK)) {
        back->setPosition(eng::Vec2(-295.f, -80.f));
        addChild(back, -1);
    }
    if (Button* b = Button::create(asset::FRAME_MENU_LEVEL_BTN_LEVEL_UP)) {
        b->setLabel(ResourceManager::instance().getLangData(LANG_BACK), gameFontConfig(22, 1));
        b->setPosition(eng::Vec2(-295.f, -80.f));
        b->setTouchEndListener([this](eng::Touch*, eng::Event*, Button::Key) {
            // Hiding the button stops a second tap from queuing another departure during the
            // two-second wait.
            if (menuButton) menuButton->setVisible(false);  // one tap
            runAction(eng::Sequence::create(eng::DelayTime::create(MENU_DELAY),
                                            eng::CallFunc::create([this] { leaveForTheMenu(); })));
        });
        addChild(b, 0);
        menuButton = b;
    }
}

// Creates the node and label if they do not exist yet, so it does not depend on a draw having come
// first. The label is a child of the node and slides along with it.
void BattleResultPanel::updateLottoLabel() {
    if (!drawNode) {
        drawNode = eng::Node::create();
        addChild(drawNode, 1);
    }
    if (!drawLabel) {
        drawLabel = makeScreenLabel("", 22, 1);
        if (!drawLabel) return;
        drawNode->addChild(drawLabel);
    }
    const ResourceManager& rm = ResourceManager::instance();
    if (drawsLeft > 0) {
        std::string text = rm.getLangData(LANG_DRAWS_LEFT);
        strreplace(text, "|0|", std::to_string(drawsLeft));
        drawLabel->setString(text);
        return;
    }
    drawLabel->setString(rm.getLangData(LANG_LAST_DRAW));
    // The closing text starts at four times its size and shrinks to normal in 0.3 s, fastest at
    // the beginning.
    drawLabel->setScale(4.f);
    drawLabel->runAction(eng::EaseExponentialOut::create(eng::ScaleTo::create(0.3f, 1.f)));
}

}  // namespace zel
