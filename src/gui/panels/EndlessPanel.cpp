/*
 * Builds the endless-mode lobby and handles its touches: buying and switching on buffs, opening
 * the leaderboard and starting the battle. init loads the layout, caches its widgets and creates
 * the board's rows once, and onEnter then refills buttons, power and ranks from GlobalInfo,
 * CharInfo and the cached base document. Gold purchases finish inside buyHandler, while diamond
 * purchases leave through GameContext::payConfirm and come back as the SHOP_BUY_BUFF event. From
 * the moment a start is accepted, isStarting blocks the buy, use, start and rank handlers until
 * the panel enters the scene again.
 */
#include "gui/panels/EndlessPanel.h"

#include <sstream>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "app/VisibleRect.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/media/Label.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "gui/WidgetTable.h"
#include "gui/panels/HeroSpriter.h"
#include "gui/panels/LobbyDisplay.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "items/Slot.h"
#include "resource/CombatTables.h"
#include "resource/MetaData.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"
#include "resource/ShopData.h"

namespace zel {

namespace {

// The position in this table is the buff's index throughout the panel: it picks the buttons, the
// count text, the price and the tag. GlobalInfo numbers the same props from 1, hence the i + 1 in
// calls to it.
const char* const kBuffGroups[EndlessPanel::BUFF_COUNT] = {"GrpBuff1", "GrpBuff2", "GrpBuff3", "GrpBuff4"};

// Must match the order of buffPrices in the constructor, which puts the diamond cost at indexes 1
// and 3. If the two disagreed, a diamond price would be taken in gold.
bool isDiamondBuff(int i) { return i == 1 || i == 3; }

// Returns 0 when the base document is absent or is not an object, so the power box and the board
// still have a wave to show.
int highWave() {
    const DataCenter::Document* doc = DataCenter::instance().getCacheDoc(DataCenter::G_BASE);
    return doc && doc->IsObject() ? eng::json::getInt(*doc, "HighWaveNum") : 0;
}

// A null root, a missing widget or one that is not a Text is skipped silently, so callers need no
// checks of their own.
void setText(eng::Node* root, const char* name, const std::string& value) {
    if (auto* t = root ? screenWidgetAs<eng::ui::Text>(root, EndlessPanel::LAYOUT, name) : nullptr) t->setString(value);
}

void outline(eng::Node* root, const char* name) {
    if (auto* t = root ? screenWidgetAs<eng::ui::Text>(root, EndlessPanel::LAYOUT, name) : nullptr)
        t->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
}

}  // namespace

EndlessPanel::EndlessPanel() {
    panelType = TYPE_ENDLESS;
    const ShopData* shop = ResourceManager::instance().getShopData(SHOP_BUFF);
    const int diamonds = shop ? shop->diamondCost : 0;
    // Indexed like kBuffGroups. Without the shop row the diamond entries are 0. For diamonds the
    // value serves buyHandler as a threshold on the player's cash, and the payment itself goes
    // through payConfirm.
    buffPrices = {GOLD_BUFF_PRICE, diamonds, GOLD_BUFF_PRICE, diamonds};
}

EndlessPanel::~EndlessPanel() = default;

eng::ui::Widget* EndlessPanel::widget(const char* name) const {
    return rootLayout ? screenWidget(rootLayout, LAYOUT, name) : nullptr;
}

bool EndlessPanel::init() {
    rootLayout = vorc::getLayoutCfg(LAYOUT);
    if (rootLayout) {
        rankListGroup = widget("GrpRankList");
        if (rankListGroup) rankListGroup->setVisible(false);
        // Centres a layout taken as 800 units wide on a wide screen: with a visible width of 960
        // it moves to x = 480 - 400 = 80.
        if (VisibleRect::s_isWide) rootLayout->setPositionX(VisibleRect::getVisibleRect().size.width * 0.5f - 400);
        rankScroll = rankListGroup ? dynamic_cast<eng::ui::ScrollView*>(screenWidget(rankListGroup, LAYOUT, "RGrpRankList"))
                                   : nullptr;
        centerGroup = widget("GrpCenter");
        // Both groups must have been looked up by now, as the sliding list is opened and closed
        // through this binding later.
        board.bind(centerGroup, rankListGroup);
        if (eng::ui::Widget* start = widget("BtnStart"))
            start->addTouchEventListener([this](eng::Ref* s, int phase) { startGameHandler(s, phase); });
        if (auto* rank = dynamic_cast<eng::ui::Button*>(widget("BtnRank"))) {
            rank->addTouchEventListener([this](eng::Ref* s, int phase) { callRankHandler(s, phase); });
            rank->getTitleRenderer()->enableOutline(eng::Color4B(62, 16, 0, 255), 1);
        }
        // The four groups repeat the same child names, so each button is searched for inside its
        // own group and not from the root. A missing group leaves null entries, which the later
        // methods check for.
        for (int i = 0; i < BUFF_COUNT; ++i) {
            eng::ui::Widget* group = widget(kBuffGroups[i]);
            if (!group) continue;
            buyButtons[static_cast<size_t>(i)] = screenWidget(group, LAYOUT, "BtnBuy");
            useButtons[static_cast<size_t>(i)] = screenWidget(group, LAYOUT, "BtnUse");
            countTexts[static_cast<size_t>(i)] = screenWidget(group, LAYOUT, "TxtNum");
        }
        addChild(rootLayout);
        enableOutLines();
        initAnimation();
        initRankList();
    }
    // Registered even when the layout failed to load; showBought tolerates null buttons and texts.
    listeners.listen(event::SHOP_BUY_BUFF, [this] { buyBuffSuccess(); });
    return BasePanel::init();
}

// Runs after init and again on each return from a battle. Clearing isStarting here is what brings
// the handlers back to life, and the refills pick up props, power and best wave changed in the
// meantime.
void EndlessPanel::onEnter() {
    BasePanel::onEnter();
    isStarting = false;
    initBtns();
    initPower();
    updateRank();
}

void EndlessPanel::enableOutLines() {
    outline(rootLayout, "Txtti");
    outline(rootLayout, "TxtRa");
    for (int i = 0; i < BUFF_COUNT; ++i) {
        eng::ui::Widget* group = widget(kBuffGroups[i]);
        auto* effect = group ? screenWidgetAs<eng::ui::Text>(group, LAYOUT, "TxtEffect") : nullptr;
        if (!effect) continue;
        effect->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
        // Buff i is described by table row 1008 + i, so the fourth one reads row 1011. A missing
        // row shows as 0.
        const BuffData* buff = ResourceManager::instance().getBuffData(FIRST_BUFF_ROW + i);
        // A stream prints 10.0 as "10", where std::to_string would print "10.000000" into the
        // label.
        std::ostringstream value;
        value << (buff ? buff->value[0] : 0.f);
        effect->setString(ResourceManager::instance().getLangData(i < 2 ? 197 : 199) + "+" + value.str() + "%");
    }
}

void EndlessPanel::initAnimation() {
    modes::replaceContent(widget("GrpHero"), modes::heroPreview());
    if (centerGroup) {
        if (eng::ParticleSystem* particles = eng::ParticleSystem::create(modes::HERO_PARTICLE)) {
            particles->setPosition(560, 143);
            particles->setAnchorPoint(eng::Vec2(1, 0));
            centerGroup->addChild(particles, 3);
        }
    }
    Audio::playEffect(sound::OPEN_PANEL_WITH_SLIDE);
    if (eng::ui::Widget* left = widget("GrpLeft")) {
        // The layout position is remembered as the slide's target before the group is moved 400 to
        // the left, so the animation ends exactly where the layout placed it.
        const eng::Vec2 p = left->getPosition();
        left->setPositionX(p.x - 400);
        left->runAction(eng::MoveTo::create(0.4f, p));
    }
}

void EndlessPanel::showCount(int i) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(countTexts[static_cast<size_t>(i)]))
        t->setString(std::to_string(GameContext::globalInfo ? GameContext::globalInfo->getProp(i + 1) : 0));
}

// Brings each pair of buttons to one of three states: buy, use, or a greyed use button for a buff
// already switched on. The tags set here are what the handlers decode, so a button skipped by the
// null check gets neither tag nor listener.
void EndlessPanel::initBtns() {
    const GlobalInfo* info = GameContext::globalInfo.get();
    for (int i = 0; i < BUFF_COUNT; ++i) {
        eng::ui::Widget* buy = buyButtons[static_cast<size_t>(i)];
        eng::ui::Widget* use = useButtons[static_cast<size_t>(i)];
        if (!buy || !use || !info) continue;
        buy->addTouchEventListener([this](eng::Ref* s, int phase) { buyHandler(s, phase); });
        use->addTouchEventListener([this](eng::Ref* s, int phase) { useHandler(s, phase); });
        buy->setTag(BUY_TAG + i);
        use->setTag(USE_TAG + i);
        showCount(i);
        // Asked before ownership, because a buff that is switched on must show as used whatever
        // count remains; otherwise spending the last one would bring the buy button back.
        if (info->isPropSet(i + 1)) {
            buy->setVisible(false);
            use->setVisible(true);
            use->setBright(false);
            use->setTouchEnabled(false);
            continue;
        }
        const bool owned = info->hasProp(i + 1);
        buy->setVisible(!owned);
        use->setVisible(owned);
        // Undoes the greyed state that useHandler or an earlier pass left on this button, since
        // the widgets live on between runs.
        use->setBright(true);
        use->setTouchEnabled(true);
    }
}

// Adds the prop and then shows it. This belongs to the gold path; a diamond purchase must go to
// showBought instead, as its prop has already been added by the delivery and would be counted
// twice here.
void EndlessPanel::credit(int i) {
    GlobalInfo* info = GameContext::globalInfo.get();
    if (!info || i < 0 || i >= BUFF_COUNT) return;
    info->buyProp(i + 1);
    showBought(i);
}

// Changes the display and saves, without adding a prop, so both ways of buying can end here.
void EndlessPanel::showBought(int i) {
    if (i < 0 || i >= BUFF_COUNT) return;
    if (eng::ui::Widget* buy = buyButtons[static_cast<size_t>(i)]) buy->setVisible(false);
    if (eng::ui::Widget* use = useButtons[static_cast<size_t>(i)]) use->setVisible(true);
    showCount(i);
    DataCenter::instance().flush(false);
}

void EndlessPanel::buyHandler(eng::Ref* sender, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || isStarting) return;
    auto* button = dynamic_cast<eng::Node*>(sender);
    GlobalInfo* info = GameContext::globalInfo.get();
    if (!button || !info) return;
    // The tag minus its base gives the index: 10003 % 10000 = 3. The range test below rejects a
    // sender with a foreign tag before it reaches the arrays.
    const int i = button->getTag() % BUY_TAG;
    if (i < 0 || i >= BUFF_COUNT) return;
    const int price = buffPrices[static_cast<size_t>(i)];
    if (isDiamondBuff(i)) {
        if (info->getCash() < price) return;
        Audio::playEffect(sound::BTN_CLICK);
        // The answer may come at once or later; the delivery buys the buff, this panel shows it.
        selectedBuff = i;
        isBuffPending = true;
        GameContext::curBuffProp_ = i + 1;
        // The pending state and the prop number have to be in place before this call. If the
        // answer arrives inside it, buyBuffSuccess would otherwise find nothing pending and leave
        // the buttons unchanged.
        GameContext::payConfirm(SHOP_BUFF, false);
        return;
    }
    if (info->getMoney() < price) {
        ActionCaster::instance().castErrorPrompt(2, 0);
        return;
    }
    Audio::playEffect(sound::BTN_CLICK);
    // The balance was checked above, so the price can be deducted first; credit then adds the prop
    // and its flush stores both changes together.
    info->addMoney(-price, 1108);
    updateMoney();
    credit(i);
}

void EndlessPanel::buyBuffSuccess() {
    if (!isBuffPending || selectedBuff < 0) return;  // another panel's purchase
    const int i = selectedBuff;
    // The pending purchase is cleared before it is shown, so a second event for it is ignored.
    isBuffPending = false;
    selectedBuff = -1;
    showBought(i);
}

void EndlessPanel::useHandler(eng::Ref* sender, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || isStarting) return;
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    GlobalInfo* info = GameContext::globalInfo.get();
    if (!button || !info) return;
    // Same decoding as in buyHandler with the other base: 11002 % 11000 = 2.
    const int i = button->getTag() % USE_TAG;
    // A buff must be owned and not yet switched on. Without the second test another touch could
    // spend a further prop on a buff that is already active.
    if (i < 0 || i >= BUFF_COUNT || !info->hasProp(i + 1) || info->isPropSet(i + 1)) return;
    Audio::playEffect(sound::BTN_CLICK);
    button->setBright(false);
    button->setTouchEnabled(false);
    // The prop is spent, the count is redrawn from what remains, the buff is marked as set for the
    // run, and the flush then saves both changes.
    info->useProp(i + 1);
    showCount(i);
    info->setProp(i + 1, true);
    DataCenter::instance().flush(false);
}

// A bag that is not there counts as having no free cells, which sends startGameHandler to the
// dialog.
int EndlessPanel::freeBagCells() {
    const SlotList* bag = BagMgr::instance().bag.get();
    return bag ? bag->capacity - bag->getNum() : 0;
}

void EndlessPanel::start() {
    // Asked first: a refused start leaves the lobby's buttons alive.
    if (!GameContext::canEnterLevel(ENDLESS_LEVEL)) {
        ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(GameContext::LANG_LEVEL_LOCKED),
                                            eng::Director::instance().getRunningScene(), false);
        return;
    }
    // Set before the scene switch, so that touches arriving during the change cannot start a
    // second battle or buy anything.
    isStarting = true;
    GameContext::switchToBattleScene(ENDLESS_LEVEL, true);
}

// Fewer than three free cells open the dialog instead of the battle; exactly three are enough.
void EndlessPanel::startGameHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || isStarting) return;
    Audio::playEffect(sound::BTN_CLICK);
    if (freeBagCells() < MIN_FREE_CELLS) {
        bagGridNotEnough();
        return;
    }
    start();
}

// Reuses the payment dialog as a plain question about the nearly full bag, with its texts replaced
// and its diamond price taken out.
void EndlessPanel::bagGridNotEnough() {
    if (!PayCheckPanel::open(payDialog, [this](eng::Ref* s, int phase) { sureHandler(s, phase); },
                             [this](eng::Ref* s, int phase) { cancelHandler(s, phase); }))
        return;  // one at a time
    eng::ui::Widget* root = payDialog->getRoot();
    const char* file = PayCheckPanel::LAYOUT;
    auto* des = root ? screenWidgetAs<eng::ui::Text>(root, file, "Txt_Des") : nullptr;
    auto* des1 = root ? screenWidgetAs<eng::ui::Text>(root, file, "TxtDes1") : nullptr;
    for (eng::ui::Text* t : {des, des1})
        if (t) t->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    if (des) {
        des->setString(ResourceManager::instance().getLangData(281));
        des->setPosition(des->getPosition() + eng::Vec2(76, 5));
    }
    if (des1) {
        des1->setString(ResourceManager::instance().getLangData(282));
        // Placed relative to the first text after that one has moved, so its offset from the first
        // text's original position is (76 - 130, 5 - 23) = (-54, -18).
        if (des) des1->setPosition(des->getPosition() - eng::Vec2(130, 23));
    }
    for (const char* name : {"TxtDiamon", "ImgDiamon"})
        if (eng::ui::Widget* w = root ? screenWidget(root, file, name) : nullptr) w->removeFromParent();
    addChild(payDialog.get(), 9);
}

// Starts without counting the cells again: confirming means playing on with a nearly full bag. The
// level check in start still applies.
void EndlessPanel::sureHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    if (!isStarting) start();
}

void EndlessPanel::cancelHandler(eng::Ref*, int phase) {
    if (GameContext::isTouchEventEnd(phase)) Audio::playEffect(sound::BTN_CLICK);
}

void EndlessPanel::initPower() {
    const CharInfo* hero = GameContext::charInfo;
    eng::ui::Widget* top = widget("GrpRightTop");
    if (!hero || !top) return;
    setText(top, "TxtLevel", "Lv." + std::to_string(hero->level));
    if (eng::ui::Widget* power = screenWidget(top, LAYOUT, "GrpPower")) {
        // This method runs on each entry, so the previous number is removed by name first;
        // otherwise labels would pile up on top of each other.
        power->removeChildByName("LabPower");
        if (eng::Label* label = modes::arenaNumber(hero->power())) {
            label->setAnchorPoint(eng::Vec2(0, 0));
            power->addChild(label, 5, "LabPower");
        }
    }
    setText(top, "TxtName", modes::heroName(hero->prof == 0 ? 0 : 2, {}));
    setText(top, "TxtRank", std::to_string(highWave()) + ResourceManager::instance().getLangData(258));
}

// Creates the rows once with placeholder texts. Each label gets a name, and updateRank finds it
// again by that name, so a renamed label would silently stop updating.
void EndlessPanel::initRankList() {
    if (!rankScroll) return;
    rankScroll->setInnerContainerSize(eng::Size(400, 1660));
    rankScroll->setClippingEnabled(true);
    auto ttf = [](const char* name, float size, const eng::Color4B& colour, float x, float y, bool anchored) {
        eng::Label* l = eng::Label::createWithTTF("0", "Zorv.ttf", size);
        if (!l) return l;
        l->setName(name);
        l->setTextColor(colour);
        if (anchored) l->setAnchorPoint(eng::Vec2(0, 0.5f));
        l->setPosition(x, y);
        return l;
    };
    for (int k = 0; k < BOARD_ROWS; ++k) {
        eng::Node* row = eng::Node::create();
        row->setAnchorPoint(eng::Vec2(0, 0.5f));
        // Rows go downwards 83 apart: the first lies at 1618 and the twentieth at 1618 - 83 * 19 =
        // 41, which fits the container's height of 1660.
        row->setPosition(0, 1618.f - 83.f * k);
        auto place = [row](eng::Node* n, float x, float y) {
            if (!n) return;
            n->setAnchorPoint(eng::Vec2(0, 0.5f));
            n->setPosition(x, y);
            row->addChild(n);
        };
        place(eng::Sprite::createWithSpriteFrameName(asset::FRAME_RANK_BACK), 0, 0);
        if (eng::Label* rank = modes::arenaNumber(0)) {
            rank->setName("Rank");
            place(rank, 30, 0);
        }
        place(eng::Sprite::createWithSpriteFrameName(asset::FRAME_ARENA_HEAD), 100, 0);
        place(eng::Sprite::createWithSpriteFrameName(asset::FRAME_ARENA_POWER), 165, -10);
        if (eng::Label* power = modes::arenaNumber(0)) {
            power->setName("Power");
            power->setScale(0.8f);
            place(power, 205, -10);
        }
        if (eng::Label* name = ttf("Name", 15, eng::Color4B(255, 248, 206, 255), 165, 20, true)) row->addChild(name);
        if (eng::Label* lv = ttf("Lv", 15, eng::Color4B(164, 15, 0, 255), 245, 20, true)) row->addChild(lv);
        // The wave reached takes the row's right end, beside the power (the row is 400 wide).
        if (eng::Label* wave = ttf("Wave", 13, eng::Color4B(255, 177, 43, 255), 276, -10, true)) {
            wave->enableOutline(eng::Color4B(88, 19, 0, 255), 1);
            row->addChild(wave);
        }
        rankScroll->addChild(row, 0, std::string());
        boardRows.push_back(row);
    }
}

// Inserts the player into the arena table without changing it. The first ten rows are ranks 1 to
// 10, and the other ten either continue to 20 or form a window around the player's rank.
std::vector<EndlessPanel::BoardRow> EndlessPanel::boardFor(int wave, int power, int* playerRank) {
    const auto& rm = ResourceManager::instance();
    int beating = 0;  // the worst rank of a row that beats the player, 0: none
    // Searching from the bottom, the first row found that beats the player is the lowest-placed
    // one, and the player goes right below it. Stronger rows further up need no look.
    for (int r = BOARD_LAST_RANK; r >= 1; --r) {
        const ArenaData* row = rm.getArenaData(r);
        if (!row) continue;
        const auto t = static_cast<unsigned>(row->time), w = static_cast<unsigned>(wave);
        // The wave decides first and power breaks a tie. A row equal in both does not beat the
        // player, who is placed above it.
        if (t > w || (t == w && static_cast<unsigned>(row->power) > static_cast<unsigned>(power))) {
            beating = r;
            break;
        }
    }
    const int m = beating + 1;
    // The window normally starts four ranks above the row that beats the player: for 100 the
    // player is 101 and the window is 96 to 105. Near the end it is held back so that it stops at
    // 2000, or at 2001 when even row 2000 beats the player: 1992 + 9 = 2001.
    const int s = beating >= 1996 && beating <= 1999 ? 1991 : beating == 2000 ? 1992 : beating - 4;
    if (playerRank) *playerRank = m;
    const CharInfo* hero = GameContext::charInfo;
    std::vector<BoardRow> rows;
    for (int k = 0; k < BOARD_ROWS; ++k) {
        // For k = 10 this gives s itself. When s is 10 or less the window would overlap the top
        // ten, so the list simply runs from 1 to 20, which still contains the player.
        const int n = k <= 9 ? k + 1 : (s > 10 ? s - 10 + k : k + 1);
        if (n == m) {
            rows.push_back({n, wave, power, hero ? hero->level : 1,
                            modes::heroName(hero && hero->prof == 0 ? 0 : 2, {}), true});
            continue;
        }
        // Ranks below the player are shifted by the inserted row: with the player at 101, rank 102
        // shows arena row 101.
        const ArenaData* row = rm.getArenaData(n < m ? n : n - 1);
        if (!row) {
            // A gap in the table keeps its rank with empty values, so the list stays at twenty
            // rows and matches the widgets.
            rows.push_back({n, 0, 0, 0, {}, false});
            continue;
        }
        rows.push_back({n, row->time, row->power, row->level, row->name.str(), false});
    }
    return rows;
}

void EndlessPanel::updateRank() {
    const CharInfo* hero = GameContext::charInfo;
    const std::vector<BoardRow> rows = boardFor(highWave(), hero ? hero->power() : 0);
    const auto& rm = ResourceManager::instance();
    // Bounded by both lists, because boardRows is empty when the scroll view was missing from the
    // layout.
    for (size_t k = 0; k < boardRows.size() && k < rows.size(); ++k) {
        eng::Node* row = boardRows[k];
        const BoardRow& r = rows[k];
        auto set = [row](const char* name, const std::string& text) {
            if (auto* l = dynamic_cast<eng::Label*>(row->getChildByName(name))) l->setString(text);
        };
        set("Rank", std::to_string(r.rank));
        set("Power", std::to_string(r.power));
        set("Name", r.name);
        set("Lv", "Lv." + std::to_string(r.level));
        set("Wave", rm.getLangData(257) + std::to_string(r.wave) + rm.getLangData(258));
    }
}

void EndlessPanel::callRankHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || isStarting) return;
    // A refused opening leaves the list's scroll position and contents as they are.
    if (!board.open(0)) return;
    if (rankScroll) rankScroll->jumpToTop();
    updateRank();
}

// Going back first closes an open leaderboard and stays in the lobby; the next call leaves the
// lobby.
void EndlessPanel::backToMain() {
    if (board.isOpen()) {
        board.close();
        return;
    }
    if (eng::ui::Widget* left = widget("GrpLeft"))
        left->runAction(eng::MoveBy::create(0.3f, eng::Vec2(-300, 0)));
    // The base's closing waits 0.3 seconds, the same time the left group takes to slide out, so
    // the slide is seen to its end.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::CallFunc::create([this] {
        closeMode = CLOSE_WITH_FADE;
        BasePanel::backToMain();
    })));
}

}  // namespace zel
