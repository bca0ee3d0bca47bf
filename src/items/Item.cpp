/*
 * Answers questions about an item id from the item table and builds the item objects. Most static
 * lookups go through row, which turns a missing id into a zero row, so callers need no null check.
 * Objects are set up in layers: Item stores the id, EquipItem derives its refine state from the
 * experience, EquipBlessItem adds the bless state. ItemFactory picks the class, and copy rebuilds
 * a piece from id, experience and bless level.
 */
#include "items/Item.h"

#include <algorithm>

#include "app/GameContext.h"
#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "info/CharInfo.h"
#include "items/BagMgr.h"
#include "items/EquipItemBlessMgr.h"
#include "items/EquipItemRefineMgr.h"
#include "resource/ItemData.h"
#include "resource/ResourceManager.h"

namespace zel {
namespace {

// The row of an id; a missing row writes the error line and reads as zeros.
const ItemData& row(int id) {
    if (const ItemData* d = Item::getData(id)) return *d;
    ENG_ERROR("item %d has no row in item.json", id);
    // Static, because the function returns a reference that must outlive the call.
    static const ItemData none;
    return none;
}

const CharInfo* hero() { return GameContext::charInfo; }

}  // namespace

const eng::Color4B Item::RGB[5] = {
    {255, 255, 255, 255}, {72, 205, 31, 255}, {31, 162, 205, 255}, {182, 31, 205, 255}, {232, 152, 38, 255}};

Item* Item::create(int id) { return eng::createWith<Item>(id); }

bool Item::init(int id) {
    itemId = id;
    return true;
}

const ItemData* Item::getData(int id) { return ResourceManager::instance().getItemData(id); }
int Item::getIconId(int id) { return row(id).icon; }
std::string Item::getIconFrame(int id) { return "ItemIcon/" + std::to_string(getIconId(id)) + ".png"; }
std::string Item::getBackFrame(int id) { return "ItemBack/square" + std::to_string(getColor(id)) + ".png"; }
namespace {
eng::Sprite* frameSprite(const std::string& frame) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
    if (s) s->setAnchorPoint(eng::Vec2{0, 0});
    return s;
}
}  // namespace

eng::Sprite* Item::getIcon(int id) { return frameSprite(getIconFrame(id)); }
eng::Sprite* Item::getBack(int id) { return frameSprite(getBackFrame(id)); }

std::string Item::getName(int id) { return row(id).name.str(); }
std::string Item::getDesc(int id) { return row(id).desc.str(); }
int Item::getType(int id) { return row(id).type; }

bool Item::isEquip(int id) {
    const ItemData* d = getData(id);
    // The unsigned cast tests both ends at once: type -1 becomes a huge number and fails, 0 to 5
    // pass.
    return d && static_cast<unsigned>(d->type) < 6u;
}

int Item::getColor(int id) { return row(id).color; }
bool Item::isRare(int id) { return getColor(id) > 2; }

eng::Color4B Item::getColor4B(int id) {
    const int c = getColor(id);
    return c >= 0 && c < 5 ? RGB[c] : RGB[0];
}

int Item::getProf(int id) { return row(id).prof; }
bool Item::isProfMatch(int id) { return hero() && getProf(id) == hero()->prof; }
int Item::getLevel(int id) { return row(id).level; }
bool Item::isLevelMatch(int id) { return hero() && hero()->level >= getLevel(id); }
// isEquip goes first: it is false for an unknown id without an error line, and the later lookups
// are then skipped. With no hero the answer is false.
bool Item::canPlace(int id) { return isEquip(id) && isProfMatch(id) && isLevelMatch(id); }
bool Item::canSell(int id) { return row(id).gold > 0; }
PropData Item::getPropData(int id) { return row(id).baseProp; }

std::string Item::getTypeName(int id) {
    const int type = getType(id);
    // Types 0 to 5 map to texts 136 to 141. Text 142 starts the colour names, so the higher types
    // are mapped by hand: type 10 would otherwise read 146, the name of colour 4.
    int text = 136 + type;
    switch (type) {
    case 10: text = 152; break;
    case 11: text = 153; break;
    case 12: text = 154; break;
    case 98: text = 155; break;
    case 99: text = 156; break;
    default: break;
    }
    return ResourceManager::instance().getLangData(text);
}

std::string Item::getColorName(int id) { return ResourceManager::instance().getLangData(142 + getColor(id)); }
std::string Item::getProfName(int id) { return ResourceManager::instance().getLangData(147 + getProf(id)); }

bool Item::canRemove() {
    const SlotList* bag = BagMgr::instance().bag.get();
    return bag && bag->getNum() < bag->capacity;
}

EquipItem* EquipItem::create(int id, int exp) { return eng::createWith<EquipItem>(id, exp); }

bool EquipItem::init(int id, int e) {
    Item::init(id);
    EquipItemRefineMgr::updateRefineData(this, e);
    return true;
}

const EquipItemRefineData* EquipItem::getRefineData(int id) {
    const ItemData* d = getData(id);
    return d ? ResourceManager::instance().getEquipItemRefineData(d->refineCfg) : nullptr;
}

int EquipItem::calcRefineExp(int id, int n) {
    const EquipItemRefineData* r = getRefineData(id);
    if (!r) {
        ENG_ERROR("item %d has no refine row", id);
        return 0;
    }
    int sum = 0;
    // Entry n is included, so n = 2 adds entries 0, 1 and 2. The cap keeps a large n inside the
    // list, and a negative n gives 0.
    for (int k = 0; k <= std::min(n, kRefineLevels - 1); ++k) sum += r->exp[k];
    return sum;
}

EquipBlessItem* EquipBlessItem::create(int id, int exp, int blessLevel) {
    return eng::createWith<EquipBlessItem>(id, exp, blessLevel);
}

bool EquipBlessItem::init(int id, int e, int level) {
    // The base goes first, so the id and refine state are set before the bless update receives the
    // item.
    EquipItem::init(id, e);
    EquipItemBlessMgr::updateEquipBlessData(this, level);
    return true;
}

Item* ItemFactory::make(int id, int exp, int blessLevel) {
    if (Item::isEquip(id)) return EquipBlessItem::create(id, exp, blessLevel);
    return Item::create(id);
}

// The refine and bless blocks are not copied but derived again by the init chain.
Item* ItemFactory::copy(const Item& item) { return make(item.itemId, refineExpOf(&item), blessLevelOf(&item)); }

int ItemFactory::refineExpOf(const Item* item) {
    // A null pointer or an item that is no equipment makes the cast yield null, hence 0.
    const auto* e = dynamic_cast<const EquipItem*>(item);
    return e ? e->exp : 0;
}

int ItemFactory::blessLevelOf(const Item* item) {
    const auto* e = dynamic_cast<const EquipBlessItem*>(item);
    return e ? e->blessLevel : 0;
}

}  // namespace zel
