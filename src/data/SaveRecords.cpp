/*
 * Builds the rapidjson objects that describe item slots, with single making the nested one-number
 * objects that bagEntry and wornItem then move into their own.
 */
#include "data/SaveRecords.h"

#include "items/Item.h"

namespace zel::saverec {

using rapidjson::Value;

Value single(const char* member, int v, Alloc& a) {
    Value o(rapidjson::kObjectType);
    // StringRef keeps the pointer and does not copy the name, so member must outlive the value;
    // the callers here pass literals.
    o.AddMember(rapidjson::StringRef(member), v, a);
    return o;
}

Value bagEntry(int id, int num, bool withBless, int exp, int blessLevel, Alloc& a) {
    Value e(rapidjson::kObjectType);
    e.AddMember("id", id, a);
    e.AddMember("num", num, a);
    if (Item::isEquip(id)) {
        e.AddMember("refineData", single("exp", exp, a), a);
        if (withBless) e.AddMember("itemBlessData", single("level", blessLevel, a), a);
    }
    return e;
}

Value wornItem(int id, int exp, int blessLevel, Alloc& a) {
    Value item(rapidjson::kObjectType);
    item.AddMember("id", id, a);
    item.AddMember("refineData", single("exp", exp, a), a);
    item.AddMember("itemBlessData", single("level", blessLevel, a), a);
    return item;
}

}  // namespace zel::saverec
