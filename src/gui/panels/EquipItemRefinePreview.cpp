// The refine panel's preview (values, bonuses, experience bar and its animation) and the gold
// and diamond refines.
#include <string>
#include <vector>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/SoundNames.h"
#include "app/Utils.h"
#include "engine/scene/Actions.h"
#include "engine/ui/LoadingBar.h"
#include "gui/PayCheckPanel.h"
#include "gui/panels/EquipItemRefinePanel.h"
#include "gui/panels/GrowthFeedback.h"
#include "gui/panels/ScreenWidgets.h"
#include "gui/panels/SlotListView.h"
#include "items/EquipItemRefineMgr.h"
#include "items/Item.h"
#include "progress/GuideManager.h"
#include "resource/ItemData.h"
#include "resource/ResourceManager.h"

namespace zel {

using growth::lang;
using growth::toast;

namespace {

// LANG_STAT follows the index order of stat(): attack, defence, maximum health. LANG_BONUS is a
// base to which updateExtraPropAdd adds the bonus type, so type 2 reads text 202.
constexpr int LANG_STAT[3] = {197, 198, 199}, LANG_COLON = 206, LANG_BONUS = 200, LANG_GAINED = 209,
              LANG_PAY_DES = 284;
constexpr int PROMPT_TOP = 6;
// Also the last index of the 11-entry exp row, so exp[REFINE_LEVELS] stays in range.
constexpr int REFINE_LEVELS = 10;
constexpr float BAR_STEP = 0.5f;
const eng::Color4B GREEN(0, 255, 0, 255);

int stat(const PropData& p, int k) { return k == 0 ? p.atk : k == 1 ? p.def : p.maxHp; }

}  // namespace

// ---- Preview ---------------------------------------------------------------------------

void EquipItemRefinePanel::updateRefineSlot() {
    // The goal is handed over first, because the top-level test, preview and candidates used below
    // are all read back from the manager.
    EquipItemRefineMgr& mgr = EquipItemRefineMgr::instance();
    mgr.setEquipItem(goalSlot.get());
    if (mgr.isRefineMax() || !view().preview) {
        // Nothing can be fed at the top level: the slots are emptied, nothing is re-selected.
        clearMaterials();
    } else {
        // Each filled slot is taken out of the manager's selection and put back only while
        // keepMaterials is set, as refineSuccess does around its call.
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
        // The top level bypasses levelProgress: if exp[10] is 500 the label reads 500/500, both
        // bars are full, and cost and gain are 0. Without a refine row the label is 0/0.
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
        // The bless part counts only for an EquipBlessItem; for other equipment the cast gives
        // null and adds nothing.
        const int current = base + stat(goal->refineProp, k) + (bless ? stat(bless->blessProp, k) : 0);
        // Factors are percentages of the row's refineProp. With factors 100 and 120 and a refine
        // value of 50, the next level adds 20 * 50 / 100 = 10, rounded toward zero. Testing top
        // first keeps level + 1 from being looked up at the last level.
        const int gain = top || !factor ? 0 : (factor->factor[level + 1] - factor->factor[level]) * stat(row->refineProp, k) / 100;
        // The row depends on how many stats were already shown, not on k, so an item with only
        // defence and health starts at row 1 with defence.
        const std::string r = used == 0 ? "1" : "2";
        ++used;
        const std::string first = "TxtLeft" + r + "_1", second = "TxtLeft" + r + "_2";
        ui.show(first.c_str(), true);
        ui.show(second.c_str(), true);
        ui.set(first.c_str(), lang(LANG_STAT[k]) + lang(LANG_COLON) + "+" + std::to_string(current));
        ui.set(second.c_str(), "+" + std::to_string(gain));
    }
}

// Fills the five bonus lines from the goal's crit row and marks those already earned. A missing
// item row or a refineId below 1 falls back to crit row 1.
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
        // Bonus k is earned at refine level 2 * k. At level 5, bonuses 1 and 2 (levels 2 and 4)
        // turn green and lose their second text, while bonus 3 still waits for level 6.
        if (goal->refineLevel < 2 * k) continue;
        for (int j = 1; j <= 4; ++j)
            if (eng::ui::Text* t = ui.text((prefix + std::to_string(j)).c_str())) t->setTextColor(GREEN);
        ui.show((prefix + "2").c_str(), false);
    }
}

// Entries are level sizes, not running totals, since each is compared with what is left of e. For
// entries 0, 100, 200 with e = 150 and n = 300, the loop leaves e = 50 and n = 200, then stops
// because 50 < 200. exp[10] is never subtracted.
void EquipItemRefinePanel::levelProgress(const std::array<int, 11>& exp, int& e, int& n) {
    for (int k = 0; k < REFINE_LEVELS && e >= exp[k]; ++k) {
        e -= exp[k];
        n -= exp[k];
    }
}

// Puts the goal's present progress in BarExp and the preview's in BarUpdate. Each is reduced by
// its own levels, so a preview that passes a level is measured against the later level's size.
void EquipItemRefinePanel::updateRefineExpBar() {
    const EquipItemRefineViewData& v = view();
    if (!v.goalSlot || !v.goalItem || !v.preview) return;
    const EquipItemRefineData* row = EquipItem::getRefineData(v.goalItem->itemId);
    if (!row) return;
    int e = v.preview->exp, n = v.preview->nextExp;
    int g = v.goalItem->exp, m = v.goalItem->nextExp;
    levelProgress(row->exp, e, n);
    levelProgress(row->exp, g, m);
    // Taken from the raw totals, since e and g have lost their finished levels and may belong to
    // different ones.
    const int acquire = v.preview->exp - v.goalItem->exp;
    // A preview that ends exactly on a level boundary is left with e = 0. Setting e to n shows a
    // full bar, such as 200/200, instead of an empty one, but only if experience was really added.
    if (v.preview->exp != v.goalItem->exp && e < 1) e = n;
    ui.set("TxtExp", std::to_string(e) + "/" + std::to_string(n));
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(ui.get("BarExp"))) bar->setPercent(barPercent(g, m));
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(ui.get("BarUpdate"))) bar->setPercent(barPercent(e, n));
    ui.set("TxtGoldNeed", std::to_string(v.goldCost));
    ui.set("TxtExpAcquire", std::to_string(acquire));
}

// Sweeps expTimer from the goal's experience to the preview's, one fill per level, while BarUpdate
// is hidden. Earlier actions are stopped first so that two sweeps never drive the timer together.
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
    // This exit also guards the divisions below against a step of 0. The delay still ends in done,
    // so BarUpdate comes back.
    if (goal > preview || step <= 0) {
        // Nothing to animate (or a refine row without a level size: an empty bar).
        expTimer->setPercentage(0);
        expTimer->runAction(eng::Sequence::create(eng::DelayTime::create(BAR_STEP), eng::CallFunc::create(done)));
        return;
    }
    // All levels are treated as exp[1] long, counted from exp[0]. With base 0, step 100, goal 30
    // and preview 250, start is 30, end is 50 and levels is 2, giving the fills 30 to 100, 0 to
    // 100 and 0 to 50.
    const int start = (goal - base) % step * 100 / step;
    const int rest = (preview - base) % step;
    const int end = rest == 0 ? 100 : rest * 100 / step;
    // An exact multiple is drawn as the finished level at 100 rather than the next at 0, hence the
    // one less: from 30 to 200, levels is 1 and the fills are 30 to 100 and 0 to 100.
    const int levels = (preview - base) / step - (goal - base) / step - (end == 100 ? 1 : 0);
    expTimer->setPercentage(static_cast<float>(start));
    std::vector<eng::FiniteTimeAction*> steps;
    if (levels <= 0) {
        // levels is -1 when goal and preview sit on the same boundary; no fill is queued then,
        // only the closing delay and done.
        if (levels == 0) steps.push_back(eng::ProgressFromTo::create(BAR_STEP, start, end));
    } else {
        // The goal's own bar would no longer fit once the sweep leaves its level. Below the top
        // level, updateRefineSlot shows it again.
        ui.show("BarExp", false);
        steps.push_back(eng::ProgressFromTo::create(BAR_STEP, start, 100));
        for (int i = 1; i < levels; ++i) steps.push_back(eng::ProgressFromTo::create(BAR_STEP, 0, 100));
        steps.push_back(eng::ProgressFromTo::create(BAR_STEP, 0, end));
    }
    // Holds the finished bar for half a second before done hides the timer.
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
    // Copied before the refine, because the goal's experience is read again afterwards to measure
    // the gain.
    const int oldExp = view().goalItem ? view().goalItem->exp : 0;
    const int oldNext = view().goalItem ? view().goalItem->nextExp : 0;
    const int code = mgr.refine(false);
    if (code != 0) {
        ActionCaster::instance().castErrorPrompt(code, 0);
        return;
    }
    event::post(event::UPDATE_HERO_PROP);
    const int newExp = view().goalItem ? view().goalItem->exp : oldExp;
    // Staying below the old threshold means no level was gained, so only the gain is reported:
    // from 120 of 300 to 250 the toast says 130. Reaching 300 plays the success effect instead.
    if (newExp < oldNext) {
        std::string text = lang(LANG_GAINED);
        strreplace(text, "|0|", std::to_string(newExp - oldExp));
        toast(text);
    } else {
        growth::playSuccessEffect(this);
        Audio::playEffect(sound::EQUIP_UP_STAR);
    }
    // The slots are emptied before updateRefineSlot walks them. A failed refine has returned by
    // now, so it keeps its materials and does not advance the guide.
    clearMaterials();
    updateMoney();
    updateRefineSlot();
    GuideManager::instance().guideNext();
}

// The manager's priceSlot takes precedence over the viewed goal; with neither, the price is 0.
int EquipItemRefinePanel::diamondPrice() {
    const EquipItemRefineMgr& mgr = EquipItemRefineMgr::instance();
    const Slot* pricing = mgr.priceSlot ? mgr.priceSlot.get() : mgr.view.goalSlot.get();
    return pricing ? EquipItemRefineMgr::diamondPrice(pricing->itemId()) : 0;
}

// Only code 6 stops the dialog from opening. Any other refusal surfaces in payCheck, as the code
// returned by refine.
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
    // One at a time: nothing while the dialog is up.
    growth::openPayDialog(
        payDialog, layout, diamondPrice(), LANG_PAY_DES, [this](eng::Ref* s, int p) { payCheck(s, p); },
        [this](eng::Ref* s, int p) { payCancel(s, p); });
}

// Runs the diamond refine once the dialog is confirmed. The price is read before refine can change
// the manager's record, and is passed to the prompt on failure.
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

// keepMaterials is raised only around updateRefineSlot, so the slots' materials are selected again
// for the new preview. If the goal is now at the top, that method empties the slots regardless.
// Leaving the flag set would make later refreshes reselect as well.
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
