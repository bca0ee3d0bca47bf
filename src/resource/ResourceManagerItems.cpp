// Readers and lookups of the item and growth tables.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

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

// The keys "<prefix><first>", "<prefix><first + step>", ... up to last, made once.
std::vector<std::string> numberedKeys(const char* prefix, int first, int last, int step = 1) {
    std::vector<std::string> keys;
    for (int k = first; k <= last; k += step) keys.push_back(prefix + std::to_string(k));
    return keys;
}

// Fills list[at], list[at + 1], ... from the keys in turn.
template <size_t N>
void readList(TableRow& row, const std::vector<std::string>& keys, std::array<int, N>& list, int at) {
    for (size_t k = 0; k < keys.size() && at < static_cast<int>(N); ++k, ++at) row.read(keys[k], list[at]);
}

}  // namespace

void ResourceManager::loadItemData() {
    forEachRow("item.json", kAllRows, [this](TableRow& row) {
        auto d = std::make_unique<ItemData>();
        row.read("id", d->id);
        row.read("icon", d->icon);
        row.readText("name", d->name);
        row.readText("desc", d->desc);
        row.read("color", d->color);
        row.read("level", d->level);
        row.read("gold", d->gold);
        row.read("refineGold", d->refineGold);
        row.read("refineCfg", d->refineCfg);
        row.read("stack", d->stack);
        row.read("shareable", d->shareable);
        row.read("prof", d->prof);
        row.read("type", d->type);
        row.read("refineId", d->refineId);
        if (d->refineId <= 0) d->refineId = 1;
        row.read("strenthenIndex", d->strenthenIndex);
        row.read("atk", d->baseProp.atk);
        row.read("def", d->baseProp.def);
        row.read("hp", d->baseProp.maxHp);
        row.read("crtRate", d->baseProp.crtRate);
        row.read("refineAtk", d->refineProp.atk);
        row.read("refineDef", d->refineProp.def);
        row.read("refineHp", d->refineProp.maxHp);
        row.read("strengthenAtk", d->strengthProp.atk);
        row.read("strengthenDef", d->strengthProp.def);
        row.read("strengthenHp", d->strengthProp.maxHp);
        const int key = d->id;
        storeFirst(items_, key, std::move(d));
    });
}

void ResourceManager::loadProfData() {
    forEachRow("prof.json", kAllRows, [this](TableRow& row) {
        auto d = std::make_unique<ProfData>();
        row.read("prof", d->prof);
        row.read("level", d->level);
        row.read("exp", d->exp);
        row.read("atk", d->prop.atk);
        row.read("def", d->prop.def);
        row.read("hp", d->prop.maxHp);
        row.read("sp", d->prop.maxSp);
        row.read("crtRate", d->prop.crtRate);
        int key = 0;
        if (!profKey(d->prof, d->level, key)) {
            ENG_ERROR("config prof.json: row prof %d level %d skipped: key out of range", d->prof, d->level);
            return;
        }
        storeFirst(profs_, key, std::move(d));
    });
}

void ResourceManager::loadPetPropData() {
    forEachRow("petProp.json", kAllRows, [this](TableRow& row) {
        auto d = std::make_unique<PetPropData>();
        row.read("id", d->id);
        row.readText("name", d->name);
        row.readText("sprite", d->sprite);
        row.read("scale", d->scale);
        row.read("skillId", d->skillId);
        row.read("atk", d->prop.atk);
        row.read("def", d->prop.def);
        row.read("hp", d->prop.maxHp);
        row.read("diamond", d->diamond);
        row.read("itemId", d->itemId);
        row.read("color", d->color);
        row.read("icon", d->icon);
        static const auto kItemNumKeys = numberedKeys("itemNum", 1, kPetTrainLevels - 1);
        static const auto kGoldKeys = numberedKeys("gold", 1, kPetTrainLevels - 1);
        readList(row, kItemNumKeys, d->itemNum, 1);
        readList(row, kGoldKeys, d->gold, 1);
        row.read("unlockDiamond", d->unlockDiamond);
        row.read("unlockDiamond1", d->unlockDiamond1);
        row.read("unlockLevel", d->unlockLevel);
        row.read("unlockType", d->unlockType);
        row.read("unlockGold", d->unlockGold);
        row.readText("unlockLevelName", d->unlockLevelName);
        const int key = d->id;
        storeFirst(petProps_, key, std::move(d));
    });
}

void ResourceManager::loadPetTrainFactorData() {
    forEachRow("petTrainFactor.json", kAllRows, [this](TableRow& row) {
        auto d = std::make_unique<PetTrainFactorData>();
        row.read("level", d->level);
        row.read("factor", d->factor);
        const int key = d->level;
        storeFirst(petTrainFactors_, key, std::move(d));
    });
}

void ResourceManager::loadEquipItemRefineData() {
    forEachRow("equipItemRefine.json", kAllRows, [this](TableRow& row) {
        auto d = std::make_unique<EquipItemRefineData>();
        row.read("index", d->index);
        row.read("diamond", d->diamond);
        static const auto kExpKeys = numberedKeys("exp", 0, kRefineLevels - 1);
        readList(row, kExpKeys, d->exp, 0);
        const int key = d->index;
        storeFirst(equipItemRefines_, key, std::move(d));
    });
}

void ResourceManager::loadEquipItemRefineFactorData() {
    forEachRow("equipItemRefineFactor.json", kAllRows, [this](TableRow& row) {
        auto d = std::make_unique<EquipItemRefineFactorData>();
        row.read("color", d->color);
        static const auto kFactorKeys = numberedKeys("factor", 1, kRefineLevels - 1);
        readList(row, kFactorKeys, d->factor, 1);
        const int key = d->color;
        storeFirst(equipItemRefineFactors_, key, std::move(d));
    });
}

void ResourceManager::loadEquipItemRefineCritData() {
    forEachRow("EquipItemRefineCrit.json", kAllRows, [this](TableRow& row) {
        auto d = std::make_unique<EquipItemRefineCritData>();
        row.read("refineId", d->refineId);
        static const auto kStarKeys = numberedKeys("star", 2, 10, 2);
        static const auto kNumKeys = numberedKeys("num", 2, 10, 2);
        for (size_t k = 0; k < 5; ++k) {
            row.read(kStarKeys[k], d->star[k]);
            row.read(kNumKeys[k], d->num[k]);
        }
        const int id = d->refineId;
        storeFirst(equipItemRefineCrits_, id, std::move(d));
    });
}

void ResourceManager::loadEquipSlotBlessData() {
    forEachRow("equipSlotBless.json", kAllRows, [this](TableRow& row) {
        auto d = std::make_unique<EquipSlotBlessData>();
        row.read("type", d->type);
        row.read("level", d->level);
        row.read("atk", d->prop.atk);
        row.read("def", d->prop.def);
        row.read("hp", d->prop.maxHp);
        int key = 0;
        if (!slotBlessKey(d->type, d->level, key)) {
            ENG_ERROR("config equipSlotBless.json: row type %d level %d skipped: key out of range", d->type, d->level);
            return;
        }
        storeFirst(equipSlotBlesses_, key, std::move(d));
    });
}

void ResourceManager::loadEquipSlotBlessMaterialData() {
    forEachRow("equipSlotBlessMaterial.json", kAllRows, [this](TableRow& row) {
        auto d = std::make_unique<EquipSlotBlessMaterialData>();
        row.read("level", d->level);
        row.read("gold", d->gold);
        row.read("itemId1", d->itemId1);
        row.read("itemNum1", d->itemNum1);
        row.read("itemId2", d->itemId2);
        row.read("itemNum2", d->itemNum2);
        row.read("unlockLv", d->unlockLv);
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
