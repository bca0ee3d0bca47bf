/*
 * Builds the panel shown between picking a level and fighting it, and carries out the taps made on
 * it. The two-argument init loads the layout, fills texts, drops and prop buttons from the tables
 * and the account, then slides both halves in and starts listening. Widgets are looked up by name
 * and may be null, so the small text helpers accept null and other uses test first. Props change
 * in the shared GlobalInfo; the panel then reads the count back and flushes DataCenter. Both
 * routes into battle end in startBattle, and the started and closing flags stop a panel that is
 * already leaving from acting twice.
 */
#include "gui/BattlePrePanel.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "app/Utils.h"
#include "app/VisibleRect.h"
#include "data/DataCenter.h"
#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "gui/WidgetTable.h"
#include "gui/panels/SlotUI.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "items/Item.h"
#include "resource/CombatTables.h"
#include "resource/LevelTables.h"
#include "resource/LottoData.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"
#include "resource/ShopData.h"

namespace zel {

namespace {

constexpr int LANG_NO_DIAMONDS = 189, LANG_PROP_ATK = 197, LANG_PROP_HP = 199, LANG_TIP_GRADE = 268,
              LANG_TIP_TIME = 269, LANG_TIP_HP = 270, LANG_BAG_FULL = 281, LANG_BAG_START = 282;
// The tags carry an array index. Button i is tagged TAG_BUY + i + 1 = 10000 + i or TAG_USE + i + 1
// = 11000 + i, and the handlers recover i with % 10000 and % 11000. Drop cell i is tagged 300 + i
// and read with % 100, which is exact for indexes below 100. Change a base and its modulus
// together.
constexpr int FIRST_BUFF = 1008, TAG_BUY = 9999, TAG_USE = 10999, TAG_DROP = 300;
constexpr int GOLD_PROP_REASON = 1107, FEE_REASON = 1106;
const eng::Color4B BLACK(0, 0, 0, 255);

std::string lang(int id) { return ResourceManager::instance().getLangData(id); }
// The touch handlers below open with this test, so the other phases of the same tap do nothing.
bool isEnd(int phase) { return GameContext::isTouchEventEnd(phase); }
// A null widget, or one that is not a Text, is passed over: dynamic_cast yields null for both.
// Callers can therefore hand in a lookup result untested; setString works the same way.
void outline(eng::ui::Widget* w) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(w)) t->enableOutline(BLACK, 1);
}
void setString(eng::ui::Widget* w, const std::string& text) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(w)) t->setString(text);
}
// A stream drops trailing zeros, so 12.5 prints as "12.5" where std::to_string would give
// "12.500000".
std::string floatText(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
// A missing row is logged and read as 0, so callers need no null test of their own.
int commonNumber(int id) {
    const CommonData* row = ResourceManager::instance().getCommonData(id);
    if (!row) ENG_ERROR("data/commonNum.json: row %d missing", id);
    return row ? row->digit : 0;
}
GlobalInfo* account() { return GameContext::globalInfo.get(); }

}  // namespace

// The last digit of the id multiplies the table's number: if that number were 500, level 1003
// would cost 3 * 500 = 1500 and level 1000 would cost 0. Ids outside 1000 to 1005 are free.
int BattlePrePanel::entryFee(int id) { return id >= 1000 && id <= 1005 ? id % 10 * commonNumber(COMMON_FEE) : 0; }

// Gives null until init has loaded the layout, so a call on a half-built panel finds nothing
// instead of crashing.
eng::ui::Widget* BattlePrePanel::widget(const char* name) const { return layout ? screenWidget(layout, LAYOUT, name) : nullptr; }

BattlePrePanel::~BattlePrePanel() {
    // The listeners' callbacks capture this, so they are dropped before anything else is torn
    // down.
    buffListener.reset();
    touchListener.reset();
    dropTipListener.reset();
    // The catcher hangs on the running scene, not on this panel, so removing the panel alone would
    // leave it there swallowing touches.
    if (dropTipCatcher) dropTipCatcher->removeFromParent();
}

bool BattlePrePanel::init() { return false; }  // a pre-battle panel needs its level

// Fails only when a base init or the main layout fails. A missing table row is logged and the
// panel still opens, with that part blank or zero, so the row pointers below are tested at each
// use.
bool BattlePrePanel::init(int id, Type type) {
    if (!eng::Node::init()) return false;
    levelId = id;
    closeMode = CLOSE_AT_ONCE;
    panelType = type;
    const ShopData* buff = ResourceManager::instance().getShopData(SHOP_BUFF);
    if (!buff) ENG_ERROR("data/shop.json: row %d missing", SHOP_BUFF);
    // Prices alternate by index: 0 and 2 cost GOLD_PROP_PRICE in gold, 1 and 3 the shop row's
    // diamonds. buyHandler picks the currency by the same parity, so the two must agree.
    for (int i = 0; i < PROP_COUNT; ++i) propPrice[i] = i % 2 == 0 ? GOLD_PROP_PRICE : (buff ? buff->diamondCost : 0);

    addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 210)));
    Audio::playEffect(sound::OPEN_PANEL_WITH_SLIDE);
    layout = vorc::getLayoutCfg(LAYOUT);
    if (!layout) return false;
    // Centred in points, as every menu panel centres its layout.
    layout->setPositionX((VisibleRect::getVisibleRect().size.width - layout->getContentSize().width) * 0.5f);
    addChild(layout);

    const LevelDescData* desc = ResourceManager::instance().getLevelDescData(levelId);
    if (!desc) ENG_ERROR("data/levelDesc.json: row %d missing: the panel shows no description", levelId);
    passTips = vorc::getLayoutCfg(TIPS_LAYOUT);
    if (passTips) {
        passTips->setTouchEnabled(true);
        passTips->addTouchEventListener([this](eng::Ref* s, int p) { removeTipsHandler(s, p); });
        const std::pair<const char*, std::string> lines[] = {
            {"Grp1", lang(LANG_TIP_GRADE)}, {"Grp2", lang(LANG_TIP_TIME)}, {"Grp3", lang(LANG_TIP_HP)}};
        for (const auto& [group, text] : lines) {
            eng::ui::Widget* g = screenWidget(passTips.get(), TIPS_LAYOUT, group);
            eng::ui::Widget* name = g ? screenWidget(g, TIPS_LAYOUT, "TxtName") : nullptr;
            if (!name) continue;
            name->setPositionX(name->getPositionX() - 10);
            std::string t = text;
            // The fourth character of the group name picks the value: "Grp2" takes the finish
            // time, "Grp3" the remaining blood, and "Grp1" keeps its text as it is. With a
            // finishTime of 90, "|0|" becomes "90".
            if (group[3] == '2') strreplace(t, "|0|", std::to_string(desc ? desc->finishTime : 0));
            if (group[3] == '3') strreplace(t, "|0|", std::to_string(desc ? desc->remainBlood : 0));
            setString(name, t);
        }
    }
    for (int n = 1; n <= PROP_COUNT; ++n) {
        eng::ui::Widget* t = widget(("Txt_Decri" + std::to_string(n)).c_str());
        outline(t);
        // Prop n reads buff row 1007 + n, so prop 3 reads 1010. Props 1 and 2 are captioned as
        // attack, 3 and 4 as health.
        const BuffData* row = ResourceManager::instance().getBuffData(FIRST_BUFF + n - 1);
        if (!row) {
            ENG_ERROR("data/buff.json: row %d missing: prop %d shows no value", FIRST_BUFF + n - 1, n);
            continue;
        }
        setString(t, lang(n <= 2 ? LANG_PROP_ATK : LANG_PROP_HP) + "+" + floatText(row->value[0]) + "%");
    }
    for (const char* n : {"TxtL1", "TxtR1", "Txt_Tiltle1", "Txt_Tiltle2", "Txt_Quest"}) outline(widget(n));
    if (!BasePanel::init()) return false;
    if (desc) {
        setString(widget("Txt_Tiltle2"), desc->name.str());
        setString(widget("Txt_Quest"), desc->desc.str());
    }
    initDrops();
    for (int n = 1; n <= 5; ++n)
        if (eng::ui::Widget* w = widget(("Grp_Icon" + std::to_string(n)).c_str())) w->setVisible(false);
    if (auto* go = widget("Btn_Go")) go->addTouchEventListener([this](eng::Ref* s, int p) { startGameHandler(s, p); });
    if (auto* tips = widget("BtnTips")) tips->addTouchEventListener([this](eng::Ref* s, int p) { tipsHandler(s, p); });
    initBtns();
    initIfUseGoldView();

    eng::ui::Widget* left = widget("Grp_Left");
    eng::ui::Widget* right = widget("Grp_Right");
    for (auto [w, x] : {std::pair{left, -250.f}, std::pair{right, 1050.f}}) {
        if (!w) continue;
        // The layout's own position is where the slide ends, so it has to be read before the
        // widget is moved out to its starting x.
        const eng::Vec2 target = w->getPosition();
        w->setPositionX(x);
        w->runAction(eng::MoveTo::create(SLIDE, target));
    }
    // Lasts as long as the slide. Until it clears, the touch listener below swallows touches
    // without closing the panel.
    runAction(eng::Sequence::create(eng::DelayTime::create(SLIDE), eng::CallFunc::create([this] { isEntering = false; })));

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // A touch that gets as far as this listener asks the panel to close. Returning true claims it,
    // so with swallowing on it does not go on to what lies below.
    listener->onTouchBegan = [this](eng::Touch*, eng::Event* e) {
        e->stopPropagation();
        eng::RefPtr<BattlePrePanel> keep(this);
        if (!isEntering) backToMain();
        return true;
    };
    touchListener = ListenerHandle::addForNode(listener, layout);
    buffListener = ListenerHandle::listen(event::SHOP_BUY_BUFF, [this] {
        // Only the purchase this panel started grants the prop, once.
        if (!buffPurchasePending) return;
        // Cleared before the view is updated, so a further event of the same kind finds no
        // purchase waiting and is ignored.
        buffPurchasePending = false;
        buyBuffSuccess();
    });
    return true;
}

// Gathers the item ids of the level's lotto rows into dropItemIds, each id once and in order of
// first appearance, then builds one tappable cell per id. Without a level row there are no drops
// and the list stays empty.
void BattlePrePanel::initDrops() {
    const LevelDescData* desc = ResourceManager::instance().getLevelDescData(levelId);
    if (!desc) return;
    for (int lottoId : desc->items) {
        const LottoData* row = ResourceManager::instance().getLottoData(lottoId);
        if (!row) {
            ENG_ERROR("data/levelDesc.json: row %d, items: lotto %d missing: its drops are not shown", levelId, lottoId);
            continue;
        }
        for (int e = 0; e < row->count; ++e) {
            const int id = row->entries[e].itemId;
            if (std::find(dropItemIds.begin(), dropItemIds.end(), id) == dropItemIds.end()) dropItemIds.push_back(id);
        }
    }
    SlotUI::loadSheets();
    auto* view = dynamic_cast<eng::ui::ScrollView*>(widget("RGrpDropItem"));
    if (!view) return;
    view->setInnerContainerSize(eng::Size(69.f * dropItemIds.size(), 70));
    float x = 0;
    for (size_t i = 0; i < dropItemIds.size(); ++i) {
        const int id = dropItemIds[i];
        // Id 0 gets no cell but keeps its place in the list, so tags still match indexes. With ids
        // 5, 0, 7 the cells are tagged 300 and 302 and stand at x 0 and 69.
        if (id == 0) continue;
        eng::Sprite* back = Item::getBack(id);
        eng::Sprite* icon = Item::getIcon(id);
        auto* cell = eng::ui::Layout::create();
        // The size falls back to 64 by 64 when there is no icon, so the cell can still be touched;
        // scaled by 0.85 that is 54.4 on a side, inside the 69 step.
        const eng::Size iconSize = icon ? icon->getContentSize() : eng::Size(64, 64);
        cell->setContentSize(eng::Size(iconSize.width * 0.85f, iconSize.height * 0.85f));
        for (eng::Sprite* s : {back, icon}) {
            if (!s) continue;
            s->setScale(0.85f);
            s->setAnchorPoint(eng::Vec2(0, 0));
            cell->addChild(s);
        }
        if (Item::isEquipId(id)) {
            // Only equipment of colour 3 or 4 gets a looping glow; for other colours anim stays
            // null and no skeleton is made.
            const int colour = Item::getColor(id);
            const char* anim = colour == 3 ? "zise" : colour == 4 ? "chengse" : nullptr;
            if (anim) {
                if (auto* fx = ResourceManager::instance().makeSkeletonAnimation(asset::SKEL_PROP_GLOW)) {
                    fx->setAnimation(0, anim, true);
                    fx->setAnchorPoint(eng::Vec2(0, 0));
                    fx->setPosition(32, 34);
                    cell->addChild(fx);
                }
            }
        }
        cell->setTag(TAG_DROP + static_cast<int>(i));
        cell->setTouchEnabled(true);
        cell->addTouchEventListener([this](eng::Ref* s, int p) { lottoShowHandler(s, p); });
        cell->setPosition(x, 0);
        x += 69;
        view->addChild(cell);
    }
}

// The account numbers props from 1 while the arrays here start at 0, hence the i + 1 in this and
// the other account calls.
void BattlePrePanel::refreshCount(int i) {
    if (account()) setString(countTexts[i], std::to_string(account()->getProp(i + 1)));
}

// Binds the four buy and use pairs and sets their opening state from the account. A pair with a
// missing button, or a panel without an account, is left unbound.
void BattlePrePanel::initBtns() {
    GlobalInfo* info = account();
    for (int i = 0; i < PROP_COUNT; ++i) {
        const std::string n = std::to_string(i + 1);
        buyButtons[i] = widget(("Btn_Buy" + n).c_str());
        useButtons[i] = widget(("Btn_Use" + n).c_str());
        countTexts[i] = widget(("Txt_ItemNum" + n).c_str());
        eng::ui::Widget* buy = buyButtons[i];
        eng::ui::Widget* use = useButtons[i];
        if (!buy || !use || !info) continue;
        buy->setTag(TAG_BUY + i + 1);
        use->setTag(TAG_USE + i + 1);
        buy->addTouchEventListener([this](eng::Ref* s, int p) { buyHandler(s, p); });
        use->addTouchEventListener([this](eng::Ref* s, int p) { useHandler(s, p); });
        refreshCount(i);
        // A prop already switched on for the coming battle shows a dimmed use button that takes no
        // touch, and propUsed makes useHandler refuse it as well.
        if (info->isPropSet(i + 1)) {
            buy->setVisible(false);
            use->setBright(false);
            use->setTouchEnabled(false);
            propUsed[i] = true;
        } else {
            // Buy and use trade places: just one of them shows, depending on whether the player
            // holds the prop.
            const bool owned = info->hasProp(i + 1);
            buy->setVisible(!owned);
            use->setVisible(owned);
        }
    }
}

void BattlePrePanel::initIfUseGoldView() {
    eng::ui::Widget* group = widget("GrpEnterNeed");
    if (!group) return;
    // The same range as in entryFee. It is tested by id and not by fee, so level 1000 shows the
    // group with a fee of 0.
    if (levelId >= 1000 && levelId <= 1005) {
        group->setVisible(true);
        setString(screenWidget(group, LAYOUT, "TxtNeedNum"), std::to_string(entryFee(levelId)));
        if (eng::ui::Widget* go = widget("Btn_Go")) go->setPositionY(go->getPositionY() + 13);
    } else {
        group->setVisible(false);
    }
    outline(screenWidget(group, LAYOUT, "TxtNeed"));
    outline(screenWidget(group, LAYOUT, "TxtNeedNum"));
}

// Odd indexes go through the payment call and finish later in buyBuffSuccess; even ones are paid
// in gold and finished right here. Either way a balance that is too low ends in a prompt with
// nothing changed.
void BattlePrePanel::buyHandler(eng::Ref* sender, int phase) {
    if (!isEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    auto* w = dynamic_cast<eng::Node*>(sender);
    GlobalInfo* info = account();
    if (!w || !info) return;
    const int i = w->getTag() % 10000;
    if (i < 0 || i >= PROP_COUNT) return;
    buyIndex = i;
    eng::RefPtr<BattlePrePanel> keep(this);
    if (i % 2 == 1) {
        if (info->getCash() < propPrice[i]) {
            ActionCaster::instance().castPrompt(lang(LANG_NO_DIAMONDS), eng::Director::instance().getRunningScene(), false);
            return;
        }
        // The answer may come at once or later; the delivery buys the prop, this panel shows it.
        buffPurchasePending = true;
        // The pending flag and the prop number must both be in place before payConfirm. An answer
        // that comes inside that call would otherwise find the flag down and leave the view
        // unchanged.
        GameContext::curBuffProp_ = i + 1;
        GameContext::payConfirm(SHOP_BUFF, false);
        return;
    }
    if (info->getMoney() < propPrice[i]) {
        ActionCaster::instance().castErrorPrompt(2, propPrice[i]);
        return;
    }
    // Reached only once the balance covers the price. The event goes out after the deduction, so a
    // listener that reads the balance sees the new one, and the count is refreshed after buyProp
    // for the same reason.
    info->addMoney(-propPrice[i], GOLD_PROP_REASON);
    event::post(event::UPDATE_MONEY);
    if (buyButtons[i]) buyButtons[i]->setVisible(false);
    if (useButtons[i]) useButtons[i]->setVisible(true);
    info->buyProp(i + 1);
    refreshCount(i);
    DataCenter::instance().flush(false);
}

// Touches only the view and the save; the new count is read from the account, not worked out here.
void BattlePrePanel::buyBuffSuccess() {
    GlobalInfo* info = account();
    if (!info) return;
    if (buyButtons[buyIndex]) buyButtons[buyIndex]->setVisible(false);
    if (useButtons[buyIndex]) useButtons[buyIndex]->setVisible(true);
    refreshCount(buyIndex);
    DataCenter::instance().flush(false);
}

// Switches a prop on for the coming battle. It is used up at this tap, not when the battle starts,
// and the change is flushed at once.
void BattlePrePanel::useHandler(eng::Ref* sender, int phase) {
    if (!isEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    auto* w = dynamic_cast<eng::ui::Widget*>(sender);
    GlobalInfo* info = account();
    if (!w || !info) return;
    const int i = w->getTag() % 11000;
    // propUsed refuses a second tap even if the player holds more of the same prop, so one panel
    // uses each prop at most once.
    if (i < 0 || i >= PROP_COUNT || propUsed[i] || !info->hasProp(i + 1)) return;
    w->setBright(false);
    w->setTouchEnabled(false);
    propUsed[i] = true;
    info->useProp(i + 1);
    refreshCount(i);
    info->setProp(i + 1, true);
    DataCenter::instance().flush(false);
}

void BattlePrePanel::lottoShowHandler(eng::Ref* sender, int phase) {
    if (!isEnd(phase)) return;
    auto* cell = dynamic_cast<eng::Node*>(sender);
    eng::ui::Widget* tip = widget("GrpTip");
    if (!cell || !tip) return;
    const size_t index = static_cast<size_t>(cell->getTag() % 100);
    if (index >= dropItemIds.size()) return;
    const int id = dropItemIds[index];
    // The cell's position is relative to the scroll view's inner container, so it goes through
    // world space into the layout's. Scrolling is thereby accounted for. Only x is used; the tip
    // keeps its own height.
    const eng::Vec2 at = layout->convertToNodeSpace(cell->getParent()->convertToWorldSpace(cell->getPosition()));
    tip->setPosition(at.x + 35, tip->getPositionY());
    tip->setVisible(true);
    eng::ui::Widget* drop = screenWidget(tip, LAYOUT, "Grp_Drop");
    if (auto* t = dynamic_cast<eng::ui::Text*>(drop ? screenWidget(drop, LAYOUT, "TxtLottoDes") : nullptr)) {
        t->setString(Item::getName(id));
        t->enableOutline(BLACK, 1);
        t->setTextColor(Item::getColor4B(id));
    }
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    // A catcher that is already up serves the new tip too; a second one would overwrite the
    // pointer and leave the first on the scene.
    if (!scene || dropTipCatcher) return;
    dropTipCatcher = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    scene->addChild(dropTipCatcher, 1);
    auto* l = eng::EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    // The next touch to end anywhere on the catcher takes away listener and catcher and hides the
    // tip. Nulling the pointer lets a later tap put up a new one.
    l->onTouchEnded = [this](eng::Touch*, eng::Event*) {
        eng::RefPtr<BattlePrePanel> keep(this);
        dropTipListener.reset();
        if (dropTipCatcher) dropTipCatcher->removeFromParent();
        dropTipCatcher = nullptr;
        if (eng::ui::Widget* t = widget("GrpTip")) t->setVisible(false);
    };
    dropTipListener = ListenerHandle::addForNode(l, dropTipCatcher);
}

void BattlePrePanel::tipsHandler(eng::Ref*, int phase) {
    if (!isEnd(phase) || !passTips || isTipsShown) return;
    Audio::playEffect(sound::BTN_CLICK);
    isTipsShown = true;
    Audio::playEffect(sound::OPEN_PANEL_WITH_SLIDE);
    addChild(passTips.get(), 9);
    if (eng::ui::Widget* center = screenWidget(passTips.get(), TIPS_LAYOUT, "GrpCenter")) {
        const eng::Vec2 p = center->getPosition();
        // First opening: with y at 300 the group is lifted to 780 and slides back to 300. Closing
        // leaves it at 780, so the next opening takes the other branch and only moves down by 480.
        if (p.y < 480) {
            center->setPosition(p.x, p.y + 480);
            center->runAction(eng::MoveTo::create(SLIDE, p));
        } else {
            center->runAction(eng::MoveBy::create(SLIDE, eng::Vec2(0, -480)));
        }
    }
}

void BattlePrePanel::removeTipsHandler(eng::Ref*, int phase) {
    if (!isEnd(phase) || !isTipsShown || !passTips) return;
    isTipsShown = false;
    eng::ui::Widget* center = screenWidget(passTips.get(), TIPS_LAYOUT, "GrpCenter");
    if (center) center->runAction(eng::MoveBy::create(SLIDE, eng::Vec2(0, 480)));
    eng::RefPtr<eng::ui::Widget> tips = passTips;
    // The wait of 0.31 s just outlasts the 0.3 s slide, so the group is out of the way before the
    // tips go. The captured reference keeps them alive until then.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.31f), eng::CallFunc::create([tips] { tips->removeFromParent(); })));
}

void BattlePrePanel::startGameHandler(eng::Ref*, int phase) {
    if (!isEnd(phase) || started) return;
    Audio::playEffect(sound::BTN_CLICK);
    const SlotList* bag = BagMgr::instance().bag.get();
    // A capacity of 20 with 17 cells taken leaves 3, below MIN_FREE_SLOTS, so the dialog asks
    // first; with 16 taken the battle starts directly. Without a bag list the test is skipped.
    if (bag && bag->capacity - bag->getNum() < MIN_FREE_SLOTS) {
        bagGridNotEnough();
        return;
    }
    startBattle();
}

// Does not look at the bag, since startGameHandler has done so or the player has confirmed in the
// dialog.
bool BattlePrePanel::startBattle() {
    eng::RefPtr<BattlePrePanel> keep(this);  // starting removes the panel
    GlobalInfo* info = account();
    // Everything that can refuse the start is asked before anything is taken.
    if (!GameContext::canEnterLevel(levelId)) {
        ActionCaster::instance().castPrompt(lang(GameContext::LANG_LEVEL_LOCKED),
                                            eng::Director::instance().getRunningScene(), false);
        return false;
    }
    const int fee = entryFee(levelId);
    if (levelId >= 1000 && levelId <= 1005) {
        if (!info || info->getMoney() < fee) {
            ActionCaster::instance().castErrorPrompt(2, fee);
            return false;
        }
        info->addMoney(-fee, FEE_REASON);
    }
    // Set only after the last refusal, so a refused start can be tried again. From here on the
    // start, confirm and close paths return at once.
    started = true;
    event::post(event::LOADING_EVENT);
    GameContext::switchToBattleScene(levelId, true);
    removeFromParent();
    return true;
}

// An open dialog is kept, so repeated taps on the start button do not stack copies.
void BattlePrePanel::bagGridNotEnough() {
    if (bagDialog) return;
    bagDialog = vorc::getLayoutCfg(BAG_LAYOUT);
    if (!bagDialog) return;
    auto find = [this](const char* n) { return screenWidget(bagDialog, BAG_LAYOUT, n); };
    if (auto* b = find("BtnCheck")) b->addTouchEventListener([this](eng::Ref* s, int p) { sureHandler(s, p); });
    if (auto* b = find("BtnCancel")) b->addTouchEventListener([this](eng::Ref* s, int p) { cancelHandler(s, p); });
    eng::ui::Widget* des = find("Txt_Des");
    eng::ui::Widget* des1 = find("TxtDes1");
    setString(des, lang(LANG_BAG_FULL));
    setString(des1, lang(LANG_BAG_START));
    outline(des);
    outline(des1);
    if (des) {
        // The second text is placed from the first one's new position, so the order counts: from
        // (100, 200) the first moves to (176, 205) and the second lands at (46, 182).
        des->setPosition(des->getPositionX() + 76, des->getPositionY() + 5);
        if (des1) des1->setPosition(des->getPositionX() - 130, des->getPositionY() - 23);
    }
    for (const char* n : {"TxtDiamon", "ImgDiamon"})
        if (auto* w = find(n)) w->removeFromParent();
    addChild(bagDialog, 9);
}

void BattlePrePanel::sureHandler(eng::Ref*, int phase) {
    if (!isEnd(phase) || started) return;
    Audio::playEffect(sound::BTN_CLICK);
    eng::RefPtr<BattlePrePanel> keep(this);
    startBattle();
}

void BattlePrePanel::cancelHandler(eng::Ref*, int phase) {
    if (!isEnd(phase) || !bagDialog) return;
    Audio::playEffect(sound::BTN_CLICK);
    eng::RefPtr<BattlePrePanel> keep(this);
    bagDialog->removeFromParent();
    // Cleared so that the next start with a full bag can load the dialog again.
    bagDialog = nullptr;
}

// Closes one layer per call: with the tips open only they go, and the panel itself needs another
// call.
void BattlePrePanel::backToMain() {
    if (isTipsShown) {
        removeTipsHandler(nullptr, eng::ui::TOUCH_ENDED);
        return;
    }
    if (closing || started) return;
    closing = true;
    if (eng::ui::Widget* left = widget("Grp_Left")) left->runAction(eng::MoveTo::create(SLIDE, eng::Vec2(-300, left->getPositionY())));
    if (eng::ui::Widget* right = widget("Grp_Right"))
        right->runAction(eng::MoveTo::create(SLIDE, eng::Vec2(1050, right->getPositionY())));
    // Removal waits a little longer than the slide, so both halves have left before the panel
    // disappears.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.31f), eng::RemoveSelf::create()));
}

}  // namespace zel
