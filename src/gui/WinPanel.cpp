/*
 * Shows the result of a won battle, pays its rewards and leads on to the card draw. init loads the
 * layout, works out the stars, pays, and fills a plain row of at most five items. The star
 * timeline then flies the stars in, opens the panel to taps and rebuilds the row in full with
 * touchable cells. A tap or the continue button hands over to the card draw, and handedOver is
 * shared by both so that only one of them does it. The figures come from the statistics of the
 * current GameScene.
 */
#include "gui/WinPanel.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "app/Utils.h"
#include "battle/GameScene.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/media/Label.h"
#include "engine/media/NodeGrid.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "gui/LottoPanel.h"
#include "gui/NodeTouches.h"
#include "gui/ResultDrops.h"
#include "gui/ResultLevel.h"
#include "gui/ScreenLabels.h"
#include "gui/WidgetTable.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "info/LevelRecord.h"
#include "items/Item.h"
#include "objects/Player.h"
#include "progress/LottoManager.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"

namespace zel {
namespace {

constexpr int ITEM_21002 = 21002;
constexpr int ITEM_POTION = 20001;
constexpr int LANG_TIME = 235, LANG_HP = 236;
const eng::Color4B kWhite(255, 255, 255, 255);

// Refers to the live statistics, so loot added by payFirstClear shows up in later calls. Without a
// battle scene it gives one shared default record, which spares the callers a null test.
const BattleStatistics& stats() {
    static const BattleStatistics none;
    return GameContext::gameScene ? GameContext::gameScene->battleStats : none;
}

// Sets the number near the cell's right edge: on a cell 50 wide it sits at x 40.
eng::Label* countText(int count, const eng::Node* icon) {
    eng::Label* n = makeScreenLabel(std::to_string(count), 15, 0);
    if (n && icon) n->setPosition(eng::Vec2(icon->getContentSize().width - 10, 17));
    return n;
}

}  // namespace

// The sheet is loaded at construction, so its frames are cached before init creates sprites by
// frame name.
WinPanel::WinPanel() { eng::SpriteFrameCache::instance().addSpriteFramesWithFile(SHEET); }

// More than a query: when it finds the level's record still marked firstEnter, it also hands a new
// record with the same grade, combo and time to setCharLevelRecord. A missing document, list or
// matching record gives false and writes nothing.
bool WinPanel::isFirstEnter(int levelId) {
    DataCenter& dc = DataCenter::instance();
    const auto* doc = dc.getCacheDoc(DataCenter::G_LEVELRECORD);
    if (!doc || !doc->IsObject()) return false;
    const auto* records = eng::json::arrayMember(*doc, "records");
    if (!records) return false;
    for (const auto& r : records->GetArray()) {
        if (!r.IsObject() || eng::json::getInt(r, "id", -1) != levelId || !eng::json::getBool(r, "firstEnter")) continue;
        LevelRecord record;
        record.id = levelId;
        record.grade = eng::json::getInt(r, "grade", 0);
        record.maxCombo = eng::json::getInt(r, "maxCombo", 0);
        record.time = eng::json::getFloat(r, "time", 0);
        dc.setCharLevelRecord(record);
        return true;
    }
    return false;
}

// Tries every reward on its own, so one that does not fit does not hold back the next. The
// bag-full message comes once however many were lost, and the result lists only what went into the
// bag.
std::vector<Reward> WinPanel::addItem(const std::vector<Reward>& rewards) {
    std::vector<Reward> received;
    bool lost = false;
    for (const Reward& r : rewards) {
        if (addToBag(r.itemId, r.count))
            received.push_back(r);
        else
            lost = true;
    }
    if (lost) castBagFull();
    return received;
}

bool WinPanel::init() {
    if (!eng::Node::init()) return false;
    Audio::playEffect(sound::BATTLE_WON);
    grid = eng::NodeGrid::create();
    addChild(grid);
    rootWidget = vorc::getLayoutCfg(LAYOUT);
    if (!rootWidget) return false;
    grid->setTarget(rootWidget);
    propsGroup = screenWidget(rootWidget, LAYOUT, "GrpProps");
    dropList = screenWidgetAs<eng::ui::ScrollView>(rootWidget, LAYOUT, "RGrpList");
    if (dropList) dropList->getInnerContainer()->removeAllChildren();
    if (auto* tip = screenWidget(rootWidget, LAYOUT, "GrpLottoTip")) tip->setVisible(false);
    initStar();
    // Has to come before the row is filled: a first clear appends its rewards to lootItemIds,
    // which fillDropRow reads.
    payRewards();
    if (dropList) fillDropRow(dropList->getInnerContainer(), false, false);
    enableOutlines();
    return true;
}

// Works out gold and experience, writes the labels, then pays. With 100 gold in the table and
// double money, 200 is paid; if 30 was gained during the battle, the label reads 230 while
// addMoney still gets 200.
void WinPanel::payRewards() {
    GameScene* model = GameContext::gameScene;
    const SceneData* scene = currentLastScene();
    const int grade = model ? model->grade : 0;
    int gold = scene ? scene->gold : 0;
    if (GameContext::isDoubleMoney) gold *= 2;
    // The cast drops the fraction: 55 experience at a factor of 1.5 gives 82.
    const int exp = static_cast<int>((scene ? scene->exp : 0) * expFactor(grade));
    goldPaid = gold;
    expPaid = exp;
    auto set = [this](const char* name, const std::string& s) {
        if (auto* t = screenWidgetAs<eng::ui::Text>(rootWidget, LAYOUT, name)) t->setString(s);
    };
    set("TxtTimeNum", makeTimeStr(static_cast<int>(stats().elapsedTime)));
    set("TxtGoldNum", std::to_string(gold + stats().goldGained));
    set("TxtExpNum", std::to_string(exp));
    // One payment per battle, whatever builds a second panel.
    if (model && model->battleStats.rewardsPaid) return;
    // Set before the first payment. The labels are already filled by then, so a second panel of
    // the same battle still shows its amounts but pays nothing.
    if (model) model->battleStats.rewardsPaid = true;
    if (GameContext::charInfo) GameContext::charInfo->addExp(exp);
    if (GameContext::globalInfo) GameContext::globalInfo->addMoney(gold, 1007);
    payFirstClear(scene, model);
    // The win is accounted: its progress, record, gold and loot are kept from here on, whatever
    // ends the game before the card draw's exit.
    DataCenter::updateData();
    DataCenter::instance().flush(false);
}

void WinPanel::payFirstClear(const SceneData* scene, GameScene* model) {
    // isFirstEnter stands before the lotto test because it also writes the record: a level without
    // a first-clear draw gets its record written too. Swapping the two would skip that.
    if (!scene || !isFirstEnter(scene->level) || scene->lottoId <= FIRST_CLEAR_MIN_LOTTO) return;
    std::vector<Reward> rewards;
    LottoManager::lotto(scene->lottoId, rewards, LottoManager::DRAW);
    firstClearRewards = addItem(rewards);
    if (!model) return;
    // Only rewards that reached the bag join the battle's loot, so the drop row and its tooltips
    // treat them like any other drop.
    for (const Reward& r : firstClearRewards) {
        model->battleStats.lootItemIds.push_back(r.itemId);
        ++model->battleStats.lootCount;
    }
}

// Judges the time and health goals, sets the star images and goal texts, and queues the timeline
// that later opens the panel to taps. Without a level description both goals count as missed.
void WinPanel::initStar() {
    const LevelDescData* desc = currentLevelDesc();
    const BattleStatistics& s = stats();
    bool timeMet = false, hpMet = false;
    if (desc) {
        timeMet = s.elapsedTime <= static_cast<float>(desc->finishTime);
        const Player* hero = GameContext::gameScene ? GameContext::gameScene->heroUnit() : nullptr;
        // A hero still present is measured directly: with 1000 maximum health and a remainBlood of
        // 50, 500 is enough. Otherwise the percentage stored at the end of the battle is compared.
        hpMet = hero ? hero->hp >= hero->maxHp() * desc->remainBlood / 100 : s.endHpPercent >= desc->remainBlood;
    }
    stars = starsFor(timeMet, hpMet);
    for (int k = 1; k <= 3; ++k)
        if (auto* img = screenWidget(rootWidget, LAYOUT, ("ImgStar" + std::to_string(k)).c_str()))
            img->setVisible(k <= stars);
    auto* first = screenWidgetAs<eng::ui::Text>(rootWidget, LAYOUT, "Txt2");
    auto* second = screenWidgetAs<eng::ui::Text>(rootWidget, LAYOUT, "Txt1");
    auto& rm = ResourceManager::instance();
    // A goal that was met goes on the upper line. If only health was met, the upper line gets text
    // 236 in white and the lower one text 235 in the layout's own colour; in all other cases time
    // comes first.
    const bool hpFirst = hpMet && !timeMet;
    if (first) {
        first->setString(rm.getLangData(hpFirst ? LANG_HP : LANG_TIME));
        if (timeMet || hpMet) first->setTextColor(kWhite);
    }
    if (second) {
        second->setString(rm.getLangData(hpFirst ? LANG_TIME : LANG_HP));
        if (timeMet && hpMet) second->setTextColor(kWhite);
    }
    if (auto* tip = screenWidget(rootWidget, LAYOUT, "TxtTip")) tip->runAction(blinkForever());
    eng::ui::Widget* group = screenWidget(rootWidget, LAYOUT, "GrpStars");
    // The timeline runs on this group, so without it nothing would ever set tapEnabled and the
    // player could not leave by a tap.
    if (!group) {
        tapEnabled = true;
        return;
    }
    // With three stars the flights start after zero, one and two pauses, taps are accepted after
    // the third, and the full row follows 0.05 s later. With no stars a single pause remains
    // before taps.
    std::vector<eng::FiniteTimeAction*> steps;
    for (int k = 1; k <= stars; ++k) {
        if (k > 1) steps.push_back(eng::DelayTime::create(STAR_PAUSE));
        steps.push_back(eng::CallFunc::create([this, k] { starFlight(k); }));
    }
    steps.push_back(eng::DelayTime::create(STAR_PAUSE));
    steps.push_back(eng::CallFunc::create([this] { tapEnabled = true; }));
    steps.push_back(eng::DelayTime::create(0.05f));
    steps.push_back(eng::CallFunc::create([this] { addEqu(); }));
    group->runAction(eng::Sequence::create(steps));
}

// Expects star from 1 to 3, as it indexes the flight table with star - 1. The flight takes 0.3 s
// to the first point and 0.07 s to the second, then the flying sprite gives way to the layout's
// ImgTopStar.
void WinPanel::starFlight(int star) {
    // Each flies over GrpStars to its star's x (90, 170, 250: centred on the 340-wide group).
    struct Flight { eng::Vec2 start; float scale; eng::Vec2 first; float firstScale; eng::Vec2 second; float secondScale; };
    static const Flight flights[3] = {
        {{-26, 40}, 2.1f, {-6, 20}, 1.8f, {90, -35}, 0.7f},
        {{170, 50}, 3.f, {170, 28}, 2.1f, {170, -33}, 1.f},
        {{367, 40}, 2.1f, {347, 20}, 1.8f, {251, -35}, 0.7f},
    };
    eng::ui::Widget* group = screenWidget(rootWidget, LAYOUT, "GrpStars");
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(asset::FRAME_WIN_STAR);
    const Flight& f = flights[star - 1];
    const std::string top = "ImgTopStar" + std::to_string(star);
    // Holds its own copy of the name, since it runs after this function has returned. It also
    // serves the case without a group or sprite, where the star appears at once.
    auto land = [this, top] {
        if (grid) grid->runAction(eng::Shake3D::create(0.1f, eng::Size(1, 1), 5, false));
        if (auto* img = screenWidget(rootWidget, LAYOUT, top.c_str())) img->setVisible(true);
    };
    if (!group || !sprite) {
        land();
        return;
    }
    sprite->setPosition(f.start);
    sprite->setScale(f.scale);
    group->addChild(sprite);
    sprite->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.3f, f.first), eng::ScaleTo::create(0.3f, f.firstScale)),
        eng::Spawn::create(eng::MoveTo::create(0.07f, f.second), eng::ScaleTo::create(0.07f, f.secondScale)),
        eng::CallFunc::create(land), eng::RemoveSelf::create()));
}

// Adds the cells for drops and picked-up materials to inner without clearing it. With all false
// the row stops at five cells; with touchable true each cell opens a tooltip.
void WinPanel::fillDropRow(eng::Node* inner, bool all, bool touchable) {
    const BattleStatistics& s = stats();
    const auto& drops = s.lootItemIds;
    const int n = static_cast<int>(drops.size());
    // One slot per drop and per picked-up material, whichever of the two was picked up.
    const int slots = n + (s.item21002Picked > 0) + (s.potionsPicked > 0);
    // Seven drops plus some potions give a width of eight steps for the full row and seven for the
    // short one.
    if (dropList) dropList->setInnerContainerSize(eng::Size(SLOT_STEP * (all ? slots : n), 75));
    // Five empty places are laid out first, whatever was dropped; the cells go over them at z
    // 1000.
    for (int k = 0; k < 5; ++k)
        if (eng::Sprite* empty = eng::Sprite::createWithSpriteFrameName(asset::FRAME_WIN_BANNER)) {
            empty->setAnchorPoint(eng::Vec2(0, 0));
            empty->setPosition(eng::Vec2(SLOT_STEP * k, 5));
            inner->addChild(empty);
        }
    if (n == 0 && s.item21002Picked < 1 && s.potionsPicked < 1) return;
    const int shown = all ? n : std::min(n, 5);
    // The tag means two things: for a drop it is the index into lootItemIds, for a material the
    // item id itself. equip picks the handler that reads it the right way, so the two must change
    // together.
    auto cell = [&](int itemId, float x, float y, int tag, bool equip) {
        auto* slot = eng::ui::Layout::create();
        eng::Sprite* back = Item::getBack(itemId);
        eng::Sprite* icon = Item::getIcon(itemId);
        const eng::Size size = back ? back->getContentSize() * 0.79f : eng::Size(50, 50);
        slot->setContentSize(size);
        for (eng::Sprite* sp : {back, icon})
            if (sp) {
                sp->setScale(0.79f);
                slot->addChild(sp);
            }
        if (eng::Node* fx = makeRarityEffect(itemId, 0.92f)) {
            fx->setPosition(eng::Vec2(30, 30));
            slot->addChild(fx);
        }
        slot->setPosition(eng::Vec2(x, y));
        slot->setTag(tag);
        if (touchable) {
            slot->setTouchEnabled(true);
            slot->addTouchEventListener([this, equip](eng::Ref* sender, int phase) {
                equip ? touchEquLottoHandler(sender, phase) : touchItemLottoHandler(sender, phase);
            });
        }
        inner->addChild(slot, 1000);
        return slot;
    };
    for (int i = 0; i < shown; ++i) cell(drops[i], SLOT_STEP * i + 2, all ? 11 : 9, i, true);
    int next = shown;
    // Materials follow the drops and carry a count. In the short row, four drops leave one place:
    // if both kinds were picked up, 21002 takes it and the potions wait for the full row.
    for (const auto& [id, count] : {std::pair{ITEM_21002, s.item21002Picked}, std::pair{ITEM_POTION, s.potionsPicked}}) {
        if (count < 1 || (!all && next >= 5)) continue;
        eng::Node* slot = cell(id, SLOT_STEP * next + 2, 9, id, false);
        if (eng::Label* t = countText(count, slot)) slot->addChild(t, 1);
        ++next;
    }
}

void WinPanel::addEqu() {
    if (!dropList) return;
    // fillDropRow only adds, so the short row has to go first or its cells would lie under the new
    // ones.
    dropList->getInnerContainer()->removeAllChildren();
    dropList->setDirection(eng::ui::ScrollView::Direction::Horizontal);
    dropList->setBounceEnabled(false);
    fillDropRow(dropList->getInnerContainer(), true, true);
}

void WinPanel::enableOutlines() {
    for (const char* name : {"TxtTip", "Txt2", "Txt1", "Txt4", "TxtGold", "TxtGoldNum", "TxtExpNum"})
        outlineBlack(screenWidget(rootWidget, LAYOUT, name));
}

void WinPanel::showTip(eng::Node* slot, int itemId) { showDropTip(rootWidget, LAYOUT, "GrpCenter", slot, itemId); }

void WinPanel::touchEquLottoHandler(eng::Ref* sender, int phase) {
    auto* slot = dynamic_cast<eng::Node*>(sender);
    if (!GameContext::isTouchEventEnd(phase) || !slot) return;
    // The drop is looked up at the time of the tap, and a tag outside the current list shows
    // nothing.
    const auto& drops = stats().lootItemIds;
    const int i = slot->getTag();
    if (i >= 0 && static_cast<size_t>(i) < drops.size()) showTip(slot, drops[i]);
}

void WinPanel::touchItemLottoHandler(eng::Ref* sender, int phase) {
    auto* slot = dynamic_cast<eng::Node*>(sender);
    if (GameContext::isTouchEventEnd(phase) && slot) showTip(slot, slot->getTag());
}

// The listener lives only while the panel is on stage; onExit releases it before the base class
// leaves.
void WinPanel::onEnter() {
    eng::Node::onEnter();
    touchListener = forwardTouches(this, TouchClaim::Share,
                                   {.began = &WinPanel::onTouchBegan, .ended = &WinPanel::onTouchEnded});
}

void WinPanel::onExit() {
    touchListener.reset();
    eng::Node::onExit();
}

// Ignored until the star timeline has set tapEnabled, and again after either way out has been
// taken.
void WinPanel::onTouchEnded(eng::Touch*, eng::Event*) {
    if (!tapEnabled || handedOver) return;
    tapEnabled = false;
    showLotto();
}

// Fades to black, swaps this panel for the card draw behind it, then clears. The flash belongs to
// the scene rather than to the panel, because it has 0.2 s left to run when the panel is removed.
void WinPanel::showLotto() {
    if (handedOver) return;
    handedOver = true;
    eng::Scene* running = eng::Director::instance().getRunningScene();
    if (!running) return;
    auto* flash = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255));
    flash->setOpacity(0);
    running->addChild(flash, 21);
    flash->runAction(eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(0.2f), eng::RemoveSelf::create()));
    eng::RefPtr<eng::Scene> scene(running);
    // The swap falls at 0.5 s, when the flash has just turned fully black. The card draw goes in
    // at 20, below the flash at 21, so it is revealed as the black fades. The callback holds the
    // scene until then.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([this, scene] {
        // Removing the panel may drop its last reference while its own action is still running.
        eng::RefPtr<WinPanel> keep(this);
        removeFromParent();
        if (LottoPanel* lotto = LottoPanel::create()) scene->addChild(lotto, 20);
    })));
}

void WinPanel::showBtn() {
    if (restartBtn) restartBtn->setVisible(true);
    if (continueBtn) continueBtn->setVisible(true);
}

void WinPanel::restartBtnHandle(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || !restarting.take()) return;
    // The scene change may release the panel in the middle of its own handler.
    eng::RefPtr<WinPanel> keep(this);
    GameContext::switchToBattleScene(currentLevelId(), true);
}

// The direct way to the card draw, with no flash. It is refused once a tap has started the
// hand-over, and the panel is held until the handler ends because it removes itself here.
void WinPanel::continueBtnHandle(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || handedOver || !continuing.take()) return;
    handedOver = true;  // no second card draw through the tap hand-over either
    eng::RefPtr<WinPanel> keep(this);
    if (eng::Scene* running = eng::Director::instance().getRunningScene())
        if (LottoPanel* lotto = LottoPanel::create()) running->addChild(lotto, 1000);
    removeFromParent();
}

}  // namespace zel
