/*
 * Raises the bless level of one chosen item, a level at a time for gold or straight to the top for
 * diamonds. setEquipBlessItem picks the item, computes the gold cost and builds a preview one
 * level higher; getProp compares the two, and bless checks, charges and applies. The cost and
 * preview are not renewed by bless, so setEquipBlessItem must run again before the next gold step.
 * Both ways end in BagMgr::commitEquipChange, which refreshes the hero and saves.
 */
#include "items/EquipItemBlessMgr.h"

#include <cmath>

#include "app/GameContext.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/ItemData.h"
#include "resource/ResourceManager.h"

namespace zel {
namespace {
constexpr int kQuestBless = 4;
constexpr int kFullBlessPriceNumber = 7;  // named number: the price of a tier-six item
}  // namespace

EquipItemBlessMgr& EquipItemBlessMgr::instance() {
    static EquipItemBlessMgr mgr;
    return mgr;
}

void EquipItemBlessMgr::init() {
    priceSlot.reset();
    currentSlot.reset();
    currentItem.reset();
    preview.reset();
    goldCost = 0;
}

void EquipItemBlessMgr::setEquipBlessItem(Slot* slot) {
    preview.reset();
    currentSlot.reset(slot);
    // Stays null for an empty slot or an item that cannot be blessed; canBless then answers 4.
    currentItem.reset(slot ? dynamic_cast<EquipBlessItem*>(slot->item.get()) : nullptr);
    if (!currentItem || currentItem->blessLevel >= MAX_LEVEL) return;
    const ItemData* row = Item::getData(currentItem->itemId);
    const int index = row ? row->strenthenIndex : 0;
    // The cost grows with the level being bought: with strenthenIndex 100, going from level 2 to 3
    // costs 100 * 3^1.3 = 417. Without an item row it is 0.
    goldCost = static_cast<int>(index * std::pow(static_cast<double>(currentItem->blessLevel + 1), 1.3));
    preview.reset(EquipBlessItem::create(currentItem->itemId, currentItem->exp, currentItem->blessLevel + 1));
}

bool EquipItemBlessMgr::isBlessMax() const { return currentItem && currentItem->blessLevel >= MAX_LEVEL; }

int EquipItemBlessMgr::getProp(PropData& gain) const {
    gain = PropData{};
    if (isBlessMax() || !preview || !currentItem) return 1;
    gain.atk = preview->blessProp.atk - currentItem->blessProp.atk;
    gain.def = preview->blessProp.def - currentItem->blessProp.def;
    gain.maxHp = preview->blessProp.maxHp - currentItem->blessProp.maxHp;
    return 0;
}

// The tens digit of the id sets the tier, and each tier doubles the price. Id 12340 has tier 4;
// with colour 1 that is (3 + 3) * 2^3 = 48. Tier 6 takes its price from the common data table
// instead, or 0 if the entry is missing.
int EquipItemBlessMgr::diamondPrice(int itemId) {
    const int t = (itemId / 10) % 10;
    if (t == 6) {
        const CommonData* n = ResourceManager::instance().getCommonData(kFullBlessPriceNumber);
        return n ? n->digit : 0;
    }
    return static_cast<int>((3 * Item::getColor(itemId) + 3) * std::pow(2.0, t - 1));
}

// Returns 0 when blessing can go ahead, 4 without an item, 7 at the top level, 3 when diamonds are
// short and 2 when gold is short. A missing account counts as short, so bless can use the account
// without testing it.
int EquipItemBlessMgr::canBless(bool useDiamonds) const {
    if (!currentItem) return 4;
    if (isBlessMax()) return 7;
    const GlobalInfo* account = GameContext::globalInfo.get();
    if (useDiamonds) {
        // A slot set by setGoalSlot decides the diamond price in place of the current one. bless
        // makes the same choice, so the sum checked is the sum charged.
        const Slot* pricing = priceSlot ? priceSlot.get() : currentSlot.get();
        if (!account || !pricing || account->getCash() < diamondPrice(pricing->itemId())) return 3;
        return 0;
    }
    if (!account || account->getMoney() < goldCost) return 2;
    return 0;
}

int EquipItemBlessMgr::bless(bool useDiamonds) {
    const int code = canBless(useDiamonds);
    if (code != 0) return code;
    GlobalInfo* account = GameContext::globalInfo.get();
    if (useDiamonds) {
        const Slot* pricing = priceSlot ? priceSlot.get() : currentSlot.get();
        account->addCash(-diamondPrice(pricing->itemId()), 101);
        blessSuccess();
        return 0;
    }
    account->addMoney(-goldCost, 1101);
    QuestManager::getInstance().update(kQuestBless, 1, false);
    // The level must be set before commitEquipChange, which works out the hero's properties and
    // saves from the item as it then is.
    updateEquipBlessData(currentItem.get(), preview ? preview->blessLevel : currentItem->blessLevel + 1);
    BagMgr::instance().commitEquipChange();
    if (currentItem->blessLevel >= MAX_LEVEL) AchievementManager::instance().onEquipStrength(1);
    return 0;
}

// Applies the top level without charging; bless takes the diamonds before calling it.
void EquipItemBlessMgr::blessSuccess() {
    if (!currentItem) return;
    QuestManager::getInstance().update(kQuestBless, 1, false);
    updateEquipBlessData(currentItem.get(), MAX_LEVEL);
    BagMgr::instance().commitEquipChange();
    AchievementManager::instance().onEquipStrength(1);
}

// The bonus is computed afresh from the level, not added to the old one, so repeating a call
// changes nothing. At level 3 a strengthProp.atk of 12 gives 36. Without an item row the bonus is
// zero.
void EquipItemBlessMgr::updateEquipBlessData(EquipBlessItem* item, int level) {
    if (!item) return;
    item->blessLevel = level;
    item->blessMax = MAX_LEVEL;
    const ItemData* row = Item::getData(item->itemId);
    item->blessProp = PropData{};
    if (!row) return;
    item->blessProp.atk = level * row->strengthProp.atk;
    item->blessProp.def = level * row->strengthProp.def;
    item->blessProp.maxHp = level * row->strengthProp.maxHp;
}

}  // namespace zel
