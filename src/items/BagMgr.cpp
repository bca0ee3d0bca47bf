/*
 * Holds the store, the bag and the worn positions as live slot lists and moves items between them.
 * The init methods build the lists from JSON; an entry the item table does not know stays as raw
 * text beside the list or position it came from. Selling, wearing and moving check first, then
 * change the lists in memory, then pass the changed lists to DataCenter. When worn items change,
 * the hero's properties are worked out again as well. After reset the store and bag are null, so
 * the methods that need them test for that and return without effect.
 */
#include "items/BagMgr.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/ActionCaster.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "resource/ItemData.h"
#include "resource/ResourceManager.h"

namespace zel {
namespace {

using eng::json::JValue;

// "<outer>"."<inner>" as an int, 0 when absent.
int nestedInt(const JValue& obj, const char* outer, const char* inner) {
    const JValue* o = eng::json::objectMember(obj, outer);
    return o ? eng::json::getInt(*o, inner) : 0;
}

// A missing document and a document without a "slots" array both give nullptr, so callers need a
// single test.
const JValue* slotArray(const DataCenter::Document* doc) {
    return doc ? eng::json::arrayMember(*doc, "slots") : nullptr;
}

// The account's own hero: in the tutorial battle the current record is a demonstration copy.
void updateHeroProps() {
    if (CharInfo* hero = GameContext::accountHero()) hero->updateProp();
}

eng::Node* runningScene() { return eng::Director::instance().getRunningScene(); }

// A worn piece cannot come back into a full bag: a small bag offers its enlargement, an enlarged
// one says it is full.
void refuseFullBag(int capacity) {
    // The limit separates a bag of 16 places from one that has grown: after one addBagSlotNum it
    // has 16 + 32 = 48 and gets the prompt instead of the offer.
    if (capacity <= 16) {
        event::post(event::ADD_SLOT_PASSIVE);
    } else {
        ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(313), runningScene(), false);
    }
}

}  // namespace

BagMgr& BagMgr::instance() {
    static BagMgr mgr;
    return mgr;
}

void BagMgr::reset() {
    store.reset();
    bag.reset();
    equipSlots.clear();
    total = 0;
    haveAddSlots = false;
}

void BagMgr::init() {
    initStore();
    initBag();
    initEquip();
    total = 0;
}

// Returns a list object even when the document is missing or has no slots; it then has no entries,
// and a missing document also gives capacity 0. initBag relies on this and uses the result without
// a null test.
eng::RefPtr<SlotList> BagMgr::loadList(const char* key) const {
    const DataCenter::Document* doc = DataCenter::instance().getCacheDoc(key);
    const int capacity = doc && doc->IsObject() ? eng::json::getInt(*doc, "slotNum") : 0;
    eng::RefPtr<SlotList> list(SlotList::create(capacity));
    const JValue* slots = slotArray(doc);
    if (!slots) {
        ENG_ERROR("save: %s has no slot list", key);
        return list;
    }
    // What cannot be shown or used stays in the save as it is, never dropped.
    for (const JValue& e : slots->GetArray()) {
        const int id = e.IsObject() ? eng::json::getInt(e, "id") : 0;
        // An entry that is not an object has no id to read, so it is logged as item 0 and kept
        // like an unknown item.
        if (!e.IsObject() || !Item::getData(id)) {
            ENG_ERROR("save: %s holds item %d, which item.json lacks; the entry is kept as it is", key, id);
            list->kept.push_back(eng::json::write(e));
            continue;
        }
        // Only equipment has refine experience and a bless level; for other items both stay 0.
        int exp = 0, blessLevel = 0;
        if (Item::isEquip(id)) {
            exp = nestedInt(e, "refineData", "exp");
            blessLevel = nestedInt(e, "itemBlessData", "level");
        }
        eng::RefPtr<Slot> slot(Slot::create(ItemFactory::make(id, exp, blessLevel)));
        slot->num = eng::json::getInt(e, "num");
        // A refused slot is not lost: the entry's original JSON goes to kept, just as for an
        // unknown item.
        if (!list->addSlot(slot.get())) {
            ENG_ERROR("save: %s holds more entries than its %d places; item %d is kept as it is", key,
                      list->capacity, id);
            list->kept.push_back(eng::json::write(e));
        }
    }
    return list;
}

void BagMgr::initStore() { store = loadList(DataCenter::G_STORE); }

void BagMgr::initBag() {
    bag = loadList(DataCenter::G_BAG);
    bool hasPotion = false;
    for (const Slot* s : bag->slots) hasPotion = hasPotion || s->itemId() == Item::HP_POTION;
    // The bag gets a potion slot even when the save has none. Its count is 0, so the player is
    // given no potion, and the addition is not saved here.
    if (!hasPotion && Item::getData(Item::HP_POTION)) {
        eng::RefPtr<Slot> potion(Slot::create(Item::create(Item::HP_POTION)));
        potion->num = 0;
        bag->addSlot(potion.get());
    }
}

void BagMgr::initEquip() {
    equipSlots.clear();
    const JValue* slots = slotArray(DataCenter::instance().getCharCacheDoc(DataCenter::EQUIP));
    const unsigned stored = slots ? slots->Size() : 0;
    if (stored != EQUIP_POSITIONS)
        ENG_ERROR("save: the equipment holds %u positions; read as %d", stored, EQUIP_POSITIONS);
    // Always six positions: missing ones are empty, extra entries are ignored.
    for (int i = 0; i < EQUIP_POSITIONS; ++i) {
        // With 4 stored entries, positions 4 and 5 get nullptr and become empty slots with bless
        // level 0. With 8, entries 6 and 7 are not read.
        const JValue* e = slots && static_cast<unsigned>(i) < stored ? &(*slots)[i] : nullptr;
        int blessLevel = 0;
        eng::RefPtr<Item> item;
        std::string kept;
        if (e && e->IsObject()) {
            // The position has a bless level of its own, "blessData", apart from the
            // "itemBlessData" of the item worn there. It is read even when the position holds no
            // item.
            blessLevel = nestedInt(*e, "blessData", "level");
            if (const JValue* data = eng::json::objectMember(*e, "itemData")) {
                const int id = eng::json::getInt(*data, "id");
                if (!Item::getData(id)) {
                    ENG_ERROR("save: position %d holds item %d, which item.json lacks; it is kept as it is", i, id);
                    // The position then has no usable item but remembers the stored one;
                    // placeEquip tests keptItem and refuses to put another piece there.
                    kept = eng::json::write(*data);
                } else {
                    item.reset(EquipBlessItem::create(id, nestedInt(*data, "refineData", "exp"),
                                                      nestedInt(*data, "itemBlessData", "level")));
                }
            }
        }
        EquipSlot* slot = EquipSlot::create(i, blessLevel, item.get());
        slot->keptItem = std::move(kept);
        equipSlots.pushBack(slot);
    }
}

// Appends to out without clearing it, as the other list getters do; the caller passes an empty
// vector if it wants the bag alone.
void BagMgr::getBag(eng::RefVector<Slot>& out) const {
    if (!bag) return;
    for (Slot* s : bag->slots) out.pushBack(s);
}

void BagMgr::getBagItem(eng::RefVector<Slot>& out) const {
    if (!bag) return;
    for (Slot* s : bag->slots)
        if (!Item::isEquip(s->itemId())) out.pushBack(s);
}

void BagMgr::getBagEquip(eng::RefVector<Slot>& out, bool profOnly) const {
    if (!bag) return;
    for (Slot* s : bag->slots)
        if (Item::isEquip(s->itemId()) && (!profOnly || Item::isProfMatch(s->itemId()))) out.pushBack(s);
}

// Worn pieces come first, then those in the bag. profOnly filters the bag pieces and has no effect
// on the worn ones.
void BagMgr::getAllEquip(eng::RefVector<Slot>& out, bool profOnly) const {
    for (EquipSlot* s : equipSlots)
        if (s->item) out.pushBack(s);
    getBagEquip(out, profOnly);
}

// An equipment item's type is also the index of its position. Gives nullptr for other items, for a
// type beyond the loaded positions, and before initEquip has run.
EquipSlot* BagMgr::getMatchEquipSlot(int id) const {
    if (!Item::isEquip(id)) return nullptr;
    const int type = Item::getType(id);
    return type < static_cast<int>(equipSlots.size()) ? equipSlots[type] : nullptr;
}

// Equipment sells for its "gold" plus a fifth of its growth: 3 per point of experience above the
// curve's start, and the gold cost of each bless level reached. With strenthenIndex 100, bless
// level 2, 50 points above the start and gold 30: the levels give 100 + 246, the experience 150,
// so 496 * 0.2 + 30 = 129.2, returned as 129.
int BagMgr::calPrice(const Slot* slot) {
    if (!slot || !slot->item) return 0;
    const int id = slot->itemId();
    const ItemData* row = Item::getData(id);
    if (!row) return 0;
    const auto* equip = dynamic_cast<const EquipBlessItem*>(slot->item.get());
    // Only equipment has refine and bless state to price; anything else sells for its "gold".
    if (!equip || !Item::isEquip(id)) return row->gold;
    const EquipItemRefineData* refine = EquipItem::getRefineData(id);
    const int exp0 = refine ? refine->exp[0] : 0;
    long long sum = 0;
    // Each level is cut to a whole number before it is added, which matches how EquipItemBlessMgr
    // computes goldCost for one level.
    for (int k = 1; k <= equip->blessLevel; ++k)
        sum += static_cast<long long>(row->strenthenIndex * std::pow(static_cast<double>(k), 1.3));
    return static_cast<int>(((static_cast<double>(equip->exp) - exp0) * 3 + static_cast<double>(sum)) * 0.2 +
                            row->gold);
}

bool BagMgr::sellBagItem(Slot* slot, int n) {
    if (!slot || !slot->item || !bag) return false;
    // The price is taken while the slot still holds its item; taking pieces out may change the
    // slot.
    const int price = calPrice(slot);
    if (!Item::canSell(slot->itemId())) return false;
    // Holds a reference so that the slot outlives its removal from the bag, whatever the caller
    // holds.
    eng::RefPtr<Slot> keep(slot);
    // Paid per piece, and only for pieces that really left the bag.
    if (n <= 0 || !bag->removeSlotItem(slot, n)) return false;
    if (GlobalInfo* account = GameContext::globalInfo.get()) account->addMoney(price * n, 1008);
    saveBag();
    return true;
}

// Sells one piece from each matching equipment slot and leaves the sum in total. Returns true even
// when nothing matched; false means that no bag is loaded.
bool BagMgr::oneKeySellBagItem(bool white, bool green, bool blue, bool purple) {
    if (!bag) return false;
    const bool ticked[4] = {white, green, blue, purple};
    // The matches are collected first because removeSlotItem changes bag->slots, which must not
    // happen while the loop walks over it.
    eng::RefVector<Slot> chosen;
    for (Slot* s : bag->slots) {
        const int id = s->itemId();
        if (!Item::isEquip(id) || !Item::canSell(id)) continue;
        const int color = Item::getColor(id);
        // The colour is the index into ticked, 0 for white to 3 for purple. Pieces of a higher
        // colour cannot be chosen here.
        if (color >= 0 && color < 4 && ticked[color]) chosen.pushBack(s);
    }
    total = 0;
    for (Slot* s : chosen) {
        const int price = calPrice(s);
        if (bag->removeSlotItem(s, 1)) total += price;
    }
    if (!chosen.empty()) {
        if (GlobalInfo* account = GameContext::globalInfo.get()) account->addMoney(total, 1009);
        saveBag();
    }
    return true;
}

// Wears the slot's item and puts the piece worn before into the bag. The checks that can refuse
// come before the first change, so false means that bag and position are as they were.
bool BagMgr::placeEquip(Slot* slot) {
    if (!slot || !slot->item || !bag) return false;
    const int id = slot->itemId();
    if (Item::canPlace(id)) {
        EquipSlot* worn = getMatchEquipSlot(id);
        if (!worn) return false;
        if (!worn->keptItem.empty()) {
            // The position still holds a stored item the tables do not know: it is not replaced.
            ENG_ERROR("bag: position %d holds an item item.json lacks; item %d is not worn", worn->type, id);
            return false;
        }
        eng::RefPtr<Slot> keep(slot);
        // Keeps the worn piece alive while worn->item is overwritten below.
        eng::RefPtr<Item> previous = worn->item;
        if (slot->num > 1) {
            // One piece of the stack is worn and the rest stay; the piece taken off needs a
            // slot of its own.
            if (previous && !Item::canRemove()) {
                refuseFullBag(bag->capacity);
                return false;
            }
            // A copy is needed because blessing and refining change the item object itself; a
            // shared one would change the rest of the stack too.
            worn->item = ItemFactory::copy(*slot->item);
            --slot->num;
            if (previous) {
                eng::RefPtr<Slot> back(Slot::create(previous.get()));
                // A worn count below 1 still gives back one piece.
                back->num = std::max(1, worn->num);
                bag->addSlot(back.get());
            }
            worn->num = 1;
        } else {
            // The counts go with their items.
            worn->item = slot->item;
            // The bag slot is reused for the piece taken off. It leaves the bag first, which frees
            // its place, so the exchange needs no spare one; if nothing was worn, it stays out.
            slot->item = previous;
            std::swap(worn->num, slot->num);
            bag->removeSlot(slot);
            if (slot->item) bag->addSlot(slot);
        }
        updateHeroProps();
        saveBag();
        saveEquip();
        return true;
    }
    // Of the refusals by canPlace, only a piece for another profession is explained to the player.
    if (Item::isEquip(id) && !Item::isProfMatch(id))
        ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(244), runningScene(), false);
    return false;
}

// Takes a worn piece off into a new bag slot, or calls refuseFullBag and changes nothing when
// canRemove says no.
bool BagMgr::removeEquip(Slot* slot) {
    if (!slot || !slot->item || !bag) return false;
    if (Item::canRemove()) {
        eng::RefPtr<Slot> moved(Slot::create(slot->item.get()));
        moved->num = std::max(1, slot->num);
        // The position is looked up while slot still has its item, since the lookup needs the id.
        // Both it and slot are emptied; moved already refers to the item and keeps it alive.
        if (EquipSlot* worn = getMatchEquipSlot(slot->itemId())) worn->item.reset();
        slot->item.reset();
        slot->num = 1;
        bag->addSlot(moved.get());
        updateHeroProps();
        saveBag();
        saveEquip();
        return true;
    }
    refuseFullBag(bag->capacity);
    return false;
}

void BagMgr::addBagSlotNum() {
    if (!bag) return;
    bag->capacity += BAG_GROWTH;
    saveBag();
}

void BagMgr::addStoreSlotNum() {
    if (store) store->capacity += BAG_GROWTH;
}

bool BagMgr::moveItemToStore(Slot* slot) {
    if (!slot || !slot->item || !store || !bag) return false;
    const ItemData* row = Item::getData(slot->itemId());
    // An item whose row has shareable 0 stays with its hero and cannot enter the shared store.
    if (!row || row->shareable == 0) return false;
    return moveSlot(slot, *bag, *store, &BagMgr::saveBag, &BagMgr::saveStore);
}

bool BagMgr::moveItemFromStore(Slot* slot) {
    if (!slot || !store || !bag) return false;
    return moveSlot(slot, *store, *bag, &BagMgr::saveStore, &BagMgr::saveBag);
}

bool BagMgr::moveSlot(Slot* slot, SlotList& from, SlotList& to, void (BagMgr::*saveFrom)() const,
                      void (BagMgr::*saveTo)() const) {
    eng::RefPtr<Slot> keep(slot);
    // Adding comes before removing: if the target refuses, the source list is untouched. The
    // target is also saved first, so between the two saves the item is in both lists rather than
    // in neither.
    if (!to.addSlot(slot)) return false;
    from.removeSlot(slot);
    (this->*saveTo)();
    (this->*saveFrom)();
    return true;
}

// Adds one of each equipment item the hero's profession can wear, in table order, until the bag is
// full. The bag is not saved here.
void BagMgr::addAllEquip() {
    if (!bag) return;
    for (const auto& [id, row] : ResourceManager::instance().getItemDataMap()) {
        if (bag->isFull()) break;
        if (Item::isEquip(id) && Item::isProfMatch(id)) bag->addItem(id, 1);
    }
}

void BagMgr::saveBag() const {
    if (bag) DataCenter::instance().updateCharBagSlots(bag.get());
}

void BagMgr::saveStore() const {
    if (store) DataCenter::instance().updateGlobalStoreSlots(store.get());
}

void BagMgr::saveEquip() const { DataCenter::instance().updateCharEquipSlots(equipSlots); }

void BagMgr::commitEquipChange() const {
    updateHeroProps();
    saveBag();
    saveEquip();
    // The flush comes after both lists were handed over, so a grown item and the materials spent
    // on it are written together.
    DataCenter::instance().flush(false);
}

}  // namespace zel
