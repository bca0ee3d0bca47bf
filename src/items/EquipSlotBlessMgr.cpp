/*
 * Raises the bless level of one equipment position at a time. setEquipSlot must come first: it
 * picks the position and builds a preview one level higher plus the price of that step, and the
 * checks and bless then work from this shared state. canBless answers 0 or a refusal code, and
 * bless repeats that check before it takes payment, writes the new level through updateBlessData
 * and commits the change to BagMgr.
 */
#include "items/EquipSlotBlessMgr.h"

#include "app/GameContext.h"
#include "engine/core/Log.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "resource/ItemData.h"
#include "resource/ResourceManager.h"

namespace zel {
namespace {

Slot* materialSlot(int itemId, int needed) {
    Slot* s = Slot::create(Item::create(itemId));
    const SlotList* bag = BagMgr::instance().bag.get();
    s->num = bag ? bag->getItemNum(itemId) : 0;
    s->needNum = needed;
    return s;
}

// Counts the bag afresh instead of using the num stored when the slot was made, so later bag
// changes are seen. No material means nothing is short.
bool short_of(const Slot* material) {
    if (!material) return false;
    const SlotList* bag = BagMgr::instance().bag.get();
    return (bag ? bag->getItemNum(material->itemId()) : 0) < material->needNum;
}

}  // namespace

EquipSlotBlessMgr& EquipSlotBlessMgr::instance() {
    static EquipSlotBlessMgr mgr;
    return mgr;
}

void EquipSlotBlessMgr::init() {
    currentSlot.reset();
    preview.reset();
    material1.reset();
    material2.reset();
    unlockLevel = 0;
    goldCost = 0;
}

void EquipSlotBlessMgr::updateBlessData(EquipSlot* slot, int level) {
    if (!slot) return;
    slot->blessLevel = level;
    slot->blessProp = PropData{};
    if (level <= 0) {
        slot->blessMajor = 0;
        slot->blessMinor = 0;
        return;
    }
    // Ten levels make one major stage, with minor running from 1 to 10: level 10 gives major 0,
    // minor 10; level 11 gives major 1, minor 1; level 50 gives major 4, minor 10.
    slot->blessMajor = (level - 1) / 10;
    slot->blessMinor = (level - 1) % 10 + 1;
    int key = 0;
    const EquipSlotBlessData* row =
        slotBlessKey(slot->type, level, key) ? ResourceManager::instance().getEquipSlotBlessData(key) : nullptr;
    // The bonuses were zeroed above, so a missing row leaves the level set but adds no stats.
    if (!row) {
        ENG_ERROR("equipment position %d: no bless row for level %d", slot->type, level);
        return;
    }
    slot->blessProp.atk = row->prop.atk;
    slot->blessProp.def = row->prop.def;
    slot->blessProp.maxHp = row->prop.maxHp;
}

void EquipSlotBlessMgr::setEquipSlot(EquipSlot* slot) {
    preview.reset();
    material1.reset();
    material2.reset();
    currentSlot.reset(slot);
    if (!slot || slot->blessLevel >= MAX_LEVEL) return;
    const int next = slot->blessLevel + 1;
    // Creating the slot runs updateBlessData, so the preview already has its stage and stats; it
    // needs no item.
    preview.reset(EquipSlot::create(slot->type, next, nullptr));
    const EquipSlotBlessMaterialData* row = ResourceManager::instance().getEquipSlotBlessMaterialData(next);
    if (!row) {
        ENG_ERROR("no slot-bless material row for level %d", next);
        unlockLevel = 0;
        goldCost = 0;
        return;
    }
    unlockLevel = row->unlockLv;
    goldCost = row->gold;
    if (row->itemId1 > 0) material1.reset(materialSlot(row->itemId1, row->itemNum1));
    if (row->itemId2 >= 1) material2.reset(materialSlot(row->itemId2, row->itemNum2));
}

bool EquipSlotBlessMgr::isBlessMax() const { return currentSlot && currentSlot->blessLevel >= MAX_LEVEL; }

// True when the next level crosses a stage: 10 to 11 moves major from 0 to 1, while 0 to 1 stays
// in major 0 and costs gold.
bool EquipSlotBlessMgr::isMajorBless() const {
    return currentSlot && preview && preview->blessMajor > currentSlot->blessMajor;
}

int EquipSlotBlessMgr::getProp(PropData& gain) const {
    gain = PropData{};
    if (isBlessMax() || !preview || !currentSlot) return 1;
    gain.atk = preview->blessProp.atk - currentSlot->blessProp.atk;
    gain.def = preview->blessProp.def - currentSlot->blessProp.def;
    gain.maxHp = preview->blessProp.maxHp - currentSlot->blessProp.maxHp;
    return 0;
}

std::string EquipSlotBlessMgr::getMajorBlessName() const {
    return ResourceManager::instance().getLangData(10011 + (currentSlot ? currentSlot->blessMajor : 0));
}

int EquipSlotBlessMgr::canBless(bool useDiamonds) const {
    if (!currentSlot) return 4;
    if (isBlessMax()) return 1;
    const GlobalInfo* account = GameContext::globalInfo.get();
    if (useDiamonds) return account && account->getCash() >= DIAMOND_PRICE ? 0 : 3;
    if (isMajorBless()) {
        const CharInfo* hero = GameContext::charInfo;
        if (!hero || hero->level < unlockLevel) return 5;
        if (short_of(material1.get()) || short_of(material2.get())) return 4;
        return 0;
    }
    return account && account->getMoney() >= goldCost ? 0 : 2;
}

int EquipSlotBlessMgr::bless(bool useDiamonds) {
    const int code = canBless(useDiamonds);
    if (code != 0) return code;
    int level = currentSlot->blessLevel + 1;
    // Both currency branches use globalInfo unchecked because canBless returns 0 there only with
    // an account present. The branch must be chosen before updateBlessData, since isMajorBless
    // compares the current slot with the preview.
    if (useDiamonds) {
        GameContext::globalInfo->addCash(-DIAMOND_PRICE, 101);
        level = MAX_LEVEL;
    } else if (isMajorBless()) {
        SlotList* bag = BagMgr::instance().bag.get();
        for (const Slot* m : {material1.get(), material2.get()})
            if (m && bag) bag->removeItem(m->itemId(), m->needNum);
    } else {
        GameContext::globalInfo->addMoney(-goldCost, 1101);
    }
    updateBlessData(currentSlot.get(), level);
    BagMgr::instance().commitEquipChange();
    return 0;
}

}  // namespace zel
