/*
 * Runs a screen where a piece of equipment is picked, fed with materials and refined for gold or
 * diamonds. init wires the buttons and two grids: a tap in the piece grid goes through
 * hideSelectPanel to updateRefineSlot, which passes the slot to EquipItemRefineMgr and redraws,
 * while a tap in the material grid changes the manager's selection. Stat lines, bar and gold cost
 * are read back from the manager's view, so the manager must be updated before they are drawn. A
 * successful refine runs updateRefineSlot again. The flags isPicking and isDiamondRefine are
 * raised around these calls and decide what reset clears.
 */
#include "gui/panels/EquipRefinePanel.h"

#include "app/ActionCaster.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "gui/TouchShield.h"
#include "gui/WidgetTable.h"
#include "gui/WidgetTouch.h"
#include "items/BagMgr.h"
#include "items/EquipItemRefineMgr.h"
#include "items/Item.h"
#include "resource/ItemData.h"
#include "resource/ResourceManager.h"

namespace zel {

namespace {

// The cast gives null for a missing widget as well as for one that is not a Text, so callers can
// pass lookups that failed and nothing happens.
void setText(eng::ui::Widget* w, const std::string& text) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(w)) t->setString(text);
}
void show(eng::Node* n, bool on) {
    if (n) n->setVisible(on);
}

}  // namespace

EquipRefinePanel::~EquipRefinePanel() = default;

eng::ui::Widget* EquipRefinePanel::widget(const char* name) const {
    return layout ? screenWidget(layout, LAYOUT, name) : nullptr;
}

// Only a missing layout or a failed node init makes this fail. Groups and buttons that are not
// found stay null, and the later code tests for them.
bool EquipRefinePanel::init() {
    if (!eng::Node::init()) return false;
    layout = vorc::getLayoutCfg(LAYOUT);
    if (!layout) return false;
    selectPanel = widget("GrpSelectPanel");
    goalHolder = widget("GrpEquipSlot");
    refineGroup = widget("GrpRefinePanel");
    // Looked up inside its group rather than from the layout root, so without the group it is null
    // too.
    txtRefineGold = refineGroup ? screenWidget(refineGroup, LAYOUT, "TxtRefineGold") : nullptr;
    txtRefineDiamond = refineGroup ? screenWidget(refineGroup, LAYOUT, "TxtRefineDiamond") : nullptr;
    expBarGroup = widget("GrpBarRefineExp");
    expBar = expBarGroup ? screenWidget(expBarGroup, LAYOUT, "BarRefineExp") : nullptr;
    txtRefineExp = expBarGroup ? screenWidget(expBarGroup, LAYOUT, "TxtRefineExp") : nullptr;
    txtRefineProp0 = widget("TxtRefineProp0");
    txtRefineProp1 = widget("TxtRefineProp1");
    auto bind = [this](eng::ui::Widget* w, void (EquipRefinePanel::*handler)(eng::Ref*, int)) {
        bindTouch(w, this, handler);
    };
    bind(widget("BtnReturn"), &EquipRefinePanel::onTouchReturn);
    bind(widget("BtnSelect"), &EquipRefinePanel::onTouchSelect);
    if (refineGroup) {
        bind(screenWidget(refineGroup, LAYOUT, "BtnRefine"), &EquipRefinePanel::onTouchRefine);
        bind(screenWidget(refineGroup, LAYOUT, "BtnRefine1"), &EquipRefinePanel::onTouchRefine1);
    }
    // Both grids start empty: showSelectPanel fills the pieces and updateRefineSlot fills the
    // materials.
    const eng::RefVector<Slot> none;
    auto* pieces = selectPanel ? screenWidgetAs<eng::ui::ScrollView>(selectPanel.get(), LAYOUT, "RGrpEquipView") : nullptr;
    if (pieces)
        pieceGrid = SlotListView::create(none, pieces, [this](SlotUI* c) { hideSelectPanel(c); }, 6, 4, 70);
    if (auto* materials = screenWidgetAs<eng::ui::ScrollView>(layout, LAYOUT, "RGrpEquipList"))
        materialGrid = SlotListView::create(none, materials, [this](SlotUI* c) { selectRefineMaterial(c); }, 2, 6, 70);
    // The picker shows only while picking; the panel keeps it in between.
    if (selectPanel) selectPanel->removeFromParent();
    addChild(layout);
    reset();
    // showSelectPanel posts this event when a goal is already shown, so the panel answers its own
    // post here.
    listeners.listen(event::RESET_MATERIAL_LIST, [this] { resetMaterialList(); });
    return true;
}

void EquipRefinePanel::onEnter() {
    eng::Node::onEnter();
    // onExit drops the listener, so entering again connects a fresh one; the test prevents a
    // second connection while one is live.
    if (!touchListener.connected()) touchListener = swallowTouches(this);  // the panel takes what its widgets leave
}

void EquipRefinePanel::onExit() {
    touchListener.reset();
    eng::Node::onExit();
}

// During a pick the groups and the goal view stay, because updateRefineSlot swaps the goal view
// itself; a diamond refine clears them even then. The stat lines are hidden every time, since
// updateRefineProp shows only those it fills.
void EquipRefinePanel::reset() {
    if (!isPicking || isDiamondRefine) {
        show(refineGroup, false);
        show(expBarGroup, false);
        if (goalHolder) goalHolder->removeAllChildren();
    }
    show(txtRefineProp0, false);
    show(txtRefineProp1, false);
}

// Opens the piece picker. With a goal already in place, the material list is reset first.
void EquipRefinePanel::showSelectPanel() {
    if (goalHolder && goalHolder->getChildByTag(GOAL_TAG)) event::post(event::RESET_MATERIAL_LIST);
    if (selectPanel && layout) {
        // The picker is attached only if it is not already there, since a node can have just one
        // parent and this may be called while it is open.
        if (!layout->getChildByTag(PICKER_TAG)) {
            selectPanel->setTag(PICKER_TAG);
            layout->addChild(selectPanel.get(), 5);
        }
        selectPanel->setVisible(true);
    }
    // Read from the bag at each opening, so the grid follows equipment gained or used up since the
    // last time.
    if (pieceGrid) {
        eng::RefVector<Slot> equipment;
        BagMgr::instance().getAllEquip(equipment, true);
        pieceGrid->updateList(equipment, false);
    }
}

// isPicking covers the whole call to updateRefineSlot, where it alters both reset and the material
// list update. A null cell, or one without a slot, only closes the picker and leaves the goal
// alone.
void EquipRefinePanel::hideSelectPanel(SlotUI* cell) {
    isPicking = true;
    if (layout) layout->removeChildByTag(PICKER_TAG);
    if (cell && cell->getSlot()) updateRefineSlot(cell->getSlot());
    isPicking = false;
}

// Makes slot the goal and redraws everything that depends on it. A null slot just clears the
// display and does not touch the manager.
void EquipRefinePanel::updateRefineSlot(Slot* slot) {
    goalSlot = slot;
    reset();
    if (!slot) return;
    auto& manager = EquipItemRefineMgr::instance();
    // A pick replaces the goal view rather than adding a second one under the same tag.
    if (goalHolder) {
        while (eng::Node* old = goalHolder->getChildByTag(GOAL_TAG)) old->removeFromParent();
        if (SlotUI* view = SlotUI::create(slot, nullptr)) goalHolder->addChild(view, 2, GOAL_TAG);
    }
    // Must come before updateRefineProp and the bar, which read the manager's view and not the
    // slot passed in.
    manager.setEquipItem(slot);
    // The diamond refine is priced by this goal, and shows what it charges.
    manager.setGoalSlot(slot);
    updateRefineProp();
    // At the top level only the goal view and stat lines are refreshed; there is no next level to
    // list materials or prices for.
    if (manager.isRefineMax()) return;
    // The flag is false for a new pick and true for the redraw after a refine.
    if (materialGrid) materialGrid->updateList(manager.view.candidates, !isPicking);
    show(expBarGroup, true);
    updateRefineExpBar();
    show(refineGroup, true);
    setText(txtRefineGold, std::to_string(manager.view.goldCost));
    setText(txtRefineDiamond, std::to_string(EquipItemRefineMgr::diamondPrice(slot->itemId())));
}

// The manager decides whether the material is taken. The cell's mark flips only after it agrees,
// so marks and selection stay in step. The diamond price is not redrawn, because it depends on the
// goal's item id and not on the materials.
void EquipRefinePanel::selectRefineMaterial(SlotUI* cell) {
    if (!cell || !cell->getSlot() || !cell->getSlot()->item) return;
    auto& manager = EquipItemRefineMgr::instance();
    if (manager.selectMaterial(cell->getSlot())) {
        cell->toggleSelected();
        updateRefineExpBar();
        updateRefineProp();
        setText(txtRefineGold, std::to_string(manager.view.goldCost));
    } else {
        ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(192),
                                            eng::Director::instance().getRunningScene(), false);
    }
}

// Base stats only decide which lines appear; the numbers are the refined part. With base attack
// 50, defence 0 and health 300, attack takes the first line and health the second. Refined attack
// 12 with a preview of 15 ends in "+12 -> 15", or "+12 (Max)" at the top level.
void EquipRefinePanel::updateRefineProp() {
    const auto& view = EquipItemRefineMgr::instance().view;
    if (!view.goalItem) return;
    const PropData base = Item::getPropData(view.goalItem->itemId);
    const bool top = EquipItemRefineMgr::instance().isRefineMax();
    struct Stat {
        int base, goal, preview, lang;
    };
    const PropData& goal = view.goalItem->refineProp;
    // Without a preview the goal's own values stand in, so the line shows no change, as in "+12 ->
    // 12".
    const PropData* preview = view.preview ? &view.preview->refineProp : nullptr;
    const Stat stats[3] = {{base.atk, goal.atk, preview ? preview->atk : goal.atk, 132},
                           {base.def, goal.def, preview ? preview->def : goal.def, 133},
                           {base.maxHp, goal.maxHp, preview ? preview->maxHp : goal.maxHp, 134}};
    bool first = true;
    for (const Stat& s : stats) {
        if (s.base <= 0) continue;
        std::string text = ResourceManager::instance().getLangData(s.lang) + "+" + std::to_string(s.goal);
        text += top ? " (Max)" : " -> " + std::to_string(s.preview);
        eng::ui::Widget* target = first ? txtRefineProp0 : txtRefineProp1;
        setText(target, text);
        show(target, true);
        first = false;
    }
}

// Strips finished levels from both totals. With entries 100, 150, 250, exp 280 and nextExp 500,
// the first two entries are used up, leaving 30 of 250, which is 12 percent. At most ten entries
// are taken, and a count of 0 means entries is never read, so it may be null.
EquipRefinePanel::Bar EquipRefinePanel::refineBar(int exp, int nextExp, const int* entries, int count) {
    Bar bar{exp, nextExp, 0};
    for (int i = 0; i < count && i < 10; ++i) {
        if (bar.e < entries[i]) break;
        bar.e -= entries[i];
        bar.n -= entries[i];
    }
    // A row whose entries use up the next level's experience has no bar to fill.
    bar.percent = bar.n > 0 ? bar.e * 100 / bar.n : 0;
    return bar;
}

void EquipRefinePanel::updateRefineExpBar() {
    const auto& view = EquipItemRefineMgr::instance().view;
    if (!view.goalSlot && !view.goalItem && !view.preview) return;
    // The preview is preferred, so the bar shows where the selected materials would lead; the goal
    // is used when there is none.
    const EquipItem* item = view.preview ? view.preview.get() : view.goalItem.get();
    if (!item) return;
    const EquipItemRefineData* row = EquipItem::getRefineData(item->itemId);
    // Without a refine row nothing is subtracted, and the bar shows the raw totals: 280 of 500 is
    // 56 percent.
    const Bar bar = row ? refineBar(item->exp, item->nextExp, row->exp.data(), static_cast<int>(row->exp.size()))
                        : refineBar(item->exp, item->nextExp, nullptr, 0);
    setText(txtRefineExp, std::to_string(bar.e) + "/" + std::to_string(bar.n));
    if (auto* loading = dynamic_cast<eng::ui::LoadingBar*>(expBar)) loading->setPercent(static_cast<float>(bar.percent));
}

void EquipRefinePanel::onTouchReturn(eng::Ref*, int phase) {
    if (GameContext::isTouchEventEnd(phase)) removeFromParent();
}

void EquipRefinePanel::onTouchSelect(eng::Ref*, int phase) {
    if (GameContext::isTouchEventEnd(phase)) showSelectPanel();
}

// Shared by both refine buttons. A nonzero code only raises the prompt and leaves the display as
// it was; on 0 the goal is taken again from the manager, so the redraw shows its new level.
void EquipRefinePanel::refineWith(bool diamonds) {
    auto& manager = EquipItemRefineMgr::instance();
    const int code = manager.refine(diamonds);
    if (code != 0)
        ActionCaster::instance().castErrorPrompt(code, 0);
    else
        updateRefineSlot(manager.view.goalSlot.get());
}

void EquipRefinePanel::onTouchRefine(eng::Ref*, int phase) {
    if (GameContext::isTouchEventEnd(phase)) refineWith(false);
}

void EquipRefinePanel::onTouchRefine1(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    // reset reads this flag during the redraw. It has to drop again afterwards, or the next pick
    // would hide the groups that a pick normally keeps.
    isDiamondRefine = true;
    refineWith(true);
    isDiamondRefine = false;
}

// An empty holder opens the piece picker; a filled one is emptied and its material withdrawn from
// the manager.
void EquipRefinePanel::onTouchMaterialSlot(eng::Ref* sender, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    auto* holder = dynamic_cast<eng::Node*>(sender);
    if (!holder) return;
    if (holder->getChildrenCount() == 0) {
        showSelectPanel();
        return;
    }
    // The panel keeps no material per holder: the holder's own slot view names it.
    Slot* material = nullptr;
    for (eng::Node* c : holder->getChildren())
        if (auto* cell = dynamic_cast<SlotUI*>(c)) material = cell->getSlot();
    // The view about to be removed may hold the last reference to the slot, so this one keeps it
    // alive until deleteMaterial has returned.
    eng::RefPtr<Slot> keep(material);
    holder->removeAllChildren();
    if (material) EquipItemRefineMgr::instance().deleteMaterial(material);
}

}  // namespace zel
