/*
 * Feeds equipment from the bag to a goal item to raise its refine level, or takes it to the top
 * for diamonds. setEquipItem fills the view with the goal, the candidates and a preview copy;
 * selecting materials changes only the preview and the gold cost, and refine then applies the
 * preview's experience to the real item. updateRefineData derives level and bonus from experience
 * for both. refine leaves the view as it was, so setEquipItem must run again before the next one.
 */
#include "items/EquipItemRefineMgr.h"

#include <algorithm>
#include <cmath>

#include "app/GameContext.h"
#include "engine/core/Log.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/ItemData.h"
#include "resource/ResourceManager.h"

namespace zel {
namespace {

constexpr int kMaxRefine = 10;
constexpr int kQuestRefine = 8;

// A rough worth of a piece, used to find cheap materials. Atk 100, def 20 and maxHp 300 give (500
// + 300 + 600) / 10 = 140.
int score(const Slot* slot) {
    PropData p = Item::getPropData(slot->itemId());
    if (const auto* e = dynamic_cast<const EquipItem*>(slot->item.get())) p += e->refineProp;
    if (const auto* b = dynamic_cast<const EquipBlessItem*>(slot->item.get())) p += b->blessProp;
    return (5 * p.atk + 15 * p.def + 2 * p.maxHp) / 10;
}

// Item type ascending, then id descending, after its equals.
void insertOrdered(eng::RefVector<Slot>& list, Slot* slot) {
    // Stops at the first entry that slot sorts before, so the list must already be in order.
    size_t at = 0;
    while (at < list.size() && !SlotList::cmpSlot(slot, list[at])) ++at;
    list.insert(at, slot);
}

}  // namespace

EquipItemRefineMgr& EquipItemRefineMgr::instance() {
    static EquipItemRefineMgr mgr;
    return mgr;
}

void EquipItemRefineMgr::init() {
    view = EquipItemRefineViewData{};
    priceSlot.reset();
}

int EquipItemRefineMgr::materialExp(const Slot* slot) {
    const auto* e = slot ? dynamic_cast<const EquipItem*>(slot->item.get()) : nullptr;
    return e ? e->exp : 0;
}

// Changes the preview copy alone; the goal item keeps its values until refine or refineSuccess.
void EquipItemRefineMgr::previewWith(int exp) {
    if (view.preview) updateRefineData(view.preview.get(), exp);
}

// Clears the last choice before anything else, so an early return leaves no old preview, materials
// or cost. Returns 1 when the goal is already at the top level, otherwise 0, also when the slot
// holds no equipment.
int EquipItemRefineMgr::setEquipItem(Slot* slot) {
    view.preview.reset();
    view.candidates.clear();
    view.selected.clear();
    view.goalSlot.reset(slot);
    view.goalItem.reset(slot ? dynamic_cast<EquipItem*>(slot->item.get()) : nullptr);
    view.goldCost = 0;
    if (!view.goalItem) return 0;
    if (view.goalItem->refineLevel >= kMaxRefine) return 1;
    BagMgr& bags = BagMgr::instance();
    // The goal may itself lie in the bag and must not be offered as its own material.
    if (bags.bag)
        for (Slot* s : bags.bag->slots)
            if (s != slot && Item::isEquip(s->itemId())) view.candidates.pushBack(s);
    const EquipItemRefineData* row = EquipItem::getRefineData(view.goalItem->itemId);
    view.diamond = row ? row->diamond : 0;
    view.preview.reset(EquipItem::create(view.goalItem->itemId, view.goalItem->exp));
    return 0;
}

bool EquipItemRefineMgr::isRefineMax() const { return view.goalItem && view.goalItem->refineLevel >= kMaxRefine; }

// Toggles a material: a selected slot is taken out, another is added. Returns 1 when the selection
// changed and 0 when it did not.
int EquipItemRefineMgr::selectMaterial(Slot* slot) {
    // Without a preview (no goal, or the goal is at the top level) there is nothing to feed.
    if (!slot || !view.preview || !view.goalItem) return 0;
    if (view.selected.contains(slot)) {
        deleteSlotsFromSelected(slot);
        view.goldCost = std::max(0, view.goldCost - 3 * materialExp(slot));
        // The sum starts again from the goal because the preview's experience is capped. With goal
        // 100, cap 500 and materials of 300 and 250 the preview shows 500; without the 300 it must
        // be 100 + 250 = 350, not 500 - 300 = 200.
        int exp = view.goalItem->exp;
        for (const Slot* s : view.selected) exp += materialExp(s);
        previewWith(exp);
        return 1;
    }
    // A full preview takes no more materials. The last one accepted may overshoot the cap, and its
    // whole experience is still charged at 3 gold a point.
    if (view.preview->exp >= view.preview->maxExp) return 0;
    addSlotsToSelected(slot);
    view.goldCost += 3 * materialExp(slot);
    previewWith(view.preview->exp + materialExp(slot));
    return 1;
}

// Unlike selectMaterial this does not toggle: a slot that is not selected stays so, and the
// preview is just computed again. Returns 1 for any slot that is not null.
int EquipItemRefineMgr::deleteMaterial(Slot* slot) {
    if (!slot) return 0;
    if (view.selected.contains(slot)) {
        deleteSlotsFromSelected(slot);
        // Takes back exactly what selecting it added.
        view.goldCost = std::max(0, view.goldCost - 3 * materialExp(slot));
    }
    if (view.goalItem) {
        int exp = view.goalItem->exp;
        for (const Slot* s : view.selected) exp += materialExp(s);
        previewWith(exp);
    }
    return 1;
}

void EquipItemRefineMgr::addSlotsToMaterial(Slot* slot) {
    if (slot) insertOrdered(view.candidates, slot);
}
void EquipItemRefineMgr::addSlotsToSelected(Slot* slot) {
    if (slot) insertOrdered(view.selected, slot);
}
void EquipItemRefineMgr::deleteSlotsFromMaterial(Slot* slot) { view.candidates.eraseObject(slot); }
void EquipItemRefineMgr::deleteSlotsFromSelected(Slot* slot) { view.selected.eraseObject(slot); }
void EquipItemRefineMgr::clearDataSelected() { view.selected.clear(); }

// Appends up to six bag pieces with the lowest scores, cheapest first, leaving out the goal and
// colours above 2. It only suggests them; nothing is selected here.
void EquipItemRefineMgr::getAutoAddMaterial(eng::RefVector<Slot>& out) const {
    const BagMgr& bags = BagMgr::instance();
    if (!bags.bag) return;
    std::vector<std::pair<Slot*, int>> kept;  // in order of retention
    for (Slot* s : bags.bag->slots) {
        if (s == view.goalSlot.get() || !Item::isEquip(s->itemId()) || Item::getColor(s->itemId()) > 2) continue;
        const int sc = score(s);
        if (kept.size() < 7) {
            kept.emplace_back(s, sc);
            continue;
        }
        // With seven kept, a new piece replaces the one with the highest score, and only if its
        // own score is lower. On a tie the piece found earlier stays.
        auto highest = kept.begin();
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if (it->second > highest->second) highest = it;
        if (sc < highest->second) *highest = {s, sc};
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (size_t i = 0; i < kept.size() && i < 6; ++i) out.pushBack(kept[i].first);
}

// The tens digit of the id is the tier, and each tier doubles the price: id 12340 with colour 1
// costs (1 + 1) * 4 * 2^3 = 64.
int EquipItemRefineMgr::diamondPrice(int itemId) {
    const int color = Item::getColor(itemId);
    const int t = (itemId / 10) % 10;
    return static_cast<int>((color + 1) * 4 * std::pow(2.0, t - 1));
}

// Returns 0 when refining can go ahead, 4 without a goal or without materials for gold, 6 at the
// top level, 3 when diamonds are short and 2 when gold is short. A missing account counts as
// short, which lets refine use it untested.
int EquipItemRefineMgr::canRefine(bool useDiamonds) const {
    if (!view.goalItem) return 4;
    if (view.goalItem->refineLevel >= kMaxRefine) return 6;
    const GlobalInfo* account = GameContext::globalInfo.get();
    if (useDiamonds) {
        const Slot* pricing = priceSlot ? priceSlot.get() : view.goalSlot.get();
        if (!account || !pricing || account->getCash() < diamondPrice(pricing->itemId())) return 3;
        return 0;
    }
    // Refining for gold needs at least one material.
    if (view.selected.empty()) return 4;
    if (!account || account->getMoney() < view.goldCost) return 2;
    return 0;
}

int EquipItemRefineMgr::refine(bool useDiamonds) {
    const int code = canRefine(useDiamonds);
    if (code != 0) return code;
    GlobalInfo* account = GameContext::globalInfo.get();
    if (useDiamonds) {
        // Must pick the same slot as canRefine, so that the price charged is the one that was
        // checked. The selected materials are not used up when paying with diamonds.
        const Slot* pricing = priceSlot ? priceSlot.get() : view.goalSlot.get();
        account->addCash(-diamondPrice(pricing->itemId()), 102);
        refineSuccess();
        return 0;
    }
    BagMgr& bags = BagMgr::instance();
    // The materials leave the bag before commitEquipChange saves it; saved the other way round,
    // they would still be in the written bag.
    for (Slot* s : view.selected)
        if (bags.bag) bags.bag->removeSlot(s);
    account->addMoney(-view.goldCost, 1102);
    QuestManager::getInstance().update(kQuestRefine, 1, false);
    // The preview's experience already holds the goal's own plus the materials, capped. The update
    // comes before the achievement call, which reads the new level.
    updateRefineData(view.goalItem.get(), view.preview ? view.preview->exp : view.goalItem->exp);
    AchievementManager::instance().onEquipRefine(view.goalItem->refineLevel);
    BagMgr::instance().commitEquipChange();
    return 0;
}

// Applies the top level without charging; refine takes the diamonds first.
void EquipItemRefineMgr::refineSuccess() {
    if (!view.goalItem) return;
    QuestManager::getInstance().update(kQuestRefine, 1, false);
    updateRefineData(view.goalItem.get(), view.goalItem->maxExp);
    AchievementManager::instance().onEquipRefine(view.goalItem->refineLevel);
    BagMgr::instance().commitEquipChange();
}

// Sets experience, level, thresholds and bonus from exp alone. The old bonus is cleared first, so
// repeated calls do not add up.
void EquipItemRefineMgr::updateRefineData(EquipItem* item, int exp) {
    if (!item) return;
    const int id = item->itemId;
    item->refineProp = PropData{};
    if (!EquipItem::getRefineData(id)) {
        // Without a curve nothing can be derived; the stored experience is kept, not clamped away.
        ENG_ERROR("item %d has no refine row; its experience %d is kept as it is", id, exp);
        item->exp = exp;
        item->refineLevel = item->nextExp = item->maxExp = 0;
        return;
    }
    item->maxExp = EquipItem::calcRefineExp(id, kMaxRefine);
    // Experience below 1 means a fresh item, which starts at the curve's value for level 0.
    if (exp < 1) exp = EquipItem::calcRefineExp(id, 0);
    item->exp = std::min(exp, item->maxExp);
    // Counts the thresholds reached. If levels 1 and 2 need 50 and 120, experience 60 gives level
    // 1 and nextExp 120. The curve must not fall from one level to the next, as the loop stops at
    // the first threshold not met.
    int level = 0;
    while (level < kMaxRefine && EquipItem::calcRefineExp(id, level + 1) <= item->exp) ++level;
    item->refineLevel = level;
    item->nextExp = level >= kMaxRefine ? item->maxExp : EquipItem::calcRefineExp(id, level + 1);

    const ItemData* row = Item::getData(id);
    if (!row) return;
    auto& rm = ResourceManager::instance();
    // Stays 0 when the colour has no factor row; the scaled part is then zero, while the bonuses
    // for even levels below still count.
    int f = 0;
    if (const auto* factor = rm.getEquipItemRefineFactorData(row->color))
        f = factor->factor[level];
    else
        ENG_ERROR("item %d: no refine factor row for colour %d", id, row->color);
    // The factor is a percentage. Multiplying before dividing keeps the precision: 45 * 130 / 100
    // = 58, with the fraction dropped.
    item->refineProp.atk = row->refineProp.atk * f / 100;
    item->refineProp.def = row->refineProp.def * f / 100;
    item->refineProp.maxHp = row->refineProp.maxHp * f / 100;
    const auto* crit = rm.getEquipItemRefineCritData(row->refineId > 0 ? row->refineId : 1);
    if (!crit) return;
    // Every second level adds one extra bonus, and those of lower levels stay. Level 5 takes
    // entries 0 and 1, for levels 2 and 4; level 10 takes entries 0 to 4. star picks the property
    // and num the amount.
    for (int l = 2; l <= level; l += 2) {
        const int k = l / 2 - 1;
        switch (crit->star[k]) {
        case 1: item->refineProp.atk += crit->num[k]; break;
        case 2: item->refineProp.def += crit->num[k]; break;
        case 3: item->refineProp.maxHp += crit->num[k]; break;
        case 4: item->refineProp.crtRate += crit->num[k]; break;
        default: break;
        }
    }
}

}  // namespace zel
