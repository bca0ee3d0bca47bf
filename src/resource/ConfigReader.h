#pragma once
// The reading rules every configuration table shares: the file is one JSON array of row
// objects, read in file order; a missing, unparsable or non-array file gives an empty
// table (with an error line); a row that is no object is skipped (with an error line).
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include <rapidjson/document.h>

#include "engine/core/Json.h"
#include "resource/TableRow.h"

namespace zel {

using JValue = eng::json::JValue;

// Row caps: the capped tables read only their first 100 rows.
inline constexpr size_t kAllRows = 0;
inline constexpr size_t kCappedRows = 100;

// Reads and parses a table file found through the search paths. True when it is an array.
// Otherwise an error line names the file and doc is left an empty array.
bool parseTable(const char* file, rapidjson::Document& doc);
// The same parsed in place: doc's strings point into text, which must outlive it.
bool parseTable(const char* file, rapidjson::Document& doc, std::string& text);

// Calls fn(row) for each object among the first cap elements (all when cap is kAllRows).
// fn takes the row's JValue, or a TableRow bound to it (see TableRow.h).
template <class Fn>
void forEachRow(const char* file, size_t cap, Fn&& fn);
// The same with the table's TableRow given, so that slots can be resolved before the rows.
template <class Fn>
void forEachRow(const char* file, size_t cap, TableRow& row, Fn&& fn);

// Stores rec under key unless the key is present (the first row stays); a dropped record
// is freed. Returns the stored record or null.
template <class Map, class Key, class Rec>
Rec* storeFirst(Map& map, const Key& key, std::unique_ptr<Rec> rec) {
    auto [it, inserted] = map.try_emplace(key);
    if (!inserted) return nullptr;
    it->second = std::move(rec);
    return it->second.get();
}

// Stores rec under key; a record already there is replaced and freed (the last row stays).
template <class Map, class Key, class Rec>
Rec* storeLast(Map& map, const Key& key, std::unique_ptr<Rec> rec) {
    auto& slot = map[key];
    slot = std::move(rec);
    return slot.get();
}

// The record of key in a map of owned records, or null.
template <class Map, class Key>
auto findRecord(const Map& map, const Key& key) -> decltype(map.begin()->second.get()) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

// Writes the error line of a row that is skipped.
void reportSkippedRow(const char* file, size_t index, const char* why);

template <class Fn>
void forEachRow(const char* file, size_t cap, TableRow& tableRow, Fn&& fn) {
    std::string text;
    rapidjson::Document doc;
    if (!parseTable(file, doc, text)) return;
    const size_t n = doc.Size();
    const size_t limit = (cap == kAllRows || cap > n) ? n : cap;
    for (size_t i = 0; i < limit; ++i) {
        const JValue& row = doc[static_cast<rapidjson::SizeType>(i)];
        if (!row.IsObject()) {
            reportSkippedRow(file, i, "not an object");
            continue;
        }
        if constexpr (std::is_invocable_v<Fn&, TableRow&>) {
            tableRow.bind(row);
            fn(tableRow);
        } else {
            fn(row);
        }
    }
    tableRow.unbind();
}

template <class Fn>
void forEachRow(const char* file, size_t cap, Fn&& fn) {
    TableRow row;
    forEachRow(file, cap, row, std::forward<Fn>(fn));
}

}  // namespace zel
