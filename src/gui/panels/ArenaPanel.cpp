/*
 * Shows the arena ladder from the saved arena record and the arena table, and turns a selected row
 * into a battle. Selecting a row stores its rank here and in ArenaManager; the start button then
 * checks attempts, selection and level access, in that order, before it switches scenes. Battle
 * and shop results come in as events, whose handlers write the new rank or attempts to the record,
 * flush it and redraw. isStarting blocks the opponent rows and the three main buttons from the
 * start of a battle until the next onEnter.
 */
#include "gui/panels/ArenaPanel.h"

#include <algorithm>
#include <set>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "app/Utils.h"
#include "app/VisibleRect.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "gui/PayCheckPanel.h"
#include "gui/WidgetTable.h"
#include "gui/WidgetTouch.h"
#include "gui/panels/HeroSpriter.h"
#include "gui/panels/LobbyDisplay.h"
#include "gui/panels/SlidingList.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "progress/ArenaManager.h"
#include "resource/MetaData.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"

namespace zel {

namespace {

void setText(eng::Node* root, const char* file, const char* name, const std::string& value) {
    if (auto* t = root ? screenWidgetAs<eng::ui::Text>(root, file, name) : nullptr) t->setString(value);
}

// Takes the last key as the largest, which relies on the table being ordered by id; an empty table
// gives 0.
int largestArenaId() {
    const auto& table = ResourceManager::instance().arenaTable();
    return table.empty() ? 0 : table.rbegin()->first;
}

eng::Scene* runningScene() { return eng::Director::instance().getRunningScene(); }

}  // namespace

// A missing or non-object record reads as 0, so the attempts then count as used up and
// flushFormerTenList clamps the rank to 1.
int ArenaPanel::arenaValue(const char* member) {
    const DataCenter::Document* doc = DataCenter::instance().getCacheDoc(DataCenter::G_ARENA);
    return doc && doc->IsObject() ? eng::json::getInt(*doc, member) : 0;
}

ArenaPanel::~ArenaPanel() = default;

eng::ui::Widget* ArenaPanel::widget(const char* name) const {
    return rootLayout ? screenWidget(rootLayout, LAYOUT, name) : nullptr;
}

bool ArenaPanel::init() {
    if (!BasePanel::init()) return false;
    rootLayout = vorc::getLayoutCfg(LAYOUT);
    if (!rootLayout) return true;  // the panel base alone; the loader wrote the error line
    addChild(rootLayout);
    // Puts the layout 400 left of the middle of the visible area: at a width of 960 its x is 80.
    rootLayout->setPositionX(VisibleRect::getVisibleRect().size.width * 0.5f - 400);
    spriteGroup = widget("GrpSprite");
    rankView = dynamic_cast<eng::ui::ScrollView*>(widget("RGrpView"));
    centerGroup = widget("GrpCenter");
    rankListGroup = widget("GrpRankList");
    topTenView = rankListGroup ? dynamic_cast<eng::ui::ScrollView*>(screenWidget(rankListGroup, LAYOUT, "RGrpRankView"))
                               : nullptr;
    powerGroup = widget("GrpPower");
    if (rankListGroup) rankListGroup->setVisible(false);
    topTen.bind(centerGroup, rankListGroup);

    Audio::playEffect(sound::OPEN_PANEL_WITH_SLIDE);
    if (eng::ui::Widget* chall = centerGroup ? screenWidget(centerGroup, LAYOUT, "GrpChall") : nullptr) {
        // The target is read before the group jumps to x 1300, so the slide ends where the layout
        // had placed it.
        const eng::Vec2 p = chall->getPosition();
        chall->setPositionX(1300);
        chall->runAction(eng::MoveTo::create(0.4f, p));
    }
    if (eng::ui::Widget* light = widget("ImgLight"))
        light->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(2.0f, 88), eng::FadeTo::create(2.0f, 198))));
    if (centerGroup) {
        if (eng::ParticleSystem* particles = eng::ParticleSystem::create(modes::HERO_PARTICLE)) {
            particles->setPosition(206, 143);
            centerGroup->addChild(particles, 3);
        }
    }
    addHeroAnimation();
    initAttempts();
    initPanel();
    updatePropShow();
    updateListView();
    enableOutLines();
    listeners.listen(event::ARENA_CHALLENGE_WIN, [this] { getWin(); });
    listeners.listen(event::ARENA_CHALLENGE_FAILED, [this] { getFailed(); });
    listeners.listen(event::SHOP_PKCOUNT, [this] { pkcountSuccess(); });
    return true;
}

// Clears isStarting whenever the panel enters the stage, so the buttons work again after a battle.
void ArenaPanel::onEnter() {
    BasePanel::onEnter();
    updateMoney();
    isStarting = false;
}

void ArenaPanel::addHeroAnimation() {
    heroSpriter = modes::heroPreview();
    modes::replaceContent(spriteGroup, heroSpriter);
}

void ArenaPanel::initAttempts() {
    DataCenter::instance().setGlobalArena("time", getLocalTime());
    DataCenter::instance().flush(false);
}

void ArenaPanel::initPanel() {
    auto bind = [this](const char* name, void (ArenaPanel::*handler)(eng::Ref*, int)) {
        bindTouch(widget(name), this, handler);
    };
    bind("BtnTopTen", &ArenaPanel::onTouchRankListBtn);
    bind("BtnPurchase", &ArenaPanel::onTouchBuyChance);
    bind("BtnChallenge", &ArenaPanel::onTouchStartBattle);
    if (auto* top = dynamic_cast<eng::ui::Button*>(widget("BtnTopTen"))) {
        top->setTitleColor(eng::Color3B(235, 193, 64));
        top->getTitleRenderer()->enableOutline(eng::Color4B(62, 16, 0, 255), 2);
    }
}

void ArenaPanel::enableOutLines() {
    for (const char* name : {"Txttiao", "TxtLevel", "TxtName", "TxtDi", "TxtRanking", "TxtChan1", "TxtAttempts",
                             "TxtChan2", "Txtpai"})
        if (auto* t = dynamic_cast<eng::ui::Text*>(widget(name))) t->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
}

// Redraws the power, rank and attempts from the record, and the name and level from the hero;
// without a hero those two keep their old text.
void ArenaPanel::updatePropShow() {
    modes::replaceContent(powerGroup, [] {
        eng::Label* power = modes::arenaNumber(arenaValue("maxPower"));
        if (power) power->setAnchorPoint(eng::Vec2(0, 0.5f));
        return power;
    }());
    const CharInfo* hero = GameContext::charInfo;
    if (hero) {
        if (auto* name = dynamic_cast<eng::ui::Text*>(widget("TxtName")))
            name->setString(modes::heroName(hero->prof, name->getString()));
        setText(rootLayout, LAYOUT, "TxtLevel", "LV." + std::to_string(hero->level));
    }
    updateRanking();
    setText(rootLayout, LAYOUT, "TxtAttempts", std::to_string(arenaValue("attempts")));
}

void ArenaPanel::updateRanking() {
    setText(rootLayout, LAYOUT, "TxtRanking",
            std::to_string(arenaValue("ranking")) + ResourceManager::instance().getLangData(239));
}

// Draws until the set holds n values, so a duplicate costs just another draw. Results run from lo
// + 1 to hi: with lo 100 and hi 149 the span is 49 and they lie in 101 to 149.
std::vector<int> ArenaPanel::getRankNum(int lo, int hi, int n) {
    std::set<int> found;
    const int span = hi - lo;
    // With fewer than n possible values the loop below would never end, and a span of 0 would be a
    // division by zero.
    if (span <= 0 || span < n) return {};
    while (static_cast<int>(found.size()) < n)
        found.insert(hi - static_cast<int>(eng::rand48().next() % span));
    return {found.rbegin(), found.rend()};
}

std::vector<ArenaPanel::Opponent> ArenaPanel::getTopTenList() {
    std::vector<Opponent> list;
    for (int rank = 1; rank <= ROW_COUNT; ++rank) {
        const ArenaData* row = ResourceManager::instance().getArenaData(rank);
        if (!row) continue;
        list.push_back({row->id, row->level, row->power, row->name.str()});
    }
    return list;
}

std::vector<ArenaPanel::Opponent> ArenaPanel::flushFormerTenList() const {
    const int stored = arenaValue("ranking");
    // An empty table gives 0 here; the std::max below then keeps the upper bound at 1, because
    // std::clamp needs bounds in order.
    const int largest = largestArenaId();
    // A stored rank outside the table (0 after a damaged save, beyond the last row) is read
    // at the nearest end, so no row is looked up outside the table.
    const int r = std::clamp(stored, 1, std::max(1, largest));
    if (r != stored) ENG_ERROR("G_Arena: ranking %d lies outside the arena table 1..%d", stored, largest);
    std::vector<int> ranks;
    // The player replaces the table's entry at rank r: at rank 4 the list is 1 to 3, the hero,
    // then 5 to 10.
    if (r <= ROW_COUNT) {
        std::vector<Opponent> list;
        for (int rank = 1; rank <= ROW_COUNT; ++rank) {
            const ArenaData* row = ResourceManager::instance().getArenaData(rank);
            // A rank the table lacks gets a blank entry, kept just for the player's own place so
            // that the hero still appears; elsewhere it is dropped below.
            Opponent o = row ? Opponent{row->id, row->level, row->power, row->name.str()} : Opponent{rank, 0, 0, {}};
            if (rank == r) {
                const CharInfo* hero = GameContext::charInfo;
                o.name = modes::heroName(hero ? hero->prof : -1, o.name);
                o.level = hero ? hero->level : o.level;
                o.power = arenaValue("maxPower");
            } else if (!row) {
                continue;
            }
            list.push_back(std::move(o));
        }
        return list;
    }
    // Rank 57 gets 56 down to 47 and rank 11 gets 10 down to 1, so no rank falls below 1.
    if (r < 100) {
        for (int k = 1; k <= ROW_COUNT; ++k) ranks.push_back(r - k);
    } else {
        // Rank 150 draws from 101 to 149 and rank 250 from 151 to 249. The upper end is r - 1, so
        // the player is never drawn, and the spans of 49 and 99 leave room for ten distinct ranks.
        ranks = getRankNum(r < 200 ? r - 50 : r - 100, r - 1, ROW_COUNT);
    }
    std::vector<Opponent> list;
    for (int rank : ranks) {
        if (const ArenaData* row = ResourceManager::instance().getArenaData(rank))
            list.push_back({row->id, row->level, row->power, row->name.str()});
    }
    return list;
}

// Rebuilds the rows of a view from the list, first entry on top, with rows[k] showing list[k]. A
// row layout that fails to load ends the loop early and leaves rows shorter than the list.
void ArenaPanel::fillRows(eng::ui::ScrollView* view, std::vector<eng::ui::Widget*>& rows,
                          const std::vector<Opponent>& list, float x, float rankShift, bool selectable) {
    // The raw pointers are dropped before removeAllChildren can release their widgets; a null view
    // leaves rows empty.
    rows.clear();
    if (!view) return;
    view->removeAllChildren();
    view->jumpToTop();
    view->setInnerContainerSize(eng::Size(view->getContentSize().width, ROW_HEIGHT * ROW_COUNT));
    const int count = std::min<int>(ROW_COUNT, static_cast<int>(list.size()));
    for (int i = ROW_COUNT - 1; i >= 0; --i) {
        // Slot 9 is the top one: entry 0 lands at y 693 (77 * 9) and entry 9 at y 0. With seven
        // entries the three lowest slots stay empty.
        const int k = ROW_COUNT - 1 - i;
        if (k >= count) continue;
        eng::ui::Widget* row = vorc::getLayoutCfg(ROW_LAYOUT);
        if (!row) return;
        row->setPosition(x, ROW_HEIGHT * i);
        // The tag carries the list index to the touch handlers, which subtract ROW_TAG again:
        // entry 3 has tag 53.
        row->setTag(ROW_TAG + k);
        row->setTouchEnabled(true);
        // Touches are not swallowed, so a drag that begins on a row can still scroll the view.
        row->setSwallowTouches(false);
        if (selectable)
            row->addTouchEventListener([this](eng::Ref* s, int phase) { onTouchRankPanel(s, phase); });
        else
            row->addTouchEventListener([this](eng::Ref* s, int phase) { onTouchTopTenPanel(s, phase); });
        view->addChild(row, 0, std::string());
        rows.push_back(row);
        const Opponent& o = list[k];
        eng::ui::Widget* rank = screenWidget(row, ROW_LAYOUT, "GrpEnemyRanking");
        if (eng::Label* label = modes::arenaNumber(o.rank)) {
            label->setAnchorPoint(eng::Vec2(0, 0.5f));
            label->setPositionX(label->getPositionX() + rankShift);
            modes::replaceContent(rank, label);
        }
        if (eng::Label* label = modes::arenaNumber(o.power)) {
            label->setAnchorPoint(eng::Vec2(0, 0.5f));
            modes::replaceContent(screenWidget(row, ROW_LAYOUT, "GrpEnemyPower"), label);
        }
        setText(row, ROW_LAYOUT, "TxtLevel", "Lv." + std::to_string(o.level));
        setText(row, ROW_LAYOUT, "TxtName", o.name);
    }
}

// Shows the back image of one row and hides the others; an index outside the rows hides them all.
void ArenaPanel::highlight(std::vector<eng::ui::Widget*>& rows, int index) {
    for (size_t k = 0; k < rows.size(); ++k)
        if (eng::ui::Widget* back = screenWidget(rows[k], ROW_LAYOUT, "ImgBack"))
            back->setVisible(static_cast<int>(k) == index);
}

void ArenaPanel::updateListView() {
    const std::vector<Opponent> list = flushFormerTenList();
    fillRows(rankView, rankRows, list, -2, 0, true);
    shownRanks.clear();
    // Counts the rows rather than the list entries, because fillRows can stop early, so each shown
    // row has its rank at the same index.
    for (size_t k = 0; k < rankRows.size(); ++k) shownRanks.push_back(list[k].rank);
    // Without rows the selection becomes -1, which onTouchStartBattle answers with a prompt and
    // getWin ignores.
    if (shownRanks.empty()) {
        selectedRank = -1;
        return;
    }
    highlight(rankRows, 0);
    selectedRank = shownRanks[0];
    ArenaManager::getInstance().setArenaId(selectedRank);
}

void ArenaPanel::updateTopTenView() { fillRows(topTenView, topTenRows, getTopTenList(), -1, 20, false); }

// Turns the tag back into an index and ignores one outside shownRanks. The rank goes to
// ArenaManager too, so both hold the same selection.
void ArenaPanel::onTouchRankPanel(eng::Ref* sender, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || isStarting) return;
    auto* row = dynamic_cast<eng::Node*>(sender);
    const int k = row ? row->getTag() - ROW_TAG : -1;
    if (k < 0 || k >= static_cast<int>(shownRanks.size())) return;
    highlight(rankRows, k);
    selectedRank = shownRanks[static_cast<size_t>(k)];
    ArenaManager::getInstance().setArenaId(selectedRank);
}

// Moves the highlight and nothing else: the opponent to fight stays the one selected in the main
// list.
void ArenaPanel::onTouchTopTenPanel(eng::Ref* sender, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    auto* row = dynamic_cast<eng::Node*>(sender);
    if (row) highlight(topTenRows, row->getTag() - ROW_TAG);
}

void ArenaPanel::onTouchRankListBtn(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || isStarting) return;
    // A refused open changes nothing; otherwise the rows are built anew on each opening.
    if (!topTen.open(-47)) return;
    if (topTenView) topTenView->jumpToTop();
    updateTopTenView();
}

void ArenaPanel::onTouchBuyChance(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || isStarting) return;
    Audio::playEffect(sound::BTN_CLICK);
    addChanceUseDia();
}

void ArenaPanel::onTouchStartBattle(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || isStarting) return;
    Audio::playEffect(sound::BTN_CLICK);
    if (arenaValue("attempts") < 1) {
        addChanceUseDia();
        return;
    }
    if (selectedRank == -1) {
        ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(259), runningScene(), false);
        return;
    }
    // Asked before anything is taken: a refused start keeps the attempt and the panel usable.
    if (!GameContext::canEnterLevel(ARENA_LEVEL)) {
        ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(GameContext::LANG_LEVEL_LOCKED),
                                            runningScene(), false);
        return;
    }
    // Set before the scene switch, so a second touch can neither start another battle nor change
    // the selected rank.
    isStarting = true;
    GameContext::switchToBattleScene(ARENA_LEVEL, true);
    ArenaManager::getInstance().setReplaceRank(selectedRank);
    DataCenter::instance().setGlobalArena("attempts", -1);
    DataCenter::instance().flush(false);
    setText(rootLayout, LAYOUT, "TxtAttempts", std::to_string(arenaValue("attempts")));
}

void ArenaPanel::addChanceUseDia() {
    if (!PayCheckPanel::open(payDialog, [this](eng::Ref* s, int phase) { payCheck(s, phase); },
                             [this](eng::Ref* s, int phase) { payCancel(s, phase); }))
        return;  // one at a time
    const ShopData* shop = ResourceManager::instance().getShopData(SHOP_ATTEMPTS);
    payDialog->show(ResourceManager::instance().getLangData(272), shop ? shop->diamondCost : 0,
                    ResourceManager::instance().getLangData(273), {27, 32, 40, 40});
    addChild(payDialog.get(), 20);
}

// Hands over the price the dialog showed instead of looking it up again. The attempts are credited
// in pkcountSuccess, when SHOP_PKCOUNT arrives.
void ArenaPanel::payCheck(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    if (payDialog) PayCheckPanel::buyShopRow(SHOP_ATTEMPTS, payDialog->shownPrice());
}

void ArenaPanel::payCancel(eng::Ref*, int phase) {
    if (GameContext::isTouchEventEnd(phase)) Audio::playEffect(sound::BTN_CLICK);
}

// Writes the record first, because updatePropShow reads the attempts back from it.
void ArenaPanel::pkcountSuccess() {
    DataCenter::instance().setGlobalArena("attempts", 5);
    DataCenter::instance().flush(false);
    updatePropShow();
    event::post(event::UPDATE_MONEY);
    ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(238), runningScene(), false);
}

// The selected opponent's rank becomes the player's own, so selectedRank must still be the one the
// battle began with; isStarting keeps onTouchRankPanel from changing it until onEnter. The rank is
// written before updateListView, which reads it back, builds new opponents and selects the first
// row.
void ArenaPanel::getWin() {
    if (selectedRank < 0) return;
    DataCenter::instance().setGlobalArena("ranking", selectedRank);
    DataCenter::instance().flush(false);
    updateListView();
    updateRanking();
}

// Works in two steps: with the top ten open, a call closes just that list, and the next one leaves
// the panel. Leaving waits 0.3 seconds, the length of the slide to x 990, before the base class
// closes the panel.
void ArenaPanel::backToMain() {
    if (topTen.isOpen()) {
        topTen.close(modes::SlidingList::REOPEN_DELAY);
        return;
    }
    if (eng::ui::Widget* chall = centerGroup ? screenWidget(centerGroup, LAYOUT, "GrpChall") : nullptr)
        chall->runAction(eng::MoveTo::create(0.3f, eng::Vec2(990, chall->getPositionY())));
    runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::CallFunc::create([this] {
        closeMode = CLOSE_WITH_FADE;
        BasePanel::backToMain();
    })));
}

}  // namespace zel
