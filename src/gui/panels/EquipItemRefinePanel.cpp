#include "gui/panels/EquipItemRefinePanel.h"

#include <string>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "app/Utils.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "gui/PayCheckPanel.h"
#include "gui/WidgetTable.h"
#include "gui/panels/SlotListView.h"
#include "gui/panels/SlotUI.h"
#include "items/BagMgr.h"
#include "items/EquipItemRefineMgr.h"
#include "items/Item.h"
#include "progress/GuideManager.h"
#include "resource/ResourceManager.h"

namespace zel {

using growth::lang;
using growth::toast;

namespace {

constexpr int LANG_STAT[3] = {197, 198, 199}, LANG_COLON = 206, LANG_BONUS = 200, LANG_REFUSED = 192,
              LANG_NO_SLOT = 237, LANG_FULL = 208, LANG_GAINED = 209, LANG_PAY_TITLE = 274, LANG_PAY_DES = 284;
constexpr int PROMPT_NO_MATERIAL = 4, PROMPT_TOP = 6;
constexpr int REFINE_LEVELS = 10;
constexpr float PICKER_RISE = 500, CLOSE_RISE = 480, BAR_STEP = 0.5f;
const eng::Color4B GREEN(0, 255, 0, 255);

int stat(const PropData& p, int k) { return k == 0 ? p.atk : k == 1 ? p.def : p.maxHp; }

eng::LayerColor* dimLayer(float scale) {
    auto* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, 210));
    dim->setScale(scale);
    dim->setPosition(0, -47);
    return dim;
}

void showItem(eng::Node* holder, const Slot* slot) {
    if (!holder || !slot) return;
    if (eng::Sprite* back = Item::getBack(slot->itemId())) holder->addChild(back);
    if (eng::Sprite* icon = Item::getIcon(slot->itemId())) holder->addChild(icon);
}

}  // namespace

EquipItemRefinePanel::EquipItemRefinePanel() { panelType = TYPE_EQUIP; }

EquipItemRefinePanel::~EquipItemRefinePanel() {
    if (BagMgr::instance().bag)
        for (Slot* s : BagMgr::instance().bag->slots) s->isSelected = false;
    event::post(event::REFINE_USE_EQUIP);
    event::post(event::EQUIP_UP_CLOSE);
}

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

    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("EquipRefine1.plist", "EquipRefine1.png");
    if (eng::Sprite* bar = eng::Sprite::createWithSpriteFrameName("RefineUpdateP.png")) {
        expTimer = eng::ProgressTimer::create(bar);
        expTimer->setType(eng::ProgressTimer::Type::BAR);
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

    grpMaterialSelect.reset(ui.get("GrpMaterialSelect"));
    if (grpMaterialSelect) pickerHome = grpMaterialSelect->getPosition();
    if (auto* list = dynamic_cast<eng::ui::ScrollView*>(ui.get("RGrpEquipList")))
        pickerListView.reset(SlotListView::create(eng::RefVector<Slot>(), list,
                                                  [this](SlotUI* v) { selectRefineMaterial(v); }, 6, 4, 70));
    if (auto* b = ui.get("BtnSureAdd")) b->addTouchEventListener([this](eng::Ref* s, int p) { onTouchButtonSure(s, p); });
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
    initSlot(mgr.priceSlot ? mgr.priceSlot.get() : mgr.view.goalSlot.get());
    if (grpCenter && grpMaterialSelect && grpCenter->getChildByTag(TAG_PICKER) == grpMaterialSelect.get())
        grpMaterialSelect->removeFromParent();
    events.listen(event::SHOP_REFINE, [this] { refineSuccess(); });
    pickedSlots.clear();
    return true;
}

void EquipItemRefinePanel::onEnter() {
    BasePanel::onEnter();
    auto* l = eng::EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    l->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    touchListener = ListenerHandle::addForNode(l, this);
    GuideManager::instance().guideNext();
}

void EquipItemRefinePanel::onExit() {
    touchListener.reset();
    BasePanel::onExit();
}

bool EquipItemRefinePanel::onTouchBegan(eng::Touch*, eng::Event*) { return true; }
void EquipItemRefinePanel::onTouchEnded(eng::Touch*, eng::Event* e) {
    if (e) e->stopPropagation();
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
    for (int i = 1; i <= REFINE_LEVELS; ++i) ui.show(("ImgStar" + std::to_string(i)).c_str(), i <= level);
}

// ---- Materials -------------------------------------------------------------------------

void EquipItemRefinePanel::onTouchMaterialSlot(eng::Ref* sender, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    auto* widget = dynamic_cast<eng::ui::Widget*>(sender);
    if (!widget) return;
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
    if (view().selected.contains(material)) mgr.selectMaterial(material);
    emptyMaterialWidget(i);
    updateRefineExpBar();
    updateRefineProp();
}

void EquipItemRefinePanel::openPicker() {
    if (EquipItemRefineMgr::instance().isRefineMax()) {
        ActionCaster::instance().castErrorPrompt(PROMPT_TOP, 0);
        return;
    }
    if (!pickerMask && grpCenter) {
        pickerMask.reset(dimLayer(1.5f));
        auto* l = eng::EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
        maskListener = ListenerHandle::addForNode(l, pickerMask.get());
        grpCenter->addChild(pickerMask.get(), 3);
    }
    updateMaterialProp();
}

bool EquipItemRefinePanel::ifHasMaterialInSlots() {
    for (const auto& m : materialSlots)
        if (m) return true;
    pickedCount = 0;
    openPicker();
    return false;
}

void EquipItemRefinePanel::updateMaterialProp() {
    isPickerOpen = true;
    pickedSlots.clear();
    if (grpCenter && grpMaterialSelect && !grpMaterialSelect->getParent())
        grpCenter->addChild(grpMaterialSelect.get(), 4, TAG_PICKER);
    if (grpMaterialSelect) {
        grpMaterialSelect->setVisible(true);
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
    if (pickedCount < getCurrentIdleSlotsNum() || wasSelected) {
        if (EquipItemRefineMgr::instance().selectMaterial(slot)) {
            // Only accepted toggles are recorded, so undoing them restores the earlier selection.
            pickedSlots.pushBack(slot);
            v->toggleSelected();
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
    ui.set("TxtNum", std::to_string(static_cast<int>(view().selected.size()) - filled) + "/" +
                         std::to_string(view().candidates.size()));
}

int EquipItemRefinePanel::getCurrentIdleSlotsNum() const {
    int idle = 0;
    for (int i = 0; i < MATERIAL_SLOTS; ++i) idle += materialSlotWidgets[i] && !materialSlots[i] ? 1 : 0;
    return idle;
}

void EquipItemRefinePanel::onTouchButtonSure(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    isPickerOpen = false;
    pickedSlots.clear();
    addMaterialToSlot(false);
    playExpAddAnimation();
    closePicker(false);
    updateRefineExpBar();
}

void EquipItemRefinePanel::closePicker(bool undo) {
    isPickerOpen = false;
    if (undo) unAddMaterial();
    if (!grpCenter || !grpMaterialSelect || grpCenter->getChildByTag(TAG_PICKER) != grpMaterialSelect.get()) return;
    grpMaterialSelect->stopAllActions();
    grpMaterialSelect->runAction(eng::MoveTo::create(SLIDE, pickerHome + eng::Vec2(0, PICKER_RISE)));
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
    const eng::RefVector<Slot> picks = pickedSlots;
    pickedSlots.clear();
    for (Slot* s : picks) mgr.selectMaterial(s);
    for (Slot* s : picks) s->isSelected = view().selected.contains(s);
}

void EquipItemRefinePanel::onTouchAutoSelect(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    if (EquipItemRefineMgr::instance().isRefineMax())
        ActionCaster::instance().castErrorPrompt(PROMPT_TOP, 0);
    else if (getCurrentIdleSlotsNum() > 0)
        addMaterialToSlot(true);
    else
        toast(lang(LANG_FULL));
    GuideManager::instance().guideNext();
}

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
    eng::RefVector<Slot> fresh;
    for (Slot* s : list) {
        bool shown = false;
        for (const auto& m : materialSlots) shown = shown || m.get() == s;
        if (!shown) fresh.pushBack(s);
    }
    eng::RefVector<Slot> placed;
    size_t next = 0;
    for (int i = 0; i < MATERIAL_SLOTS && next < fresh.size(); ++i) {
        if (materialSlots[i] || !materialSlotWidgets[i]) continue;
        Slot* s = fresh[next++];
        auto* holder = eng::Node::create();
        showItem(holder, s);
        materialSlotWidgets[i]->addChild(holder, 0, TAG_MATERIAL_ICON);
        materialSlotWidgets[i]->setScale(0.8f);
        materialSlots[i].reset(s);
        mgr.deleteSlotsFromMaterial(s);
        placed.pushBack(s);
    }
    if (automatic) {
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
    runAction(eng::Sequence::create(eng::DelayTime::create(SLIDE_DONE), eng::RemoveSelf::create()));
}

void EquipItemRefinePanel::onTouchReturn(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLOSE);
    closeWithSlide(CLOSE_RISE);
}

void EquipItemRefinePanel::backToMain() {
    if (isPickerOpen) {
        closePicker(true);
        return;
    }
    closeWithSlide(PICKER_RISE);
}

// ---- Preview ---------------------------------------------------------------------------

void EquipItemRefinePanel::updateRefineSlot() {
    EquipItemRefineMgr& mgr = EquipItemRefineMgr::instance();
    mgr.setEquipItem(goalSlot.get());
    if (mgr.isRefineMax() || !view().preview) {
        // Nothing can be fed at the top level: the slots are emptied, nothing is re-selected.
        clearMaterials();
    } else {
        for (const auto& m : materialSlots) {
            if (!m) continue;
            mgr.deleteSlotsFromMaterial(m.get());
            if (keepMaterials) mgr.selectMaterial(m.get());
        }
    }
    updateRefineProp();
    updateStar();
    updateExtraPropAdd();
    const EquipItem* goal = view().goalItem.get();
    if (goal && !mgr.isRefineMax()) {
        if (pickerListView) pickerListView->updateList(view().candidates, true);
        ui.show("BarExp", true);
        updateRefineExpBar();
    } else if (goal) {
        const EquipItemRefineData* row = EquipItem::getRefineData(goal->itemId);
        const int top = row ? row->exp[REFINE_LEVELS] : 0;
        ui.set("TxtExp", std::to_string(top) + "/" + std::to_string(top));
        if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(ui.get("BarExp"))) bar->setPercent(100);
        if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(ui.get("BarUpdate"))) bar->setPercent(100);
        ui.set("TxtGoldNeed", "0");
        ui.set("TxtExpAcquire", "0");
    }
}

void EquipItemRefinePanel::updateRefineProp() {
    const EquipItem* goal = view().goalItem.get();
    if (!goal) return;
    const ItemData* row = Item::getData(goal->itemId);
    if (!row) return;
    const auto* bless = dynamic_cast<const EquipBlessItem*>(goal);
    const auto* factor = ResourceManager::instance().getEquipItemRefineFactorData(row->color);
    const int level = goal->refineLevel;
    const bool top = level >= REFINE_LEVELS;
    int used = 0;
    reset();
    for (int k = 0; k < 3; ++k) {
        const int base = stat(row->baseProp, k);
        if (base <= 0) continue;
        const int current = base + stat(goal->refineProp, k) + (bless ? stat(bless->blessProp, k) : 0);
        const int gain = top || !factor ? 0 : (factor->factor[level + 1] - factor->factor[level]) * stat(row->refineProp, k) / 100;
        const std::string r = used == 0 ? "1" : "2";
        ++used;
        const std::string first = "TxtLeft" + r + "_1", second = "TxtLeft" + r + "_2";
        ui.show(first.c_str(), true);
        ui.show(second.c_str(), true);
        ui.set(first.c_str(), lang(LANG_STAT[k]) + lang(LANG_COLON) + "+" + std::to_string(current));
        ui.set(second.c_str(), "+" + std::to_string(gain));
    }
}

void EquipItemRefinePanel::updateExtraPropAdd() {
    const EquipItem* goal = view().goalItem.get();
    if (!goal) return;
    const ItemData* row = Item::getData(goal->itemId);
    const auto* crit = ResourceManager::instance().getEquipItemRefineCritData(row && row->refineId >= 1 ? row->refineId : 1);
    if (!crit) return;
    for (int k = 1; k <= 5; ++k) {
        const std::string prefix = "TxtRight" + std::to_string(k) + "_";
        const int type = crit->star[k - 1];
        ui.set((prefix + "1").c_str(), lang(LANG_BONUS + type) + lang(LANG_COLON) + " +" +
                                           std::to_string(crit->num[k - 1]) + (type > 3 ? "%" : ""));
        if (goal->refineLevel < 2 * k) continue;
        for (int j = 1; j <= 4; ++j)
            if (eng::ui::Text* t = ui.text((prefix + std::to_string(j)).c_str())) t->setTextColor(GREEN);
        ui.show((prefix + "2").c_str(), false);
    }
}

void EquipItemRefinePanel::levelProgress(const std::array<int, 11>& exp, int& e, int& n) {
    for (int k = 0; k < REFINE_LEVELS && e >= exp[k]; ++k) {
        e -= exp[k];
        n -= exp[k];
    }
}

void EquipItemRefinePanel::updateRefineExpBar() {
    const EquipItemRefineViewData& v = view();
    if (!v.goalSlot || !v.goalItem || !v.preview) return;
    const EquipItemRefineData* row = EquipItem::getRefineData(v.goalItem->itemId);
    if (!row) return;
    int e = v.preview->exp, n = v.preview->nextExp;
    int g = v.goalItem->exp, m = v.goalItem->nextExp;
    levelProgress(row->exp, e, n);
    levelProgress(row->exp, g, m);
    const int acquire = v.preview->exp - v.goalItem->exp;
    if (v.preview->exp != v.goalItem->exp && e < 1) e = n;
    ui.set("TxtExp", std::to_string(e) + "/" + std::to_string(n));
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(ui.get("BarExp"))) bar->setPercent(barPercent(g, m));
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(ui.get("BarUpdate"))) bar->setPercent(barPercent(e, n));
    ui.set("TxtGoldNeed", std::to_string(v.goldCost));
    ui.set("TxtExpAcquire", std::to_string(acquire));
}

void EquipItemRefinePanel::playExpAddAnimation() {
    const EquipItemRefineViewData& v = view();
    if (!expTimer || !v.goalItem || !v.preview) return;
    ui.show("BarUpdate", false);
    expTimer->stopAllActions();
    expTimer->setVisible(true);
    const auto done = [this] {
        ui.show("BarUpdate", true);
        if (expTimer) expTimer->setVisible(false);
    };
    const EquipItemRefineData* row = EquipItem::getRefineData(v.goalItem->itemId);
    const int goal = v.goalItem->exp, preview = v.preview->exp;
    const int base = row ? row->exp[0] : 0, step = row ? row->exp[1] : 0;
    if (goal > preview || step <= 0) {
        // Nothing to animate (or a refine row without a level size: an empty bar).
        expTimer->setPercentage(0);
        expTimer->runAction(eng::Sequence::create(eng::DelayTime::create(BAR_STEP), eng::CallFunc::create(done)));
        return;
    }
    const int start = (goal - base) % step * 100 / step;
    const int rest = (preview - base) % step;
    const int end = rest == 0 ? 100 : rest * 100 / step;
    const int levels = (preview - base) / step - (goal - base) / step - (end == 100 ? 1 : 0);
    expTimer->setPercentage(static_cast<float>(start));
    std::vector<eng::FiniteTimeAction*> steps;
    if (levels <= 0) {
        if (levels == 0) steps.push_back(eng::ProgressFromTo::create(BAR_STEP, start, end));
    } else {
        ui.show("BarExp", false);
        steps.push_back(eng::ProgressFromTo::create(BAR_STEP, start, 100));
        for (int i = 1; i < levels; ++i) steps.push_back(eng::ProgressFromTo::create(BAR_STEP, 0, 100));
        steps.push_back(eng::ProgressFromTo::create(BAR_STEP, 0, end));
    }
    steps.push_back(eng::DelayTime::create(BAR_STEP));
    steps.push_back(eng::CallFunc::create(done));
    expTimer->runAction(eng::Sequence::create(steps));
}

// ---- Refining --------------------------------------------------------------------------

void EquipItemRefinePanel::onTouchRefine(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    if (!ifHasMaterialInSlots()) return;
    EquipItemRefineMgr& mgr = EquipItemRefineMgr::instance();
    const int oldExp = view().goalItem ? view().goalItem->exp : 0;
    const int oldNext = view().goalItem ? view().goalItem->nextExp : 0;
    const int code = mgr.refine(false);
    if (code != 0) {
        ActionCaster::instance().castErrorPrompt(code, 0);
        return;
    }
    event::post(event::UPDATE_HERO_PROP);
    const int newExp = view().goalItem ? view().goalItem->exp : oldExp;
    if (newExp < oldNext) {
        std::string text = lang(LANG_GAINED);
        strreplace(text, "|0|", std::to_string(newExp - oldExp));
        toast(text);
    } else {
        growth::playSuccessEffect(this);
        Audio::playEffect(sound::EQUIP_UP_STAR);
    }
    clearMaterials();
    updateMoney();
    updateRefineSlot();
    GuideManager::instance().guideNext();
}

int EquipItemRefinePanel::diamondPrice() {
    const EquipItemRefineMgr& mgr = EquipItemRefineMgr::instance();
    const Slot* pricing = mgr.priceSlot ? mgr.priceSlot.get() : mgr.view.goalSlot.get();
    return pricing ? EquipItemRefineMgr::diamondPrice(pricing->itemId()) : 0;
}

void EquipItemRefinePanel::onTouchRefine1(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    if (EquipItemRefineMgr::instance().canRefine(true) == PROMPT_TOP) {
        ActionCaster::instance().castErrorPrompt(PROMPT_TOP, 0);
        return;
    }
    refineUseDia();
}

void EquipItemRefinePanel::refineUseDia() {
    if (payDialog && payDialog->getParent()) return;  // already shown
    payDialog.reset(PayCheckPanel::create());
    if (!payDialog || !layout) return;
    payDialog->setConfirmHandler([this](eng::Ref* s, int p) { payCheck(s, p); });
    payDialog->setCancelHandler([this](eng::Ref* s, int p) { payCancel(s, p); });
    growth::ScreenWidgets d(payDialog->getRoot(), PayCheckPanel::LAYOUT);
    d.outline({"Txt_Des", "TxtDiamon", "TxtDes1"});
    d.set("Txt_Des", lang(LANG_PAY_TITLE));
    d.set("TxtDes1", lang(LANG_PAY_DES));
    d.set("TxtDiamon", std::to_string(diamondPrice()));
    for (const char* n : {"Txt_Des", "TxtDiamon", "TxtDes1", "ImgDiamon"})
        if (eng::ui::Widget* w = d.get(n)) w->setPositionX(w->getPositionX() - 10);
    layout->addChild(payDialog.get(), 100);
}

void EquipItemRefinePanel::payCheck(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    const int price = diamondPrice();
    const int code = EquipItemRefineMgr::instance().refine(true);
    if (code == 0) {
        refineSuccess();
        updateMoney();
    } else {
        ActionCaster::instance().castErrorPrompt(code, price);
    }
}

// The dialog plays the click and removes itself; nothing was charged.
void EquipItemRefinePanel::payCancel(eng::Ref*, int) {}

void EquipItemRefinePanel::refineSuccess() {
    event::post(event::UPDATE_HERO_PROP);
    keepMaterials = true;
    growth::playSuccessEffect(this);
    Audio::playEffect(sound::EQUIP_UP_STAR);
    updateRefineSlot();
    keepMaterials = false;
    updateMoney();
}

}  // namespace zel
