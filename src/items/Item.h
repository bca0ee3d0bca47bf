#pragma once
// Items: an item object names its id; every other property is looked up in the item table.
// Equipment carries refine state (EquipItem) and item-bless state (EquipBlessItem).
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "resource/ItemData.h"

namespace eng { class Sprite; }

namespace zel {

// An item with its count (rewards, prices, the default bag).
struct ItemCfg {
    int id = 0;
    int num = 0;
};

class Item : public eng::Ref {
public:
    static constexpr int HP_POTION = 20001;  // its bag slot is never removed
    static constexpr int EQUIP_ID_MIN = 10000;
    static constexpr int EQUIP_ID_MAX = 19999;

    // Display colours by rarity 0 white, 1 green, 2 blue, 3 purple, 4 orange.
    static const eng::Color4B RGB[5];

    static Item* create(int id);
    bool init(int id);

    // Lookups by id. A missing row writes the error line and reads as a row of zeros.
    static const ItemData* getData(int id);  // null when missing, no error line
    static int getIconId(int id);
    // Sprite frame names of the icon and of the rarity back.
    static std::string getIconFrame(int id);
    static std::string getBackFrame(int id);
    // New sprites of those frames, anchor (0, 0); null when the frame is not loaded.
    static eng::Sprite* getIcon(int id);
    static eng::Sprite* getBack(int id);
    static std::string getName(int id);
    static std::string getDesc(int id);
    static int getType(int id);
    static bool isEquip(int id);  // type 0 to 5, compared as unsigned
    static bool isEquipId(int id) { return id >= EQUIP_ID_MIN && id <= EQUIP_ID_MAX; }
    static int getColor(int id);
    static bool isRare(int id);
    static eng::Color4B getColor4B(int id);
    static int getProf(int id);
    static bool isProfMatch(int id);   // the current hero's profession
    static int getLevel(int id);
    static bool isLevelMatch(int id);  // the current hero's level reaches it
    static bool canPlace(int id);
    static bool canSell(int id);
    static PropData getPropData(int id);
    static std::string getTypeName(int id);
    static std::string getColorName(int id);
    static std::string getProfName(int id);
    // The bag holds fewer slots than its capacity.
    static bool canRemove();

    int itemId = -1;
};

class EquipItem : public Item {
public:
    static EquipItem* create(int id, int exp);
    bool init(int id, int exp);

    // The "equipItemRefine.json" row of the item's "refineCfg", or null.
    static const EquipItemRefineData* getRefineData(int id);
    // Sum of entries 0 to n (n at most 10) of that row's experience list; 0 without a row.
    static int calcRefineExp(int id, int n);

    int exp = 0;  // refine experience
    int nextExp = 0;
    int maxExp = 0;
    int refineLevel = 0;  // 0 to 10
    PropData refineProp;
};

class EquipBlessItem : public EquipItem {
public:
    static EquipBlessItem* create(int id, int exp, int blessLevel);
    bool init(int id, int exp, int blessLevel);

    static const ItemData* getItemBlessData(int id) { return getData(id); }

    int blessLevel = 0;  // 0 to 10
    int blessMax = 10;
    PropData blessProp;
};

struct ItemFactory {
    // Equipment ids give an EquipBlessItem with that refine experience and bless level,
    // others a plain Item.
    static Item* make(int id, int exp, int blessLevel);
    // Another piece like item: its id, refine experience and bless level.
    static Item* copy(const Item& item);
    // The refine experience and bless level of an item; 0 for what is no equipment.
    static int refineExpOf(const Item* item);
    static int blessLevelOf(const Item* item);
};

}  // namespace zel
