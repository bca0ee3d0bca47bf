#pragma once
// Records of the item and growth tables: items, professions, pets and the
// equipment refine and bless curves.
#include <array>

#include "resource/CfgText.h"
#include "resource/PropData.h"

namespace zel {

// One item kind ("item.json").
struct ItemData {
    int id = 0;
    int icon = 0;
    CfgText name;
    CfgText desc;
    int color = 0;
    int level = 0;
    int gold = 0;
    int refineGold = 0;
    int refineCfg = 0;
    int stack = 0;
    int shareable = 0;
    int prof = 0;
    int type = 0;
    int refineId = 1;  // row of "EquipItemRefineCrit.json"; the file's 0 or below reads as 1
    int strenthenIndex = 0;
    PropData baseProp;      // atk, def, maxHp, crtRate
    PropData refineProp;    // atk, def, maxHp, scaled by the refine factor
    PropData strengthProp;  // atk, def, maxHp per item-bless level
};

// The stats of one profession at one level ("prof.json"), key prof * 10000 + level.
struct ProfData {
    int prof = 0;
    int level = 0;
    int exp = 0;
    PropData prop;  // atk, def, maxHp, maxSp, crtRate
};

inline constexpr int kPetTrainLevels = 20;

// One pet ("petProp.json").
struct PetPropData {
    int id = 0;
    CfgText name;
    CfgText sprite;
    float scale = 0;
    int skillId = 0;
    PropData prop;  // atk, def, maxHp per training level
    int diamond = 0;
    int itemId = 0;
    int color = 0;
    int icon = 0;
    std::array<int, kPetTrainLevels> itemNum{};  // entry k from "itemNum<k>", entry 0 is 0
    std::array<int, kPetTrainLevels> gold{};     // entry k from "gold<k>", entry 0 is 0
    int unlockDiamond = 0;
    int unlockDiamond1 = 0;
    int unlockLevel = 0;
    int unlockType = 0;
    int unlockGold = 0;
    CfgText unlockLevelName;
};

// The training factor of one pet level ("petTrainFactor.json").
struct PetTrainFactorData {
    int level = 0;
    int factor = 0;
};

inline constexpr int kRefineLevels = 11;  // refine levels 0 to 10

// One refine experience curve ("equipItemRefine.json").
struct EquipItemRefineData {
    int index = 0;
    int diamond = 0;
    std::array<int, kRefineLevels> exp{};  // "exp0" to "exp10"
};

// Percent of the refine block granted per refine level, by colour ("equipItemRefineFactor.json").
struct EquipItemRefineFactorData {
    int color = 0;
    std::array<int, kRefineLevels> factor{};  // entry 0 is 0, entry n from "factor<n>"
};

// Bonuses of the even refine levels ("EquipItemRefineCrit.json").
struct EquipItemRefineCritData {
    int refineId = 0;
    std::array<int, 5> star{};  // "star2" .. "star10": 1 atk, 2 def, 3 maxHp, 4 crtRate
    std::array<int, 5> num{};   // "num2" .. "num10": the amount
};

// The bless stats of one equipment position at one level ("equipSlotBless.json"),
// key type * 10000 + level.
struct EquipSlotBlessData {
    int type = 0;
    int level = 0;
    PropData prop;  // atk, def, maxHp
};

// The price of one slot-bless step ("equipSlotBlessMaterial.json").
struct EquipSlotBlessMaterialData {
    int level = 0;
    int gold = 0;
    int itemId1 = 0;
    int itemNum1 = 0;
    int itemId2 = 0;
    int itemNum2 = 0;
    int unlockLv = 0;
};

// Keys of the tables whose key is computed from two fields; false when the key
// does not fit an int.
bool profKey(int prof, int level, int& key);
bool slotBlessKey(int type, int level, int& key);

}  // namespace zel
