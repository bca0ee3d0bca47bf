/*
 * Shows the result of an endless battle: score and wave counted up from frame to frame, the stored
 * bests, and a scrolling row of loot. Initialisation reads the old bests, draws them, stores any
 * new ones and then builds the row. The row's slots carry tags that the tip handlers read back to
 * find the item. The start and back buttons share one guard, so the first accepted tap decides
 * where the player goes.
 */
#include "gui/BattleAccountPanel.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/core/Value.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "gui/ResultDrops.h"
#include "gui/ResultLevel.h"
#include "gui/ScreenLabels.h"
#include "gui/WidgetTable.h"
#include "items/Item.h"
#include "resource/CodeAssets.h"

namespace zel {
namespace {

constexpr int ITEM_21002 = 21002;
constexpr int ITEM_POTION = 20001;
constexpr int ACTION_BLINK = 0x5b1;

// Makes a label from a strip of 16 by 19 glyphs that begins at '0', so the text should hold digits
// only. Can return null, which callers must check.
eng::Label* digits(const std::string& text) {
    eng::Label* l = eng::Label::createWithCharMap("Number/arenaNum.png", 16, 19, '0');
    if (!l) return nullptr;
    l->setString(text);
    l->setAnchorPoint(eng::Vec2(0, 0.5f));
    return l;
}

// An item cell sized to its back image, with the icon on it.
eng::ui::Widget* itemCell(int itemId) {
    auto* cell = eng::ui::Layout::create();
    eng::Sprite* back = Item::getBack(itemId);
    eng::Sprite* icon = Item::getIcon(itemId);
    if (back) {
        cell->setContentSize(back->getContentSize());
        cell->addChild(back);
    } else {
        // Without a back image the cell still needs a size, since the count label is placed by the
        // cell's width.
        cell->setContentSize(eng::Size(60, 60));
    }
    if (icon) cell->addChild(icon, 1);
    return cell;
}

}  // namespace

// A function-local static behind a reference: the count outlives the panel, and update goes on
// from whatever value it holds.
int& BattleAccountPanel::sharedScore() {
    static int score = 0;
    return score;
}

int& BattleAccountPanel::sharedWave() {
    static int wave = 0;
    return wave;
}

bool BattleAccountPanel::init() {
    if (!eng::Node::init()) return false;
    rootWidget = vorc::getLayoutCfg(LAYOUT);
    if (!rootWidget) return false;
    addChild(rootWidget, 0);
    targetScore = endlessResult().score;
    targetWave = endlessResult().wave;
    DataCenter& dc = DataCenter::instance();
    // A missing document or member counts as a best of 0, so any positive result is then a record.
    int bestScore = 0, bestWave = 0;
    if (const auto* doc = dc.getCacheDoc(DataCenter::G_BASE); doc && doc->IsObject()) {
        bestScore = eng::json::getInt(*doc, "HighScore", 0);
        bestWave = eng::json::getInt(*doc, "HighWaveNum", 0);
    }
    if (eng::ui::Widget* top = screenWidget(rootWidget, LAYOUT, "GrpMidTop")) {
        auto place = [&](const char* anchor, float dx, const std::string& text) -> eng::Label* {
            eng::Label* l = digits(text);
            if (!l) return nullptr;
            if (auto* a = screenWidget(rootWidget, LAYOUT, anchor)) l->setPosition(a->getPosition() + eng::Vec2(dx, 0));
            top->addChild(l);
            return l;
        };
        waveLabel = place("TxtThisWave", 30, "0");
        scoreLabel = place("TxtThisScore", 30, "0");
        // These show the bests read above, before a new record is stored: with a best of 500 and a
        // score of 700 the label reads 500.
        place("TxtHighWave", 42, std::to_string(bestWave));
        place("TxtHighScore", 42, std::to_string(bestScore));
    }
    // Both comparisons are strict, so equalling a best neither stores it again nor shows the mark.
    const bool newScore = bestScore < targetScore, newWave = bestWave < targetWave;
    if (newScore) dc.setGlobalBase("HighScore", eng::Value(targetScore));
    if (newWave) dc.setGlobalBase("HighWaveNum", eng::Value(targetWave));
    // The numbering is crossed: ImgNew2 belongs to the score and ImgNew1 to the wave.
    if (auto* w = screenWidget(rootWidget, LAYOUT, "ImgNew2")) w->setVisible(newScore);
    if (auto* w = screenWidget(rootWidget, LAYOUT, "ImgNew1")) w->setVisible(newWave);
    if (auto* b = screenWidget(rootWidget, LAYOUT, "BtnStart"))
        b->addTouchEventListener([this](eng::Ref* s, int phase) { startHandler(s, phase); });
    if (auto* b = screenWidget(rootWidget, LAYOUT, "BtnBack"))
        b->addTouchEventListener([this](eng::Ref* s, int phase) { backHandler(s, phase); });
    if (auto* tip = screenWidget(rootWidget, LAYOUT, "GrpLottoTip")) tip->setVisible(false);
    scheduleUpdate();
    // Must come before updateScorll, which needs the view, the arrows and the inner size set here.
    initReward();
    updateScorll();
    return true;
}

void BattleAccountPanel::update(float) {
    if (countDone) return;
    int& score = sharedScore();
    int& wave = sharedWave();
    // Each counter is capped at its own target, so both end exactly on it and the equality test
    // below is met. With a target wave of 3 the wave runs 1, 2, 3 and then waits for the score.
    score = score + SCORE_STEP > targetScore ? targetScore : score + SCORE_STEP;
    wave = wave + 1 > targetWave ? targetWave : wave + 1;
    if (scoreLabel) scoreLabel->setString(std::to_string(score));
    if (waveLabel) waveLabel->setString(std::to_string(wave));
    if (score == targetScore && wave == targetWave) countDone = true;
}

void BattleAccountPanel::initReward() {
    rewardView = screenWidgetAs<eng::ui::ScrollView>(rootWidget, LAYOUT, "RGrpReward");
    leftArrow = screenWidget(rootWidget, LAYOUT, "ImgLeft");
    rightArrow = screenWidget(rootWidget, LAYOUT, "ImgRight");
    if (leftArrow) leftArrow->setVisible(false);
    if (rightArrow) rightArrow->setVisible(false);
    const GameScene* model = GameContext::gameScene;
    // Without a battle model the statistics are empty, and the row shows placeholders alone.
    const BattleStatistics stats = model ? model->battleStats : BattleStatistics{};
    if (auto* t = screenWidgetAs<eng::ui::Text>(rootWidget, LAYOUT, "TxtGold")) t->setString(std::to_string(stats.goldGained));
    if (!rewardView) return;
    eng::Node* inner = rewardView->getInnerContainer();
    float x = 0;
    // Places one slot at the running x and moves x on. The meaning of the tag depends on the kind:
    // an index into lootItemIds for equipment, the item id itself for the others. The flag
    // captured by the listener picks the handler that reads it the right way.
    auto addSlot = [&](eng::ui::Widget* slot, int tag, bool equip) {
        slot->setScale(0.8f);
        slot->setPosition(eng::Vec2(x, 0));
        slot->setTouchEnabled(true);
        slot->setTag(tag);
        slot->addTouchEventListener([this, equip](eng::Ref* s, int phase) {
            equip ? showEquTipsHandler(s, phase) : showMaterTipsHandler(s, phase);
        });
        inner->addChild(slot, 1000);
        x += SLOT_STEP;
        ++slotCount;
    };
    for (size_t i = 0; i < stats.lootItemIds.size(); ++i) {
        const int id = stats.lootItemIds[i];
        eng::ui::Widget* cell = itemCell(id);
        if (eng::Node* fx = makeRarityEffect(id, 1.15f)) {
            fx->setPosition(eng::Vec2(38, 38));
            cell->addChild(fx, 2);
        }
        addSlot(cell, static_cast<int>(i), true);
    }
    for (const auto& [id, count] : {std::pair{ITEM_21002, stats.item21002Picked}, std::pair{ITEM_POTION, stats.potionsPicked}}) {
        if (count <= 0) continue;
        eng::ui::Widget* cell = itemCell(id);
        // A single item gets no number; from two on, the count sits in the cell's lower right
        // corner.
        if (count > 1)
            if (eng::Label* n = makeScreenLabel(std::to_string(count), 20, 0)) {
                n->setAnchorPoint(eng::Vec2(1, 0));
                n->setPosition(eng::Vec2(cell->getContentSize().width, 0));
                cell->addChild(n, 3);
            }
        addSlot(cell, id, false);
    }
    // Fills the rest of a short row with empty frames. They do not raise slotCount, so the scroll
    // width below covers real slots only: three items give 3 x SLOT_STEP.
    for (int k = slotCount; k < MIN_SLOTS; ++k) {
        if (eng::Sprite* empty = eng::Sprite::createWithSpriteFrameName(asset::FRAME_WIN_BANNER)) {
            empty->setAnchorPoint(eng::Vec2(0, 0));
            empty->setPosition(eng::Vec2(SLOT_STEP * k, -4));
            inner->addChild(empty);
        }
    }
    rewardView->setInnerContainerSize(eng::Size(SLOT_STEP * slotCount, 66));
    rewardView->addTouchEventListener([this](eng::Ref* s, int phase) { scrollHandler(s, phase); });
}

void BattleAccountPanel::scrollHandler(eng::Ref*, int phase) {
    if (GameContext::isTouchEventEnd(phase) && slotCount != MIN_SLOTS) updateScorll();
}

void BattleAccountPanel::updateScorll() {
    if (!rewardView) return;
    const float x = rewardView->getInnerContainerPosition().x;
    // The inner container's x runs from 0 at the start down to minX at the far end. A view of 400
    // over a content of 600 gives minX = -200: at 0 only the right arrow shows, at -50 both, at
    // -200 only the left.
    const float minX = rewardView->getContentSize().width - rewardView->getInnerContainerSize().width;
    auto blink = [](eng::ui::Widget* arrow, bool on) {
        if (!arrow) return;
        // Nothing to do when the arrow is already in the wanted state, which keeps a running blink
        // from starting over. A visible arrow without the action still goes on to get one.
        if (on == arrow->isVisible() && (!on || arrow->getActionByTag(ACTION_BLINK))) return;
        arrow->stopActionByTag(ACTION_BLINK);
        arrow->setVisible(on);
        if (!on) return;
        eng::Action* a = blinkForever(1.f, 1);
        // The tag is how the checks above find and stop this action on later calls.
        a->setTag(ACTION_BLINK);
        arrow->runAction(a);
    };
    blink(leftArrow, x < 0);
    blink(rightArrow, x > minX);
}

void BattleAccountPanel::showTip(eng::Node* slot, int itemId) { showDropTip(rootWidget, LAYOUT, "GrpMidBottom", slot, itemId); }

void BattleAccountPanel::showEquTipsHandler(eng::Ref* sender, int phase) {
    auto* slot = dynamic_cast<eng::Node*>(sender);
    const GameScene* model = GameContext::gameScene;
    if (!GameContext::isTouchEventEnd(phase) || !slot || !model) return;
    const auto& ids = model->battleStats.lootItemIds;
    const int index = slot->getTag();
    // The list is read afresh from the model at tap time, so the tag is checked against its
    // present size. The slot shows the right item as long as the order of lootItemIds has not
    // changed since the row was built.
    if (index >= 0 && static_cast<size_t>(index) < ids.size()) showTip(slot, ids[index]);
}

void BattleAccountPanel::showMaterTipsHandler(eng::Ref* sender, int phase) {
    auto* slot = dynamic_cast<eng::Node*>(sender);
    // Here the tag is the item id, so the tip needs no battle model.
    if (GameContext::isTouchEventEnd(phase) && slot) showTip(slot, slot->getTag());
}

void BattleAccountPanel::startHandler(eng::Ref*, int phase) {
    // The guard is taken last: a touch still in progress, or a battle that cannot be created, does
    // not use it up, and the back button keeps working.
    if (!GameContext::isTouchEventEnd(phase) || !BattleScene::canCreate(ENDLESS_LEVEL) || !leaving.take()) return;
    eng::RefPtr<BattleAccountPanel> keep(this);
    Audio::playEffect(sound::BTN_CLICK);
    GameContext::switchToBattleScene(ENDLESS_LEVEL, true);
}

void BattleAccountPanel::backHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || !leaving.take()) return;
    // Holds the panel until the handler returns, as the scene switch may release it.
    eng::RefPtr<BattleAccountPanel> keep(this);
    Audio::playEffect(sound::BTN_CLICK);
    GameContext::switchToMenuScene(-1);
}

}  // namespace zel
