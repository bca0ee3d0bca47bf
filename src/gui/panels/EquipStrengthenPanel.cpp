/*
 * Builds the strengthen screen over a dark backdrop and turns its two buttons into calls on
 * EquipItemBlessMgr, which holds the piece's state and does the charging. init loads the layout,
 * binds the widgets, picks the goal slot and fills the value rows, in that order, since the later
 * steps use what the earlier ones found. The gold button applies a level at once, while the
 * diamond button first opens a pay dialog and charges when that is confirmed. Both paths end by
 * redrawing the money and the rows from the manager. Closing slides the layout up before the panel
 * removes itself.
 */
#include "gui/panels/EquipStrengthenPanel.h"

#include <string>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Event.h"
#include "engine/scene/Layer.h"
#include "gui/PayCheckPanel.h"
#include "gui/panels/GrowthFeedback.h"
#include "gui/panels/ScreenWidgets.h"
#include "gui/panels/SlotUI.h"
#include "items/EquipItemBlessMgr.h"
#include "items/Item.h"
#include "progress/GuideManager.h"
#include "resource/ItemData.h"

namespace zel {

using growth::lang;

namespace {

// Indexed by the same k as stat(): k = 0 takes text 197 for attack, 1 takes 198 for defence and 2
// takes 199 for HP. A change of order must be made in both places.
constexpr int LANG_STAT[3] = {197, 198, 199}, LANG_COLON = 206, LANG_PAY_DES = 283;
// The canBless code on which the diamond button shows a prompt and opens no dialog.
constexpr int PROMPT_TOP = 7;

// Any k other than 0 or 1 reads maxHp, so callers keep k within 0 to 2.
int stat(const PropData& p, int k) { return k == 0 ? p.atk : k == 1 ? p.def : p.maxHp; }

// The four texts of each value row: current label, current value, next label, next value.
constexpr const char* ROWS[3][4] = {
    {"Txt_0", "TxtCur0", "Txt_2", "TxtNext0"}, {"Txt_1", "TxtCur1", "Txt_3", "TxtNext1"}, {"Txt_4", "TxtCur2", "Txt_5", "TxtNext2"}};

}  // namespace

EquipStrengthenPanel::EquipStrengthenPanel() { panelType = TYPE_EQUIP; }

EquipStrengthenPanel::~EquipStrengthenPanel() {
    // HeroPropPanel listens for this event to refresh its money. Nothing is posted while the
    // application is ending.
    if (!appEnding()) event::post(event::EQUIP_UP_CLOSE);
}

bool EquipStrengthenPanel::init() {
    if (!BasePanel::init()) return false;
    layout = vorc::getLayoutCfg(LAYOUT);
    if (!layout) return false;
    // Later lookups go through ui, so it is bound to the layout before initBless runs.
    ui = growth::ScreenWidgets(layout, LAYOUT);
    auto* back = eng::LayerColor::create(eng::Color4B(0, 0, 0, 210));
    back->setScale(1.3f);
    back->setPosition(10, -23);
    addChild(back);
    addChild(layout);
    // Puts the layout's x 400 left of the screen's middle: a visible width of 960 gives 480 - 400
    // = 80.
    layout->setPositionX(eng::Director::instance().getVisibleSize().width * 0.5f - 400);
    Audio::playEffect(sound::OPEN_PANEL_WITH_SLIDE);
    // Comes after setPositionX because the slide takes the current position as the place to return
    // to.
    growth::slideDownFrom(layout, RISE, SLIDE);
    // The goal is shown by its item icon and rarity frame.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(SlotUI::ICON_SHEET);
    // Finds grpEquipShow, which addEquipShow needs for the icon.
    initBless();
    // The tooltip names the goal through the manager's price slot.
    const EquipItemBlessMgr& mgr = EquipItemBlessMgr::instance();
    // The price slot wins and the current slot is the fallback, the same choice diamondPrice
    // makes. With neither set the icon box stays empty.
    addEquipShow(mgr.priceSlot ? mgr.priceSlot.get() : mgr.currentSlot.get());
    updateBlessProp();
    // Runs the same success steps as a confirmed dialog, for a strengthening that is announced by
    // event.
    events.listen(event::SHOP_STRENGTH, [this] { strengthenSuccess(); });
    return true;
}

// The base's shield takes the touches the panel's widgets leave.
void EquipStrengthenPanel::onEnter() {
    BasePanel::onEnter();
    GuideManager::instance().guideNext();
}

// A button missing from the layout is skipped and the rest of the panel still works.
void EquipStrengthenPanel::initBless() {
    grpCenter = ui.get("GrpCenter");
    grpEquipShow = ui.get("GrpEquipShow");
    btnLevelOne = ui.get("BtnLevelOne");
    btnManJi = ui.get("BtnManJi");
    if (btnLevelOne) btnLevelOne->addTouchEventListener([this](eng::Ref* s, int p) { onTouchBlessOne(s, p); });
    if (btnManJi) btnManJi->addTouchEventListener([this](eng::Ref* s, int p) { onTOuchBlessAll(s, p); });
    if (auto* close = ui.get("BtnClose"))
        close->addTouchEventListener([this](eng::Ref* s, int p) { onTouchClose(s, p); });
    setFontContour();
}

void EquipStrengthenPanel::setFontContour() {
    ui.outline({"Txt_name", "TxtGold", "TxtStr", "TxtGold_0"});
    for (const auto& row : ROWS)
        for (const char* n : row) ui.outline({n});
}

void EquipStrengthenPanel::addEquipShow(Slot* slot) {
    // Stored before the early returns, so updateBlessProp has its goal even when the icon box is
    // missing or the slot is null.
    goalSlot.reset(slot);
    if (!grpEquipShow) return;
    grpEquipShow->removeAllChildren();
    if (!slot) return;
    // The rarity back goes in first so that the icon is drawn over it.
    if (eng::Sprite* back = Item::getBack(slot->itemId())) grpEquipShow->addChild(back);
    if (eng::Sprite* icon = Item::getIcon(slot->itemId())) grpEquipShow->addChild(icon);
}

void EquipStrengthenPanel::setTextTwoVisble(bool visible) {
    for (const char* n : ROWS[1]) ui.show(n, visible);
}

// Gives 0 at the top level, in line with the "0" that updateBlessProp writes there.
int EquipStrengthenPanel::goldPrice() {
    const EquipItemBlessMgr& mgr = EquipItemBlessMgr::instance();
    return mgr.isBlessMax() ? 0 : mgr.goldCost;
}

int EquipStrengthenPanel::diamondPrice() {
    const EquipItemBlessMgr& mgr = EquipItemBlessMgr::instance();
    const Slot* pricing = mgr.priceSlot ? mgr.priceSlot.get() : mgr.currentSlot.get();
    return pricing ? EquipItemBlessMgr::diamondPrice(pricing->itemId()) : 0;
}

// Redraws the name, the value rows and the gold price. It is called on opening and after each
// success, and returns with the old texts in place when the manager has no current item or the
// item has no data row.
void EquipStrengthenPanel::updateBlessProp() {
    EquipItemBlessMgr& mgr = EquipItemBlessMgr::instance();
    // The goal goes to the manager first, because currentItem, isBlessMax and the gold cost are
    // read from it below.
    mgr.setEquipBlessItem(goalSlot.get());
    const EquipBlessItem* item = mgr.currentItem.get();
    if (!item) return;
    const ItemData* row = Item::getData(item->itemId);
    if (!row) return;
    if (eng::ui::Text* name = ui.text("Txt_name")) {
        name->setString(Item::getName(item->itemId) + "+" + std::to_string(item->blessLevel));
        name->setTextColor(Item::getColor4B(item->itemId));
    }
    // Collects the stats that strengthening raises. With strengthProp attack 5, defence 0 and HP
    // 40, growing becomes {0, 2, -1} and n is 2.
    int growing[3] = {-1, -1, -1}, n = 0;
    for (int k = 0; k < 3; ++k)
        if (stat(row->strengthProp, k) > 0) growing[n++] = k;
    // Writes stat k into row r. With base 100, refine 20, bless 15 and a step of 5, the row reads
    // "+135" now and "+140" next.
    const auto fill = [&](int r, int k) {
        const int current = stat(row->baseProp, k) + stat(item->refineProp, k) + stat(item->blessProp, k);
        const std::string label = lang(LANG_STAT[k]) + lang(LANG_COLON);
        ui.set(ROWS[r][0], label);
        ui.set(ROWS[r][1], "+" + std::to_string(current));
        ui.set(ROWS[r][2], label);
        ui.set(ROWS[r][3], "+" + std::to_string(current + stat(row->strengthProp, k)));
    };
    // A single growing stat goes to the last row, and the first two are hidden.
    if (n == 1) {
        for (int r = 0; r < 2; ++r)
            for (const char* t : ROWS[r]) ui.show(t, false);
        fill(2, growing[0]);
    } else if (n == 2) {
        // Two growing stats fill the first two rows in the order attack, defence, HP, and the last
        // row is hidden.
        for (const char* t : ROWS[2]) ui.show(t, false);
        fill(0, growing[0]);
        setTextTwoVisble(true);
        fill(1, growing[1]);
    } else {
        // All three stats grow (or none does): one row each, attack, defence, HP.
        for (const auto& r : ROWS)
            for (const char* t : r) ui.show(t, true);
        for (int k = 0; k < 3; ++k) fill(k, k);
    }
    // Must follow the row filling: the branches above turn "next" texts on, and at the top level
    // there is no next value to show.
    if (mgr.isBlessMax()) {
        ui.set("TxtGold", "0");
        for (const char* t : {"Txt_2", "TxtNext0", "TxtNext1", "TxtNext2", "Txt_3", "Txt_5"}) ui.show(t, false);
        ui.show("TxtMaxLevel", true);
        ui.outline({"TxtMaxLevel"});
    } else {
        ui.show("TxtMaxLevel", false);
        ui.set("TxtGold", std::to_string(goldPrice()));
    }
}

void EquipStrengthenPanel::onTouchBlessOne(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    // bless(false) is the gold step. A result other than 0 is the code of the prompt to show, and
    // nothing on the panel is redrawn then.
    const int code = EquipItemBlessMgr::instance().bless(false);
    if (code != 0) {
        ActionCaster::instance().castErrorPrompt(code, 0);
        return;
    }
    event::post(event::UPDATE_HERO_PROP);
    growth::playSuccessEffect(this);
    Audio::playEffect(sound::EQUIP_UP_STAR);
    // HeroPropPanel rebuilds its worn cells and its bag grid on this event.
    event::post(event::REFINE_USE_EQUIP);
    updateMoney();
    updateBlessProp();
    GuideManager::instance().guideNext();
}

// Stops here just for a piece at the top level. Other refusals come from bless(true) once the
// dialog is confirmed, and payCheck shows them.
void EquipStrengthenPanel::onTOuchBlessAll(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    if (EquipItemBlessMgr::instance().canBless(true) == PROMPT_TOP) {
        ActionCaster::instance().castErrorPrompt(PROMPT_TOP, 0);
        return;
    }
    blessUseDia();
}

void EquipStrengthenPanel::blessUseDia() {
    // One at a time: nothing while the dialog is up.
    growth::openPayDialog(payDialog, this, diamondPrice(), LANG_PAY_DES, [this](eng::Ref* s, int p) { payCheck(s, p); },
                          [this](eng::Ref* s, int p) { payCancel(s, p); });
}

void EquipStrengthenPanel::payCheck(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    // Read before bless(true) runs, so that the error prompt gets the price as it stood before the
    // attempt.
    const int price = diamondPrice();
    const int code = EquipItemBlessMgr::instance().bless(true);
    if (code == 0) {
        strengthenSuccess();
        Audio::playEffect(sound::EQUIP_UP_STAR);
        updateMoney();
        event::post(event::REFINE_USE_EQUIP);
    } else {
        ActionCaster::instance().castErrorPrompt(code, price);
    }
}

// The dialog plays the click and removes itself; nothing was charged.
void EquipStrengthenPanel::payCancel(eng::Ref*, int) {}

// Shared by payCheck and the SHOP_STRENGTH listener. The sound and the REFINE_USE_EQUIP event are
// left to payCheck.
void EquipStrengthenPanel::strengthenSuccess() {
    event::post(event::UPDATE_HERO_PROP);
    growth::playSuccessEffect(this);
    updateMoney();
    updateBlessProp();
}

// The layout moves for 0.3 s while the panel itself waits 0.31 s, so the slide has ended when the
// panel is removed.
void EquipStrengthenPanel::closeWithSlide() {
    if (layout) layout->runAction(eng::MoveBy::create(SLIDE, eng::Vec2(0, RISE)));
    runAction(eng::Sequence::create(eng::DelayTime::create(SLIDE_DONE), eng::RemoveSelf::create()));
}

void EquipStrengthenPanel::onTouchClose(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLOSE);
    closeWithSlide();
}

void EquipStrengthenPanel::backToMain() { closeWithSlide(); }

}  // namespace zel
