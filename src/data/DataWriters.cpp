// The write operations on the save documents. Each changes one document in memory and marks
// its key dirty; flush writes the file. A writer that finds its document or an expected member
// missing writes the error line and changes nothing.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <utility>
#include <variant>

#include "app/DayRule.h"
#include "data/DataCenter.h"
#include "data/SaveRecords.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "info/LevelRecord.h"
#include "items/BagMgr.h"
#include "items/Item.h"
#include "items/Slot.h"
#include "progress/PetMgr.h"

namespace zel {
namespace {

using rapidjson::Value;
using Alloc = rapidjson::Document::AllocatorType;

// The document of a key when it is an object, else the error line and null.
#define DOC_OR_RETURN(doc, key)              \
    DataCenter::Document* doc = getCacheDoc(key); \
    if (!doc || !doc->IsObject()) {          \
        ENG_ERROR_LINE();                    \
        return;                              \
    }

// A member of an object of the given kind, or null.
Value* memberOf(Value& obj, const char* name) {
    if (!obj.IsObject()) return nullptr;
    auto it = obj.FindMember(name);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

// Element index of the array member name of obj, or null when that is no array or too short.
Value* elementOf(Value& obj, const char* name, int index) {
    Value* list = memberOf(obj, name);
    if (!list || !list->IsArray() || index < 0 || static_cast<rapidjson::SizeType>(index) >= list->Size())
        return nullptr;
    return &(*list)[static_cast<rapidjson::SizeType>(index)];
}

// One member of a stored record; the name has static storage.
struct Field {
    const char* name;
    std::variant<int, bool, double> value;
};
using Fields = std::initializer_list<Field>;

// An int member that identifies a record in its list.
struct Key {
    const char* name;
    int value;
};
using Keys = std::initializer_list<Key>;

Value valueOf(const Field& f) {
    return std::visit([](auto v) { return Value(v); }, f.value);
}

// Sets a member of a record, adding it when missing.
void put(Value& obj, const Field& f, Alloc& a) {
    auto it = obj.FindMember(f.name);
    if (it == obj.MemberEnd())
        obj.AddMember(rapidjson::StringRef(f.name), valueOf(f), a);
    else
        it->value = valueOf(f);
}

// The array member of a record list, created when missing; null (error line) when the member
// holds something else.
Value* recordArray(DataCenter::Document& doc, const char* name) {
    auto& a = doc.GetAllocator();
    Value* list = memberOf(doc, name);
    if (!list) {
        doc.AddMember(rapidjson::StringRef(name), Value(rapidjson::kArrayType), a);
        list = memberOf(doc, name);
    }
    if (!list->IsArray()) {
        ENG_ERROR_LINE();
        return nullptr;
    }
    return list;
}

bool intIs(const Value& record, const char* name, int v) {
    int stored = 0;
    return eng::json::read(record, name, stored) && stored == v;
}

// Writes `values` into every record of the list `listName` whose `keys` all match. When none
// matches, appends a record of the keys, then the values, then `fresh` (which overrides a value of
// the same name). The member order is part of the stored texts. False (error line) when the list
// member holds something other than an array.
bool upsert(DataCenter::Document& doc, const char* listName, Keys keys, Fields values, Fields fresh = {}) {
    auto& a = doc.GetAllocator();
    Value* list = recordArray(doc, listName);
    if (!list) return false;
    const auto matches = [&keys](const Value& r) {
        if (!r.IsObject()) return false;
        for (const Key& k : keys)
            if (!intIs(r, k.name, k.value)) return false;
        return true;
    };
    bool matched = false;
    for (auto& r : list->GetArray()) {
        if (!matches(r)) continue;
        for (const Field& f : values) put(r, f, a);
        matched = true;
    }
    if (!matched) {
        Value r(rapidjson::kObjectType);
        for (const Key& k : keys) r.AddMember(rapidjson::StringRef(k.name), k.value, a);
        for (const Field& f : values) r.AddMember(rapidjson::StringRef(f.name), valueOf(f), a);
        for (const Field& f : fresh) put(r, f, a);
        list->PushBack(r, a);
    }
    return true;
}

using saverec::single;

// A stored entry kept as it was, from its compact text.
Value keptValue(const std::string& text, Alloc& a) {
    rapidjson::Document parsed;
    if (!eng::json::parse(text, parsed)) {
        ENG_ERROR_LINE();
        return Value();
    }
    return Value(parsed, a);
}

}  // namespace

void DataCenter::setCache(const std::string& key, const std::string& member, const eng::Value& value) {
    DOC_OR_RETURN(doc, key);
    auto& a = doc->GetAllocator();
    Value v;
    switch (value.type()) {
    case eng::Value::Type::Integer: v.SetInt(value.asInt()); break;
    case eng::Value::Type::Boolean: v.SetBool(value.asBool()); break;
    case eng::Value::Type::Float:
    case eng::Value::Type::Double: v.SetDouble(value.asDouble()); break;
    case eng::Value::Type::String: {
        const std::string s = value.asString();
        v.SetString(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), a);
        break;
    }
    default: break;  // other kinds change nothing
    }
    if (!v.IsNull()) {
        auto it = doc->FindMember(member.c_str());
        if (it != doc->MemberEnd())
            it->value = v;
        else
            doc->AddMember(Value(member.c_str(), static_cast<rapidjson::SizeType>(member.size()), a), v, a);
    }
    setDirty(key);
    dispatchUIEvent(member, value);
}

void DataCenter::setTime(const std::string& key, const std::string& member, int64_t seconds) {
    DOC_OR_RETURN(doc, key);
    auto& a = doc->GetAllocator();
    auto it = doc->FindMember(member.c_str());
    if (it != doc->MemberEnd())
        it->value.SetInt64(seconds);
    else
        doc->AddMember(Value(member.c_str(), static_cast<rapidjson::SizeType>(member.size()), a), Value(seconds), a);
    setDirty(key);
    dispatchUIEvent(member, eng::Value(static_cast<double>(seconds)));
}

bool DataCenter::isTimeMember(const std::string& key, const std::string& member) {
    static const std::set<std::pair<std::string, std::string>> times = {
        {G_BASE, "timeStamp"}, {G_BASE, "startDay"}, {G_ARENA, "time"}, {G_QUETIME, "time"},
        {G_GIFT, "Time"},      {G_KINGROAD, "curTime"}, {BILLS, "installTime"}};
    return times.count({key, member}) > 0;
}

void DataCenter::setQuest(int type, int id, int color, int curNum, bool isFinished, bool haveGetReward) {
    DOC_OR_RETURN(doc, G_QUEST);
    if (!upsert(*doc, "questRecords", {{"type", type}},
                {{"id", id}, {"color", color}, {"curNum", curNum}, {"isFinished", isFinished},
                 {"haveGetReward", haveGetReward}}))
        return;
    setDirty(G_QUEST);
}

void DataCenter::setAchieve(int typeId, int curNum, int achIndex, bool isFinished, bool haveGetReward) {
    DOC_OR_RETURN(doc, G_ACHIEVE);
    if (!upsert(*doc, "achieveRecords", {{"typeId", typeId}},
                {{"curNum", curNum}, {"achIndex", achIndex}, {"isFinished", isFinished},
                 {"haveGetReward", haveGetReward}}))
        return;
    setDirty(G_ACHIEVE);
}

// The guide and story records: {"id", "value", "param"} keyed by "id".
void DataCenter::setGuide(int id, int value, int param) {
    DOC_OR_RETURN(doc, G_GUIDE);
    if (upsert(*doc, "guideRecords", {{"id", id}}, {{"value", value}, {"param", param}})) setDirty(G_GUIDE);
}

void DataCenter::setPlot(int id, int value, int param) {
    DOC_OR_RETURN(doc, G_PLOT);
    if (upsert(*doc, "plotRecords", {{"id", id}}, {{"value", value}, {"param", param}})) setDirty(G_PLOT);
}

void DataCenter::setCharSkill(int chain, int skillId, int type) {
    const std::string key = charPrefix_ + SKILL;
    DOC_OR_RETURN(doc, key);
    if (upsert(*doc, "skills", {{"type", type}, {"chain", chain}}, {{"id", skillId}}, {{"param", 0}}))
        setDirty(key);
}

// A scene is recorded once; entering it again changes nothing but still marks the key.
void DataCenter::setGlobalSceneFirstEnter(int sceneId) {
    DOC_OR_RETURN(doc, G_SCENEFIRSTENTER);
    if (upsert(*doc, "records", {{"sceneId", sceneId}}, {})) setDirty(G_SCENEFIRSTENTER);
}

void DataCenter::setCharLevelRecord(const LevelRecord& record) {
    DOC_OR_RETURN(doc, G_LEVELRECORD);
    const double time = record.time;
    // "firstEnter" is true only in the record the first finish creates.
    if (!upsert(*doc, "records", {{"id", record.id}},
                {{"grade", record.grade}, {"maxCombo", record.maxCombo}, {"time", time}, {"firstEnter", false}},
                {{"firstEnter", true}}))
        return;
    setDirty(G_LEVELRECORD);
}

void DataCenter::setSpecial(int index) {
    DOC_OR_RETURN(doc, G_SPECIAL);
    Value* special = elementOf(*doc, "Specials", index);
    if (!special) {
        ENG_ERROR_LINE();
        return;
    }
    special->SetBool(true);
    setDirty(G_SPECIAL);
}

void DataCenter::setGlobalQueTime(int /*unused*/) {
    DOC_OR_RETURN(doc, G_QUETIME);
    Value* time = memberOf(*doc, "time");
    if (!time) {
        ENG_ERROR_LINE();
        return;
    }
    time->SetInt64(dayrule::dayStart(eng::clock().unixSeconds()));
    setDirty(G_QUETIME);
}

void DataCenter::setGlobalArena(const std::string& member, int64_t value) {
    DOC_OR_RETURN(doc, G_ARENA);
    Value* stored = memberOf(*doc, member.c_str());
    if ((member == "maxPower" || member == "ranking" || member == "attempts") && (!stored || !stored->IsInt())) {
        ENG_ERROR_LINE();
        return;
    }
    if (member == "time" && (!stored || !stored->IsInt64())) {
        ENG_ERROR_LINE();
        return;
    }
    if (member == "time") {
        Value* attempts = memberOf(*doc, "attempts");
        if (!attempts || !attempts->IsInt()) {
            ENG_ERROR_LINE();
            return;
        }
        if (dayrule::isNewDay(value, stored->GetInt64())) {
            stored->SetInt64(dayrule::dayStart(eng::clock().unixSeconds()));
            if (attempts->GetInt() <= 5) attempts->SetInt(5);
        }
    } else if (member == "maxPower") {
        if (value > stored->GetInt()) stored->SetInt(static_cast<int>(value));
    } else if (member == "ranking") {
        if (value < stored->GetInt()) stored->SetInt(static_cast<int>(value));
    } else if (member == "attempts") {
        stored->SetInt(static_cast<int>(std::clamp<int64_t>(stored->GetInt() + value, INT32_MIN, INT32_MAX)));
    }
    setDirty(G_ARENA);
}

void DataCenter::writeSlotList(const char* key, const SlotList* list, bool withBless) {
    DOC_OR_RETURN(doc, key);
    if (!list) {
        ENG_ERROR_LINE();
        return;
    }
    auto& a = doc->GetAllocator();
    Value* slots = recordArray(*doc, "slots");
    if (!slots) return;
    slots->Clear();
    for (const Slot* slot : list->slots) {
        const Item* item = slot->item.get();
        if (!item) {
            ENG_ERROR_LINE();
            continue;
        }
        slots->PushBack(
            saverec::bagEntry(item->itemId, slot->num, withBless, ItemFactory::refineExpOf(item), ItemFactory::blessLevelOf(item), a), a);
    }
    for (const std::string& text : list->kept) slots->PushBack(keptValue(text, a), a);
    setCache(key, "slotNum", eng::Value(list->capacity));
    setDirty(key);
}

void DataCenter::updateGlobalStoreSlots(const SlotList* list) { writeSlotList(G_STORE, list, false); }

void DataCenter::updateCharBagSlots(const SlotList* list) { writeSlotList(G_BAG, list, true); }

void DataCenter::updateCharEquipSlots(const eng::RefVector<EquipSlot>& equipSlots) {
    const std::string key = charPrefix_ + EQUIP;
    // Loaded equipment always has its six positions: an empty list means none were loaded,
    // and writing it would take off every worn item.
    if (equipSlots.empty()) {
        ENG_ERROR_LINE();
        return;
    }
    DOC_OR_RETURN(doc, key);
    auto& a = doc->GetAllocator();
    Value* slots = recordArray(*doc, "slots");
    if (!slots) return;
    slots->Clear();
    for (const EquipSlot* slot : equipSlots) {
        Value e(rapidjson::kObjectType);
        e.AddMember("blessData", single("level", slot->blessLevel, a), a);
        if (const Item* item = slot->item.get())
            e.AddMember("itemData", saverec::wornItem(item->itemId, ItemFactory::refineExpOf(item), ItemFactory::blessLevelOf(item), a), a);
        else if (!slot->keptItem.empty())
            e.AddMember("itemData", keptValue(slot->keptItem, a), a);
        slots->PushBack(e, a);
    }
    setDirty(key);
}

void DataCenter::updateCharPetSlots(const std::vector<PetSlot>& pets) {
    if (pets.empty()) return;
    DOC_OR_RETURN(doc, G_PET);
    auto& a = doc->GetAllocator();
    Value* slots = recordArray(*doc, "slots");
    if (!slots) return;
    slots->Clear();
    for (const PetSlot& pet : pets) {
        Value e(rapidjson::kObjectType);
        e.AddMember("state", pet.state, a);
        e.AddMember("actId", pet.actId, a);
        e.AddMember("trainData", single("level", pet.trainData.level, a), a);
        slots->PushBack(e, a);
    }
    setDirty(G_PET);
}

void DataCenter::updateEndless(int index, int amount) {
    DOC_OR_RETURN(doc, G_ENDLESS);
    Value* rank = elementOf(*doc, "ranks", index);
    if (!rank) {
        ENG_ERROR_LINE();
        return;
    }
    Value* time = memberOf(*rank, "time");
    if (!time || !time->IsInt()) {
        ENG_ERROR_LINE();
        return;
    }
    time->SetInt(time->GetInt() + amount);
    setDirty(G_ENDLESS);
}

void DataCenter::activeChar(int hero) {
    const std::string key = getJobPreById(hero) + BASE;
    DOC_OR_RETURN(doc, key);
    Value* active = memberOf(*doc, "isActived");
    if (!active) {
        ENG_ERROR_LINE();
        return;
    }
    active->SetInt(1);
    // Marked so that the activation reaches the file with the next flush.
    setDirty(key);
}

void DataCenter::updateData() {
    DataCenter& dc = instance();
    BagMgr& bag = BagMgr::instance();
    dc.updateGlobalStoreSlots(bag.store.get());
    dc.updateCharBagSlots(bag.bag.get());
    dc.updateCharEquipSlots(bag.equipSlots);
    dc.updateCharPetSlots(PetMgr::instance().slots);
}

}  // namespace zel
