// Readers and lookups of the item and growth tables.
#include <cstdint>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "resource/ConfigReader.h"
#include "resource/FieldDesc.h"
#include "resource/ResourceManager.h"

namespace zel {

using eng::json::read;

bool profKey(int prof, int level, int& key) {
    const int64_t k = int64_t{prof} * 10000 + level;
    if (k < std::numeric_limits<int>::min() || k > std::numeric_limits<int>::max()) return false;
    key = static_cast<int>(k);
    return true;
}

bool slotBlessKey(int type, int level, int& key) { return profKey(type, level, key); }

namespace {

// Fills list[at], list[at + 1], ... from "<prefix><first>" .. "<prefix><last>".
template <size_t N>
void readList(const JValue& row, const char* prefix, int first, int last, std::array<int, N>& list, int at) {
    char key[64];
    for (int k = first; k <= last && at < static_cast<int>(N); ++k, ++at) {
        std::snprintf(key, sizeof key, "%s%d", prefix, k);
        read(row, key, list[at]);
    }
}

}  // namespace

void ResourceManager::loadItemData() {
    forEachRow("item.json", kAllRows, [this](const JValue& row) {
        auto d = std::make_unique<ItemData>();
        read(row, "id", d->id);
        read(row, "icon", d->icon);
        readText(row, "name", d->name);
        readText(row, "desc", d->desc);
        read(row, "color", d->color);
        read(row, "level", d->level);
        read(row, "gold", d->gold);
        read(row, "refineGold", d->refineGold);
        read(row, "refineCfg", d->refineCfg);
        read(row, "stack", d->stack);
        read(row, "shareable", d->shareable);
        read(row, "prof", d->prof);
        read(row, "type", d->type);
        read(row, "refineId", d->refineId);
        if (d->refineId <= 0) d->refineId = 1;
        read(row, "strenthenIndex", d->strenthenIndex);
        read(row, "atk", d->baseProp.atk);
        read(row, "def", d->baseProp.def);
        read(row, "hp", d->baseProp.maxHp);
        read(row, "crtRate", d->baseProp.crtRate);
        read(row, "refineAtk", d->refineProp.atk);
        read(row, "refineDef", d->refineProp.def);
        read(row, "refineHp", d->refineProp.maxHp);
        read(row, "strengthenAtk", d->strengthProp.atk);
        read(row, "strengthenDef", d->strengthProp.def);
        read(row, "strengthenHp", d->strengthProp.maxHp);
        const int key = d->id;
        storeFirst(items_, key, std::move(d));
    });
}

void ResourceManager::loadProfData() {
    forEachRow("prof.json", kAllRows, [this](const JValue& row) {
        auto d = std::make_unique<ProfData>();
        read(row, "prof", d->prof);
        read(row, "level", d->level);
        read(row, "exp", d->exp);
        read(row, "atk", d->prop.atk);
        read(row, "def", d->prop.def);
        read(row, "hp", d->prop.maxHp);
        read(row, "sp", d->prop.maxSp);
        read(row, "crtRate", d->prop.crtRate);
        int key = 0;
        if (!profKey(d->prof, d->level, key)) {
            ENG_ERROR("config prof.json: row prof %d level %d skipped: key out of range", d->prof, d->level);
            return;
        }
        storeFirst(profs_, key, std::move(d));
    });
}

void ResourceManager::loadPetPropData() {
    forEachRow("petProp.json", kAllRows, [this](const JValue& row) {
        auto d = std::make_unique<PetPropData>();
        read(row, "id", d->id);
        readText(row, "name", d->name);
        readText(row, "sprite", d->sprite);
        read(row, "scale", d->scale);
        read(row, "skillId", d->skillId);
        read(row, "atk", d->prop.atk);
        read(row, "def", d->prop.def);
        read(row, "hp", d->prop.maxHp);
        read(row, "diamond", d->diamond);
        read(row, "itemId", d->itemId);
        read(row, "color", d->color);
        read(row, "icon", d->icon);
        readList(row, "itemNum", 1, kPetTrainLevels - 1, d->itemNum, 1);
        readList(row, "gold", 1, kPetTrainLevels - 1, d->gold, 1);
        read(row, "unlockDiamond", d->unlockDiamond);
        read(row, "unlockDiamond1", d->unlockDiamond1);
        read(row, "unlockLevel", d->unlockLevel);
        read(row, "unlockType", d->unlockType);
        read(row, "unlockGold", d->unlockGold);
        readText(row, "unlockLevelName", d->unlockLevelName);
        const int key = d->id;
        storeFirst(petProps_, key, std::move(d));
    });
}

void ResourceManager::loadPetTrainFactorData() {
    forEachRow("petTrainFactor.json", kAllRows, [this](const JValue& row) {
        auto d = std::make_unique<PetTrainFactorData>();
        read(row, "level", d->level);
        read(row, "factor", d->factor);
        const int key = d->level;
        storeFirst(petTrainFactors_, key, std::move(d));
    });
}

void ResourceManager::loadEquipItemRefineData() {
    forEachRow("equipItemRefine.json", kAllRows, [this](const JValue& row) {
        auto d = std::make_unique<EquipItemRefineData>();
        read(row, "index", d->index);
        read(row, "diamond", d->diamond);
        readList(row, "exp", 0, kRefineLevels - 1, d->exp, 0);
        const int key = d->index;
        storeFirst(equipItemRefines_, key, std::move(d));
    });
}

void ResourceManager::loadEquipItemRefineFactorData() {
    forEachRow("equipItemRefineFactor.json", kAllRows, [this](const JValue& row) {
        auto d = std::make_unique<EquipItemRefineFactorData>();
        read(row, "color", d->color);
        readList(row, "factor", 1, kRefineLevels - 1, d->factor, 1);
        const int key = d->color;
        storeFirst(equipItemRefineFactors_, key, std::move(d));
    });
}

void ResourceManager::loadEquipItemRefineCritData() {
    forEachRow("EquipItemRefineCrit.json", kAllRows, [this](const JValue& row) {
        auto d = std::make_unique<EquipItemRefineCritData>();
        read(row, "refineId", d->refineId);
        char key[16];
        for (int k = 0; k < 5; ++k) {
            std::snprintf(key, sizeof key, "star%d", 2 * (k + 1));
            read(row, key, d->star[k]);
            std::snprintf(key, sizeof key, "num%d", 2 * (k + 1));
            read(row, key, d->num[k]);
        }
        const int id = d->refineId;
        storeFirst(equipItemRefineCrits_, id, std::move(d));
    });
}

void ResourceManager::loadEquipSlotBlessData() {
    forEachRow("equipSlotBless.json", kAllRows, [this](const JValue& row) {
        auto d = std::make_unique<EquipSlotBlessData>();
        read(row, "type", d->type);
        read(row, "level", d->level);
        read(row, "atk", d->prop.atk);
        read(row, "def", d->prop.def);
        read(row, "hp", d->prop.maxHp);
        int key = 0;
        if (!slotBlessKey(d->type, d->level, key)) {
            ENG_ERROR("config equipSlotBless.json: row type %d level %d skipped: key out of range", d->type, d->level);
            return;
        }
        storeFirst(equipSlotBlesses_, key, std::move(d));
    });
}

void ResourceManager::loadEquipSlotBlessMaterialData() {
    forEachRow("equipSlotBlessMaterial.json", kAllRows, [this](const JValue& row) {
        auto d = std::make_unique<EquipSlotBlessMaterialData>();
        read(row, "level", d->level);
        read(row, "gold", d->gold);
        read(row, "itemId1", d->itemId1);
        read(row, "itemNum1", d->itemNum1);
        read(row, "itemId2", d->itemId2);
        read(row, "itemNum2", d->itemNum2);
        read(row, "unlockLv", d->unlockLv);
        const int key = d->level;
        storeFirst(equipSlotBlessMaterials_, key, std::move(d));
    });
}

const ItemData* ResourceManager::getItemData(int id) const { return findRecord(items_, id); }
const ProfData* ResourceManager::getProfData(int key) const { return findRecord(profs_, key); }
const PetPropData* ResourceManager::getPetPropData(int id) const { return findRecord(petProps_, id); }
const PetTrainFactorData* ResourceManager::getPetTrainFactorData(int level) const { return findRecord(petTrainFactors_, level); }
const EquipItemRefineData* ResourceManager::getEquipItemRefineData(int index) const { return findRecord(equipItemRefines_, index); }
const EquipItemRefineFactorData* ResourceManager::getEquipItemRefineFactorData(int color) const {
    return findRecord(equipItemRefineFactors_, color);
}
const EquipItemRefineCritData* ResourceManager::getEquipItemRefineCritData(int refineId) const {
    return findRecord(equipItemRefineCrits_, refineId);
}
const EquipSlotBlessData* ResourceManager::getEquipSlotBlessData(int key) const { return findRecord(equipSlotBlesses_, key); }
const EquipSlotBlessMaterialData* ResourceManager::getEquipSlotBlessMaterialData(int level) const {
    return findRecord(equipSlotBlessMaterials_, level);
}

std::string ResourceManager::getItemIconName(int id) const {
    switch (id) {
        case 2000: return "Icon/money.png";
        case 2100: return "Icon/soul1.png";
        case 2101: return "Icon/soul2.png";
        case 2110: return "Icon/iron1.png";
        case 2111: return "Icon/iron2.png";
        default: return {};
    }
}

std::string ResourceManager::getItemName(int id) const {
    switch (id) {
        case 2000: return getLangData(18);
        case 2100: return getLangData(21);
        case 2101: return getLangData(22);
        case 2110: return getLangData(19);
        case 2111: return getLangData(20);
        default: return getLangData(-1);
    }
}

}  // namespace zel
