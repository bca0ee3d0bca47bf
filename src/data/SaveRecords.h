#pragma once
// The slot entries of the save documents, built alike by the defaults and the writers. The member
// order is part of the stored texts.
#include <rapidjson/document.h>

namespace zel::saverec {

using Alloc = rapidjson::Document::AllocatorType;

// {"member": v}, the small nested objects of slot entries.
rapidjson::Value single(const char* member, int v, Alloc& a);

// A bag or store entry: {"id", "num"}, and for equipment "refineData": {"exp"} and, when
// withBless, "itemBlessData": {"level"}.
rapidjson::Value bagEntry(int id, int num, bool withBless, int exp, int blessLevel, Alloc& a);

// The item worn in an equipment slot: {"id", "refineData": {"exp"}, "itemBlessData": {"level"}}.
rapidjson::Value wornItem(int id, int exp, int blessLevel, Alloc& a);

}  // namespace zel::saverec
