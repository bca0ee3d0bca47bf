// Readers and lookups of the item and growth tables.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "resource/ConfigReader.h"
#include "resource/DescribedTable.h"
#include "resource/FieldDesc.h"
#include "resource/ItemData.h"
#include "resource/ResourceManager.h"

namespace zel {

using eng::json::read;

// Packs two numbers into one int as prof * 10000 + level, so prof 3 at level 45 gives 30045. Pairs
// stay distinct only while level is within 0 to 9999: prof 1 at level 10000 would share the key
// 20000 with prof 2 at level 0. On false, key is left untouched.
bool profKey(int prof, int level, int& key) {
    // Computed in 64 bits, since an int product could overflow before the range test sees it. Prof
    // 214748 at level 3647 gives exactly 2147483647 and passes; level 3648 is refused.
    const int64_t k = int64_t{prof} * 10000 + level;
    if (k < std::numeric_limits<int>::min() || k > std::numeric_limits<int>::max()) return false;
    key = static_cast<int>(k);
    return true;
}

// Uses the profKey formula, so type 1 at level 5 and prof 1 at level 5 both give 10005. That is no
// clash, because profs_ and equipSlotBlesses_ are separate tables.
bool slotBlessKey(int type, int level, int& key) { return profKey(type, level, key); }

namespace {

// The key of a row keyed by a number and a level, or false with the error line of the row,
// which is skipped.
bool levelKeyOrSkip(const char* file, const char* firstName, int first, int level, int& key) {
    if (profKey(first, level, key)) return true;
    ENG_ERROR("config %s: row %s %d level %d skipped: key out of range", file, firstName, first, level);
    return false;
}

// The keys "<prefix><first>", "<prefix><first + step>", ... up to last, made once.
std::vector<std::string> numberedKeys(const char* prefix, int first, int last, int step = 1) {
    std::vector<std::string> keys;
    // The end is inclusive: "star", 2, 10, 2 gives star2, star4, star6, star8 and star10. A first
    // above last gives an empty list, and step must be positive for the loop to end.
    for (int k = first; k <= last; k += step) keys.push_back(prefix + std::to_string(k));
    return keys;
}

// Fills list[at], list[at + 1], ... from the keys in turn.
template <size_t N>
void readList(TableRow& row, const std::vector<std::string>& keys, std::array<int, N>& list, int at) {
    // Stops at the end of the keys or of the array, whichever comes first, so surplus keys are
    // never written past the array. The position advances even when the row lacks a key, so a gap
    // leaves its own element as it was and does not shift the later ones.
    for (size_t k = 0; k < keys.size() && at < static_cast<int>(N); ++k, ++at) row.read(keys[k], list[at]);
}

}  // namespace

void ResourceManager::loadItemData() {
// Ties a JSON key to a member, which may sit in a nested struct and need not share the key's name:
// "hp" fills baseProp.maxHp and "refineHp" fills refineProp.maxHp.
#define IT(t, k, m) ZEL_FIELD(FieldDesc::t, k, ItemData, m)
    static const FieldDesc kItemFields[] = {
        IT(INT, "id", id),                   IT(INT, "icon", icon),
        IT(TEXT, "name", name),              IT(TEXT, "desc", desc),
        IT(INT, "color", color),             IT(INT, "level", level),
        IT(INT, "gold", gold),               IT(INT, "refineGold", refineGold),
        IT(INT, "refineCfg", refineCfg),     IT(INT, "stack", stack),
        IT(INT, "shareable", shareable),     IT(INT, "prof", prof),
        IT(INT, "type", type),               IT(INT, "refineId", refineId),
        IT(INT, "strenthenIndex", strenthenIndex),
        IT(INT, "atk", baseProp.atk),        IT(INT, "def", baseProp.def),
        IT(INT, "hp", baseProp.maxHp),       IT(INT, "crtRate", baseProp.crtRate),
        IT(INT, "refineAtk", refineProp.atk), IT(INT, "refineDef", refineProp.def),
        IT(INT, "refineHp", refineProp.maxHp),
        IT(INT, "strengthenAtk", strengthProp.atk), IT(INT, "strengthenDef", strengthProp.def),
        IT(INT, "strengthenHp", strengthProp.maxHp),
    };
#undef IT
    readDescribedRows<ItemData>(
        "item.json", kAllRows, kItemFields, [] { return std::make_unique<ItemData>(); },
        [this](std::unique_ptr<ItemData> d) {
            // A zero or negative refineId becomes 1 before the record is stored, so lookups
            // through items_ never see a value below 1.
            if (d->refineId <= 0) d->refineId = 1;
            // The id is copied out first because call arguments have no fixed order of evaluation:
            // reading d->id beside std::move(d) could go through an already emptied pointer. The
            // other loaders that store rows by hand do the same.
            const int key = d->id;
            storeFirst(items_, key, std::move(d));
        });
}

void ResourceManager::loadProfData() {
#define PF(k, m) ZEL_FIELD(FieldDesc::INT, k, ProfData, m)
    static const FieldDesc kProfFields[] = {
        PF("prof", prof),       PF("level", level),     PF("exp", exp),        PF("atk", prop.atk),
        PF("def", prop.def),    PF("hp", prop.maxHp),   PF("sp", prop.maxSp),  PF("crtRate", prop.crtRate),
    };
#undef PF
    // Neither number identifies a row alone, so the key joins both. A false result means the row
    // has no usable key and stays out of profs_.
    const auto keyOf = [](const ProfData& d, int& key) {
        return levelKeyOrSkip("prof.json", "prof", d.prof, d.level, key);
    };
    readDescribedTable<ProfData>("prof.json", kAllRows, kProfFields, KeepRow::First, profs_, keyOf);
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
        // The key lists are static, so they are built on the first row and reused for the rest.
        // Numbering starts at 1 and so does the fill position, which puts "itemNum1" in itemNum[1]
        // and "gold1" in gold[1]; element 0 is not read from the table.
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
    static const FieldDesc kFactorFields[] = {
        ZEL_FIELD(FieldDesc::INT, "level", PetTrainFactorData, level),
        ZEL_FIELD(FieldDesc::INT, "factor", PetTrainFactorData, factor),
    };
    // The level member itself is the key here, with no packing, since a row depends on level
    // alone.
    readDescribedTable<PetTrainFactorData>("petTrainFactor.json", kAllRows, kFactorFields, KeepRow::First,
                                           petTrainFactors_, &PetTrainFactorData::level);
}

void ResourceManager::loadEquipItemRefineData() {
    forEachRow("equipItemRefine.json", kAllRows, [this](TableRow& row) {
        auto d = std::make_unique<EquipItemRefineData>();
        row.read("index", d->index);
        row.read("diamond", d->diamond);
        // Unlike the refine factors, these keys start at 0, so "exp0" fills exp[0] and the last
        // key is kRefineLevels - 1.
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
        // There is no "factor0" key: reading starts with "factor1" into factor[1], which keeps the
        // array index equal to the number in the key.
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
        // The bound of 5 matches the length of both key lists, 2 to 10 in steps of 2, and has to
        // change with them. One index serves both lists, so star[k] and num[k] belong together: k
        // = 0 reads star2 and num2, k = 4 reads star10 and num10.
        for (size_t k = 0; k < 5; ++k) {
            row.read(kStarKeys[k], d->star[k]);
            row.read(kNumKeys[k], d->num[k]);
        }
        const int id = d->refineId;
        storeFirst(equipItemRefineCrits_, id, std::move(d));
    });
}

void ResourceManager::loadEquipSlotBlessData() {
#define SB(k, m) ZEL_FIELD(FieldDesc::INT, k, EquipSlotBlessData, m)
    static const FieldDesc kBlessFields[] = {
        SB("type", type), SB("level", level), SB("atk", prop.atk), SB("def", prop.def), SB("hp", prop.maxHp),
    };
#undef SB
    // Packs type and level as slotBlessKey does, so a key made with that function finds the row
    // stored here.
    const auto keyOf = [](const EquipSlotBlessData& d, int& key) {
        return levelKeyOrSkip("equipSlotBless.json", "type", d.type, d.level, key);
    };
    readDescribedTable<EquipSlotBlessData>("equipSlotBless.json", kAllRows, kBlessFields, KeepRow::First,
                                           equipSlotBlesses_, keyOf);
}

void ResourceManager::loadEquipSlotBlessMaterialData() {
// The member name is also turned into the JSON key, so renaming a member of
// EquipSlotBlessMaterialData changes which key is read from the file.
#define BM(k) ZEL_FIELD(FieldDesc::INT, #k, EquipSlotBlessMaterialData, k)
    static const FieldDesc kMaterialFields[] = {
        BM(level), BM(gold), BM(itemId1), BM(itemNum1), BM(itemId2), BM(itemNum2), BM(unlockLv),
    };
#undef BM
    readDescribedTable<EquipSlotBlessMaterialData>("equipSlotBlessMaterial.json", kAllRows, kMaterialFields,
                                                   KeepRow::First, equipSlotBlessMaterials_,
                                                   &EquipSlotBlessMaterialData::level);
}

const ItemData* ResourceManager::getItemData(int id) const { return findRecord(items_, id); }
// Takes the packed key, not a prof number: callers build it with profKey, for example 20010 for
// prof 2 at level 10.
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
// Expects a key from slotBlessKey, which can fail; its result should be checked before the key is
// used here.
const EquipSlotBlessData* ResourceManager::getEquipSlotBlessData(int key) const { return findRecord(equipSlotBlesses_, key); }
const EquipSlotBlessMaterialData* ResourceManager::getEquipSlotBlessMaterialData(int level) const {
    return findRecord(equipSlotBlessMaterials_, level);
}

// Answers from a fixed list of ids without looking at items_, so it works before the tables are
// loaded. Any other id gives an empty string, which callers must be ready for.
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

// Covers the same five ids as getItemIconName, so a new id belongs in both. The language numbers
// do not follow the order of the ids: 2100 maps to 21 but 2110 to 19. Other ids are passed on as
// -1.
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
