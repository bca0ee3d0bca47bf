/*
 * Runs the equipment refining panel: it shows the goal item, lets the player fill the material
 * slots by hand from a sliding picker or automatically, and slides away on closing. The manager's
 * view holds the candidates and the selection, while materialSlots records which material sits in
 * which widget. Picking in the list toggles the manager's selection, the sure button moves the
 * picks into idle widgets, and going back out of the picker reverts them. After each placement, a
 * material that is selected but has no widget is deselected, so both records agree.
 */
#include "gui/panels/EquipItemRefinePanel.h"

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
#include "engine/ui/ScrollView.h"
#include "gui/PayCheckPanel.h"
#include "gui/WidgetTable.h"
#include "gui/panels/SlotListView.h"
#include "gui/panels/SlotUI.h"
#include "gui/TouchShield.h"
#include "items/BagMgr.h"
#include "items/EquipItemRefineMgr.h"
#include "items/Item.h"
#include "progress/GuideManager.h"
#include "resource/CodeAssets.h"

namespace zel {

using growth::lang;
using growth::toast;

namespace {

constexpr int LANG_REFUSED = 192, LANG_NO_SLOT = 237, LANG_FULL = 208;
constexpr int PROMPT_NO_MATERIAL = 4, PROMPT_TOP = 6;
constexpr int REFINE_LEVELS = 10;
// PICKER_RISE is how far above its home the picker waits and also the panel's own travel in init
// and backToMain; CLOSE_RISE belongs to the close button.
constexpr float PICKER_RISE = 500, CLOSE_RISE = 480;

eng::LayerColor* dimLayer(float scale) {
    auto* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, 210));
    dim->setScale(scale);
    dim->setPosition(0, -47);
    return dim;
}

// The back goes in before the icon, so the icon is drawn over it. A null holder or slot leaves
// things as they are.
void showItem(eng::Node* holder, const Slot* slot) {
    if (!holder || !slot) return;
    if (eng::Sprite* back = Item::getBack(slot->itemId())) holder->addChild(back);
    if (eng::Sprite* icon = Item::getIcon(slot->itemId())) holder->addChild(icon);
}

}  // namespace

EquipItemRefinePanel::EquipItemRefinePanel() { panelType = TYPE_EQUIP; }

// The selection marks live on the bag's slots, which outlast this panel, so they are cleared here
// or other views of the bag would still show them. The bag itself may already be gone.
EquipItemRefinePanel::~EquipItemRefinePanel() {
    if (BagMgr::instance().bag)
        for (Slot* s : BagMgr::instance().bag->slots) s->isSelected = false;
    if (appEnding()) return;  // as every panel: nothing is posted once the application ends
    event::post(event::REFINE_USE_EQUIP);
    event::post(event::EQUIP_UP_CLOSE);
}

// Returns the manager's own data by reference, so what is read through it reflects each change the
// manager makes.
EquipItemRefineViewData& EquipItemRefinePanel::view() { return EquipItemRefineMgr::instance().view; }

bool EquipItemRefinePanel::init() {
    if (!BasePanel::init()) return false;
    layout = vorc::getLayoutCfg(LAYOUT);
    if (!layout) return false;
    ui = growth::ScreenWidgets(layout, LAYOUT);
    const eng::Size visible = eng::Director::instance().getVisibleSize();
    auto* back = dimLayer(1.3f);
    addChild(back, 1);
    addChild(layout, 1);
    layout->setPositionX(visible.width * 0.5f - 400);
    Audio::playEffect(sound::OPEN_PANEL_WITH_SLIDE);
    growth::slideDownFrom(layout, PICKER_RISE, SLIDE);

    if (auto* close = ui.get("BtnClose"))
        close->addTouchEventListener([this](eng::Ref* s, int p) { onTouchReturn(s, p); });
    grpCenter = ui.get("GrpCenter");
    grpUpRight = ui.get("GrpUpRight");
    grpEquipSlot = ui.get("GrpEquipSlot");

    // The goal is shown by its item icon and rarity frame.
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(SlotUI::ICON_SHEET);
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("EquipRefine1.plist", "EquipRefine1.png");
    if (eng::Sprite* bar = eng::Sprite::createWithSpriteFrameName(asset::FRAME_REFINE_UP)) {
        expTimer = eng::ProgressTimer::create(bar);
        expTimer->setType(eng::ProgressTimer::Type::BAR);
        // A midpoint at x = 0 with a change rate of (1, 0) makes the bar grow from left to right
        // at full height.
        expTimer->setMidpoint(eng::Vec2(0, 1));
        expTimer->setBarChangeRate(eng::Vec2(1, 0));
        expTimer->setPercentage(0);
        expTimer->setVisible(false);
        if (eng::ui::Widget* grpExp = ui.get("GrpExp")) {
            if (eng::ui::Widget* barExp = ui.get("BarExp")) expTimer->setPosition(barExp->getPosition());
            grpExp->addChild(expTimer, 1);
        }
    }
    if (auto* b = ui.get("BtnRefine")) b->addTouchEventListener([this](eng::Ref* s, int p) { onTouchRefine(s, p); });
    if (auto* b = ui.get("BtnRefine1")) b->addTouchEventListener([this](eng::Ref* s, int p) { onTouchRefine1(s, p); });
    if (auto* b = ui.get("BtnAutoAdd")) b->addTouchEventListener([this](eng::Ref* s, int p) { onTouchAutoSelect(s, p); });

    // Held by a counted reference, because the picker is taken out of the scene while closed and
    // must survive that. Its layout position is stored now as the place each later slide returns
    // to.
    grpMaterialSelect.reset(ui.get("GrpMaterialSelect"));
    if (grpMaterialSelect) pickerHome = grpMaterialSelect->getPosition();
    if (auto* list = dynamic_cast<eng::ui::ScrollView*>(ui.get("RGrpEquipList")))
        pickerListView.reset(SlotListView::create(eng::RefVector<Slot>(), list,
                                                  [this](SlotUI* v) { selectRefineMaterial(v); }, 6, 4, 70));
    if (auto* b = ui.get("BtnSureAdd")) b->addTouchEventListener([this](eng::Ref* s, int p) { onTouchButtonSure(s, p); });
    // Widget names count from 1 and the arrays from 0. A widget missing from the layout leaves a
    // null entry that is treated as no slot at all.
    for (int i = 0; i < MATERIAL_SLOTS; ++i) {
        const std::string name = "GrpSlot" + std::to_string(i + 1);
        materialSlotWidgets[i] = ui.get(name.c_str());
        if (materialSlotWidgets[i])
            materialSlotWidgets[i]->addTouchEventListener([this](eng::Ref* s, int p) { onTouchMaterialSlot(s, p); });
    }
    reset();
    setFontContour();
    // The tooltip names the goal through the manager's price slot.
    const EquipItemRefineMgr& mgr = EquipItemRefineMgr::instance();
    // The manager's price slot wins when it is set; the view's goal slot is the fallback, and it
    // may be null.
    initSlot(mgr.priceSlot ? mgr.priceSlot.get() : mgr.view.goalSlot.get());
    // The picker leaves the tree after its list and button have been looked up and wired.
    // updateMaterialProp puts it back under the same tag when it is opened.
    if (grpCenter && grpMaterialSelect && grpCenter->getChildByTag(TAG_PICKER) == grpMaterialSelect.get())
        grpMaterialSelect->removeFromParent();
    events.listen(event::SHOP_REFINE, [this] { refineSuccess(); });
    pickedSlots.clear();
    return true;
}

// The base's shield takes the touches the panel's widgets leave.
void EquipItemRefinePanel::onEnter() {
    BasePanel::onEnter();
    GuideManager::instance().guideNext();
}

void EquipItemRefinePanel::reset() {
    for (const char* n : {"TxtLeft1_1", "TxtLeft1_2", "TxtLeft2_1", "TxtLeft2_2"}) ui.show(n, false);
}

void EquipItemRefinePanel::setFontContour() {
    ui.outline({"TxtNum", "TxtEquipName", "TxtLeft1_1", "TxtLeft1_2", "TxtLeft2_1", "TxtLeft2_2", "TxtExp", "TxtEqu",
                "TxtGoldNeed_0", "TxtGoldNeed", "TxtExpAcquire_0", "TxtExpAcquire"});
    for (int k = 1; k <= 5; ++k)
        for (int j = 1; j <= 2; ++j) ui.outline("TxtRight" + std::to_string(k) + "_" + std::to_string(j));
}

// The holder is emptied first, so a repeated call replaces the icon. With a null slot the holder
// stays empty and the name keeps its old text.
void EquipItemRefinePanel::initSlot(Slot* slot) {
    goalSlot.reset(slot);
    if (grpEquipSlot) {
        grpEquipSlot->removeAllChildren();
        showItem(grpEquipSlot, slot);
    }
    if (slot) {
        if (eng::ui::Text* name = ui.text("TxtEquipName")) {
            name->setString(Item::getName(slot->itemId()));
            name->setTextColor(Item::getColor4B(slot->itemId()));
        }
    }
    updateRefineSlot();
}

void EquipItemRefinePanel::updateStar() {
    const EquipItem* goal = view().goalItem.get();
    const int level = goal ? goal->refineLevel : 0;
    // A goal at level 3 shows stars 1 to 3 and hides 4 to 10; without a goal all ten are hidden.
    for (int i = 1; i <= REFINE_LEVELS; ++i) ui.show(("ImgStar" + std::to_string(i)).c_str(), i <= level);
}

// ---- Materials -------------------------------------------------------------------------

void EquipItemRefinePanel::onTouchMaterialSlot(eng::Ref* sender, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    auto* widget = dynamic_cast<eng::ui::Widget*>(sender);
    if (!widget) return;
    // The index comes from the widget's tag, so the slots' tags must run on from TAG_FIRST_SLOT; a
    // tag outside that range is ignored.
    const int i = widget->getTag() - TAG_FIRST_SLOT;
    if (i < 0 || i >= MATERIAL_SLOTS) return;
    pickedCount = 0;
    if (!materialSlots[i]) {
        openPicker();
        return;
    }
    ui.show("BarExp", true);
    EquipItemRefineMgr& mgr = EquipItemRefineMgr::instance();
    Slot* material = materialSlots[i].get();
    mgr.addSlotsToMaterial(material);
    // selectMaterial is a toggle, so it is called only for a material that is still selected;
    // otherwise the call would select it.
    if (view().selected.contains(material)) mgr.selectMaterial(material);
    // Comes after the manager calls because it drops this panel's reference, through which the raw
    // pointer was obtained.
    emptyMaterialWidget(i);
    updateRefineExpBar();
    updateRefineProp();
}

void EquipItemRefinePanel::openPicker() {
    if (EquipItemRefineMgr::instance().isRefineMax()) {
        ActionCaster::instance().castErrorPrompt(PROMPT_TOP, 0);
        return;
    }
    // The mask may still be there when the picker is reopened during its closing slide, and is
    // then reused. It lies at z-order 3, under the picker at 4, and takes the touches meant for
    // the panel behind.
    if (!pickerMask && grpCenter) {
        pickerMask.reset(dimLayer(1.5f));
        maskListener = swallowTouches(pickerMask.get());
        grpCenter->addChild(pickerMask.get(), 3);
    }
    updateMaterialProp();
}

// More than a question: when all slots are empty it opens the picker before returning false, so
// the caller can simply stop.
bool EquipItemRefinePanel::ifHasMaterialInSlots() {
    for (const auto& m : materialSlots)
        if (m) return true;
    pickedCount = 0;
    openPicker();
    return false;
}

void EquipItemRefinePanel::updateMaterialProp() {
    // Also tells a closing callback that is still waiting to leave the mask and the picker in
    // place.
    isPickerOpen = true;
    pickedSlots.clear();
    // Reopened during the closing slide, the picker still has its parent and must not be added a
    // second time.
    if (grpCenter && grpMaterialSelect && !grpMaterialSelect->getParent())
        grpCenter->addChild(grpMaterialSelect.get(), 4, TAG_PICKER);
    if (grpMaterialSelect) {
        grpMaterialSelect->setVisible(true);
        // Stops a closing slide that is still running, which would otherwise pull against the new
        // one.
        grpMaterialSelect->stopAllActions();
        Audio::playEffect(sound::OPEN_PANEL_WITH_SLIDE);
        grpMaterialSelect->setPosition(pickerHome + eng::Vec2(0, PICKER_RISE));
        grpMaterialSelect->runAction(eng::MoveTo::create(SLIDE, pickerHome));
    }
    if (pickerListView) pickerListView->updateList(view().candidates, true);
    updateMaterialNumView();
}

void EquipItemRefinePanel::selectRefineMaterial(SlotUI* v) {
    Slot* slot = v ? v->getSlot() : nullptr;
    if (!slot) return;
    const bool wasSelected = view().selected.contains(slot);
    // Limits new picks to the idle slots but lets a pick be taken back at the limit: with two idle
    // slots and two picks, a third is refused while touching a picked one still deselects it.
    if (pickedCount < getCurrentIdleSlotsNum() || wasSelected) {
        if (EquipItemRefineMgr::instance().selectMaterial(slot)) {
            // Only accepted toggles are recorded, so undoing them restores the earlier selection.
            pickedSlots.pushBack(slot);
            v->toggleSelected();
            // Read after the toggle, so selecting counts up and deselecting counts down.
            pickedCount += view().selected.contains(slot) ? 1 : -1;
            updateMaterialNumView();
        } else {
            toast(lang(LANG_REFUSED));
        }
    } else {
        toast(lang(LANG_NO_SLOT));
    }
}

void EquipItemRefinePanel::updateMaterialNumView() {
    int filled = 0;
    for (const auto& m : materialSlots) filled += m ? 1 : 0;
    // Materials already in slots are part of the selection, so they are subtracted: five selected
    // with three placed shows 2 before the slash.
    ui.set("TxtNum", std::to_string(static_cast<int>(view().selected.size()) - filled) + "/" +
                         std::to_string(view().candidates.size()));
}

int EquipItemRefinePanel::getCurrentIdleSlotsNum() const {
    int idle = 0;
    // A slot whose widget is missing does not count as idle, which matches the places
    // addMaterialToSlot is able to fill.
    for (int i = 0; i < MATERIAL_SLOTS; ++i) idle += materialSlotWidgets[i] && !materialSlots[i] ? 1 : 0;
    return idle;
}

void EquipItemRefinePanel::onTouchButtonSure(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    isPickerOpen = false;
    // The picks are accepted, so their undo record is dropped before they are placed.
    pickedSlots.clear();
    addMaterialToSlot(false);
    playExpAddAnimation();
    closePicker(false);
    updateRefineExpBar();
}

// With undo the picks made since opening are reverted; the sure button passes false to keep them.
// The undo happens even when the picker is not attached and there is nothing to slide.
void EquipItemRefinePanel::closePicker(bool undo) {
    isPickerOpen = false;
    if (undo) unAddMaterial();
    if (!grpCenter || !grpMaterialSelect || grpCenter->getChildByTag(TAG_PICKER) != grpMaterialSelect.get()) return;
    grpMaterialSelect->stopAllActions();
    grpMaterialSelect->runAction(eng::MoveTo::create(SLIDE, pickerHome + eng::Vec2(0, PICKER_RISE)));
    // Runs on the panel and not on the picker, so stopping the picker's actions on reopening does
    // not cancel it; the flag tested inside decides instead.
    runAction(eng::Sequence::create(eng::DelayTime::create(SLIDE_DONE), eng::CallFunc::create([this] {
        if (isPickerOpen) return;  // opened again meanwhile
        maskListener.reset();
        if (pickerMask) pickerMask->removeFromParent();
        pickerMask.reset();
        if (grpMaterialSelect) grpMaterialSelect->removeFromParent();
    })));
}

void EquipItemRefinePanel::unAddMaterial() {
    EquipItemRefineMgr& mgr = EquipItemRefineMgr::instance();
    // Works on a copy, so the record can be cleared before the manager is called.
    const eng::RefVector<Slot> picks = pickedSlots;
    pickedSlots.clear();
    // Replays each recorded toggle. A slot picked and then unpicked is recorded twice, so it is
    // toggled twice and ends as it was before.
    for (Slot* s : picks) mgr.selectMaterial(s);
    // A second pass, because the marks have to follow the final selection and not a state halfway
    // through the toggles.
    for (Slot* s : picks) s->isSelected = view().selected.contains(s);
}

void EquipItemRefinePanel::onTouchAutoSelect(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    // Checked in this order: a goal at its top level is refused even with idle slots, and full
    // slots are refused before a search for materials. The guide moves on in each case.
    if (EquipItemRefineMgr::instance().isRefineMax())
        ActionCaster::instance().castErrorPrompt(PROMPT_TOP, 0);
    else if (getCurrentIdleSlotsNum() > 0)
        addMaterialToSlot(true);
    else
        toast(lang(LANG_FULL));
    GuideManager::instance().guideNext();
}

// Automatic filling takes the manager's proposal and selects what was placed; manual filling takes
// what the picker has already selected.
void EquipItemRefinePanel::addMaterialToSlot(bool automatic) {
    EquipItemRefineMgr& mgr = EquipItemRefineMgr::instance();
    eng::RefVector<Slot> list;
    if (automatic) {
        mgr.getAutoAddMaterial(list);
        if (list.empty()) {
            ActionCaster::instance().castErrorPrompt(PROMPT_NO_MATERIAL, 0);
            return;
        }
    } else {
        list = view().selected;
    }
    // The selection also contains materials placed earlier, which are filtered out here so that
    // none gets a second widget.
    eng::RefVector<Slot> fresh;
    for (Slot* s : list) {
        bool shown = false;
        for (const auto& m : materialSlots) shown = shown || m.get() == s;
        if (!shown) fresh.pushBack(s);
    }
    eng::RefVector<Slot> placed;
    size_t next = 0;
    // Fills idle widgets from the left until either runs out: with three new materials and two
    // idle widgets the third is left over.
    for (int i = 0; i < MATERIAL_SLOTS && next < fresh.size(); ++i) {
        if (materialSlots[i] || !materialSlotWidgets[i]) continue;
        Slot* s = fresh[next++];
        auto* holder = eng::Node::create();
        showItem(holder, s);
        materialSlotWidgets[i]->addChild(holder, 0, TAG_MATERIAL_ICON);
        materialSlotWidgets[i]->setScale(0.8f);
        materialSlots[i].reset(s);
        // A placed material leaves the candidates, so the picker does not offer it again; touching
        // its slot puts it back.
        mgr.deleteSlotsFromMaterial(s);
        placed.pushBack(s);
    }
    if (automatic) {
        // Just the placed ones are selected, and the test keeps the toggle from deselecting one
        // that already was.
        for (Slot* s : placed)
            if (!view().selected.contains(s)) mgr.selectMaterial(s);
    }
    // A selected material without a widget would be consumed unseen: it is deselected.
    deselectUnshown();
    if (automatic) {
        updateRefineExpBar();
        updateRefineProp();
        if (!placed.empty()) playExpAddAnimation();
    }
}

void EquipItemRefinePanel::deselectUnshown() {
    EquipItemRefineMgr& mgr = EquipItemRefineMgr::instance();
    // A copy, since selectMaterial changes the selection while this loop runs.
    const eng::RefVector<Slot> selected = view().selected;
    for (Slot* s : selected) {
        bool shown = false;
        for (const auto& m : materialSlots) shown = shown || m.get() == s;
        if (!shown) {
            mgr.selectMaterial(s);
            s->isSelected = false;
        }
    }
}

// Clears the icon and the panel's reference but leaves the manager's selection and candidates
// alone; a caller that returns the material must do that itself.
void EquipItemRefinePanel::emptyMaterialWidget(int i) {
    if (materialSlotWidgets[i]) materialSlotWidgets[i]->removeChildByTag(TAG_MATERIAL_ICON);
    materialSlots[i].reset();
}

void EquipItemRefinePanel::clearMaterials() {
    for (int i = 0; i < MATERIAL_SLOTS; ++i) emptyMaterialWidget(i);
}

// ---- Closing ---------------------------------------------------------------------------

void EquipItemRefinePanel::closeWithSlide(float rise) {
    if (layout) layout->runAction(eng::MoveBy::create(SLIDE, eng::Vec2(0, rise)));
    // The removal runs on the panel itself and waits for SLIDE_DONE, so the layout has time to
    // slide out before everything goes.
    runAction(eng::Sequence::create(eng::DelayTime::create(SLIDE_DONE), eng::RemoveSelf::create()));
}

void EquipItemRefinePanel::onTouchReturn(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLOSE);
    closeWithSlide(CLOSE_RISE);
}

// An open picker is closed first and its picks are undone; the panel closes on a call with no
// picker open.
void EquipItemRefinePanel::backToMain() {
    if (isPickerOpen) {
        closePicker(true);
        return;
    }
    closeWithSlide(PICKER_RISE);
}

}  // namespace zel
