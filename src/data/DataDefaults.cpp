// The default documents of a new save. The member order is part of the stored texts.
#include "data/DataCenter.h"
#include "data/SaveRecords.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "items/BagMgr.h"
#include "items/Item.h"
#include "resource/MetaData.h"
#include "resource/ResourceManager.h"

namespace zel {
namespace {

using rapidjson::Value;
using Alloc = rapidjson::Document::AllocatorType;

// Passing the allocator makes rapidjson copy the characters into the document's pool, so `s` may
// be a temporary or change afterwards. String literals elsewhere in these builders are added
// without a copy.
Value text(const std::string& s, Alloc& a) { return Value(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), a); }

using saverec::single;

// {"<list>": [], "endMark": 0}
void recordsWithEndMark(DataCenter::Document& d, const char* list) {
    auto& a = d.GetAllocator();
    // Only the pointer of `list` is kept, so it must outlive the document; the callers pass string
    // literals.
    d.AddMember(rapidjson::StringRef(list), Value(rapidjson::kArrayType), a);
    d.AddMember("endMark", 0, a);
}

int64_t now() { return eng::clock().unixSeconds(); }

// Element defaults of the arrays that stored documents complete (DataCenter::ArrayFill).
// A bag or store entry: the members its item's kind needs. An entry of an item the table does
// not know gets nothing: it is kept as it was.
int entryId(const Value& stored) { return stored.IsObject() ? eng::json::getInt(stored, "id") : 0; }
// The zeros passed for the other fields matter only where the stored entry lacks a member:
// completion leaves a present member of the right kind alone.
Value slotEntryDefault(const Value& stored, bool withBless, Alloc& a) {
    const int id = entryId(stored);
    return Item::getData(id) ? saverec::bagEntry(id, 0, withBless, 0, 0, a) : Value();
}
// The default at the same place is ignored, because a stored bag has its own order; the stored
// entry's own id decides.
Value bagEntryDefault(const Value& stored, const Value&, Alloc& a) { return slotEntryDefault(stored, true, a); }
Value storeEntryDefault(const Value& stored, const Value&, Alloc& a) { return slotEntryDefault(stored, false, a); }
// A worn position: its bless and, for a worn item the table knows, the item's growth; a missing
// position is empty, never the default item.
Value equipPositionDefault(const Value& stored, const Value&, Alloc& a) {
    // Null passes on purpose: it is what the completion hands in for a position past the end of
    // the stored array. Any other non-object gets no default and is left as stored.
    if (!stored.IsNull() && !stored.IsObject()) return Value();
    Value e(rapidjson::kObjectType);
    e.AddMember("blessData", single("level", 0, a), a);
    const Value* item = stored.IsObject() ? eng::json::objectMember(stored, "itemData") : nullptr;
    // Without a known worn item no `itemData` is offered, so a position stored empty stays empty.
    if (item && Item::getData(entryId(*item))) e.AddMember("itemData", saverec::wornItem(entryId(*item), 0, 0, a), a);
    return e;
}
// Pet slots and special missions: the default at the same place.
Value sameIndexDefault(const Value&, const Value& def, Alloc& a) { return def.IsNull() ? Value() : Value(def, a); }

}  // namespace

// The builder identifies the document, not the key, since the three heroes' equipment documents
// share one builder. The entries are static because the completion keeps the returned pointer. For
// a builder not listed here, a stored array is checked only for being an array and its elements
// stay as they are.
const DataCenter::ArrayFill* DataCenter::arrayFillOf(Builder build) {
    // A bag or store shorter than the default is a normal state, so nothing is appended to it.
    static const ArrayFill bag{"slots", bagEntryDefault, false};
    static const ArrayFill store{"slots", storeEntryDefault, false};
    // Positions are fixed, so a short array is filled up: 4 stored positions gain 2 more, each
    // with a bless level of 0 and no item.
    static const ArrayFill equip{"slots", equipPositionDefault, true};
    static const ArrayFill pets{"slots", sameIndexDefault, true};
    static const ArrayFill specials{"Specials", sameIndexDefault, true};
    if (build == &DataCenter::initCharBag) return &bag;
    if (build == &DataCenter::initGlobalStore) return &store;
    if (build == &DataCenter::initCharEquip) return &equip;
    if (build == &DataCenter::initCharPet) return &pets;
    if (build == &DataCenter::initSpecial) return &specials;
    return nullptr;
}

// Builders expect an empty object, as AddMember does not look for duplicates. They run for a new
// save and also at each load of an existing one, where the result only supplies missing or wrongly
// typed members. The kind chosen here is therefore a rule for stored values: `money` is a 32-bit
// integer, so a stored 3000000000 would be replaced by 2500.
void DataCenter::initGlobalBase(Document& d) const {
    auto& a = d.GetAllocator();
    d.AddMember("account", "0079", a);
    d.AddMember("timeStamp", Value(static_cast<int64_t>(now())), a);
    d.AddMember("nick", "YourName", a);
    d.AddMember("cash", 0, a);
    d.AddMember("energy", 150, a);
    d.AddMember("money", 2500, a);
    d.AddMember("levelProgress", 0, a);
    d.AddMember("maxCombo", 0, a);
    d.AddMember("startDay", 0, a);
    d.AddMember("giftGet", 0, a);
    d.AddMember("selected", 0, a);
    d.AddMember("ownProp1", 0, a);
    d.AddMember("ownProp2", 0, a);
    d.AddMember("ownProp3", 0, a);
    d.AddMember("ownProp4", 0, a);
    // A real JSON bool: a stored 0 or 1 counts as the wrong kind and is replaced.
    d.AddMember("useProp1", false, a);
    d.AddMember("useProp2", false, a);
    d.AddMember("useProp3", false, a);
    d.AddMember("useProp4", false, a);
    d.AddMember("HighScore", 0, a);
    d.AddMember("HighWaveNum", 0, a);
    d.AddMember("AudioOn", true, a);
    d.AddMember("MusicOn", true, a);
}

void DataCenter::initGlobalStore(Document& d) const {
    auto& a = d.GetAllocator();
    // `slots` is not padded to this number; it starts with no entries at all.
    d.AddMember("slotNum", 32, a);
    d.AddMember("slots", Value(rapidjson::kArrayType), a);
}

void DataCenter::initCharBag(Document& d) const {
    auto& a = d.GetAllocator();
    d.AddMember("slotNum", 16, a);
    Value slots(rapidjson::kArrayType);
    // `true` matches the bless flag in `bagEntryDefault`, so new and completed bag entries get the
    // same members.
    for (const ItemCfg& c : BagMgr::DEFAULT_BAG) slots.PushBack(saverec::bagEntry(c.id, c.num, true, 0, 0, a), a);
    d.AddMember("slots", slots, a);
}

void DataCenter::initGlobalAchieve(Document& d) const { recordsWithEndMark(d, "achieveRecords"); }
void DataCenter::initGlobalQuest(Document& d) const { recordsWithEndMark(d, "questRecords"); }
void DataCenter::initGlobalGuide(Document& d) const { recordsWithEndMark(d, "guideRecords"); }
void DataCenter::initGlobalPlot(Document& d) const { recordsWithEndMark(d, "plotRecords"); }

void DataCenter::initGlobalKingRoad(Document& d) const {
    auto& a = d.GetAllocator();
    d.AddMember("curTime", 0, a);
    d.AddMember("progress", 0, a);
    d.AddMember("count", 1, a);
    d.AddMember("isGetBox", false, a);
}

void DataCenter::initGlobalArena(Document& d) const {
    auto& a = d.GetAllocator();
    d.AddMember("maxPower", 0, a);
    // A constant rather than `now()`, so each new save starts from the same value, also used by
    // `initGlobalQueTime`.
    d.AddMember("time", 1434699665, a);
    d.AddMember("attempts", 5, a);
    d.AddMember("ranking", 2000, a);
}

void DataCenter::initGlobalQueTime(Document& d) const { d.AddMember("time", 1434699665, d.GetAllocator()); }

void DataCenter::initGlobalEndless(Document& d) const {
    auto& a = d.GetAllocator();
    Value ranks(rapidjson::kArrayType);
    for (int id = 1; id <= 10; ++id) {
        // The table must be loaded before the store is opened. With row 4 missing the array holds
        // 9 entries and id 5 sits at index 3, so an index cannot stand in for an id. The lookup
        // runs at each load, even when the stored ranks are kept.
        const auto* row = ResourceManager::instance().getArenaData(id);
        if (!row) {
            // A missing opponent row leaves its place out of the ranking.
            ENG_ERROR_LINE();
            continue;
        }
        Value e(rapidjson::kObjectType);
        e.AddMember("id", row->id, a);
        e.AddMember("name", text(row->name.str(), a), a);
        e.AddMember("level", row->level, a);
        e.AddMember("power", row->power, a);
        e.AddMember("time", row->time, a);
        ranks.PushBack(e, a);
    }
    d.AddMember("ranks", ranks, a);
}

void DataCenter::initGlobalGift(Document& d) const {
    auto& a = d.GetAllocator();
    d.AddMember("Vip", false, a);
    d.AddMember("Mars", false, a);
    d.AddMember("Pet", false, a);
    d.AddMember("Strengthen", false, a);
    d.AddMember("Sign", false, a);
    d.AddMember("Time", 0, a);
    d.AddMember("count", 0, a);
    d.AddMember("firstGold", true, a);
    d.AddMember("firstDia", true, a);
}

void DataCenter::initGlobalSceneFirstEnter(Document& d) const {
    d.AddMember("records", Value(rapidjson::kArrayType), d.GetAllocator());
}

void DataCenter::initSpecial(Document& d) const {
    auto& a = d.GetAllocator();
    Value specials(rapidjson::kArrayType);
    // A stored array of 3 gains two `false` elements through `sameIndexDefault`; the first three
    // keep their values.
    for (int i = 0; i < 5; ++i) specials.PushBack(false, a);
    d.AddMember("Specials", specials, a);
}

void DataCenter::initCharPet(Document& d) const {
    auto& a = d.GetAllocator();
    Value slots(rapidjson::kArrayType);
    for (int i = 0; i < 9; ++i) {
        Value e(rapidjson::kObjectType);
        // The index matters for older saves too: a stored first slot lacking `state` gets 1, a
        // later one gets 0.
        e.AddMember("state", i == 0 ? 1 : 0, a);
        e.AddMember("trainData", single("level", 1, a), a);
        slots.PushBack(e, a);
    }
    d.AddMember("slots", slots, a);
}

void DataCenter::initCharLevelRecord(Document& d) const {
    d.AddMember("records", Value(rapidjson::kArrayType), d.GetAllocator());
}

void DataCenter::initCharBase(Document& d) const {
    auto& a = d.GetAllocator();
    // Depends on `initSelectedChar` having set the prefix before the document is loaded, as
    // `initCharInfo` does. Only the first hero starts with 1.
    d.AddMember("isActived", charPrefix_ == CHAR_ZS ? 1 : 0, a);
    d.AddMember("level", 1, a);
    d.AddMember("exp", 0, a);
    d.AddMember("fashionId", 0, a);
    d.AddMember("weaponId", 101, a);
}

void DataCenter::initCharSkill(Document& d) const {
    auto& a = d.GetAllocator();
    Value skills(rapidjson::kArrayType);
    for (int chain = 100; chain <= 300; chain += 100) {
        Value e(rapidjson::kObjectType);
        e.AddMember("type", 1, a);
        e.AddMember("chain", chain, a);
        // The id joins hero and chain: hero 1 with chain 200 gives 1000 + 10000 + 200 = 11200, and
        // hero 0 gets 10100, 10200 and 10300.
        e.AddMember("id", selectedChar_ * 1000 + 10000 + chain, a);
        e.AddMember("param", 0, a);
        skills.PushBack(e, a);
    }
    d.AddMember("skills", skills, a);
}

void DataCenter::initCharEquip(Document& d) const {
    auto& a = d.GetAllocator();
    // Keeps the table index in range; any other hero number falls back to the first row.
    const int hero = selectedChar_ >= 0 && selectedChar_ < 3 ? selectedChar_ : 0;
    Value slots(rapidjson::kArrayType);
    for (int pos = 0; pos < 6; ++pos) {
        Value e(rapidjson::kObjectType);
        e.AddMember("blessData", single("level", 0, a), a);
        const int id = BagMgr::DEFAULT_EQUIP[hero][pos];
        // An id of 0 or less leaves out `itemData`, but the position is still pushed, so the array
        // index remains the position.
        if (id > 0) e.AddMember("itemData", saverec::wornItem(id, 0, 0, a), a);
        slots.PushBack(e, a);
    }
    d.AddMember("slots", slots, a);
}

// `initHeroBills` must fill the three inputs before loading. In an existing document they only
// supply missing members; afterwards it refreshes the channel and version, but not `uid`.
void DataCenter::initBills(Document& d) const {
    auto& a = d.GetAllocator();
    d.AddMember("uid", text(billsDevice_, a), a);
    d.AddMember("channel", text(billsChannel_, a), a);
    d.AddMember("version", billsVersion_, a);
    // Read anew at each build, yet a stored install time is kept.
    d.AddMember("installTime", Value(static_cast<int64_t>(now())), a);
    d.AddMember("bills", Value(rapidjson::kArrayType), a);
    d.AddMember("endMark", 0, a);
}

}  // namespace zel
