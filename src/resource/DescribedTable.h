#pragma once
// The tables read wholly by one field-description table: each row fills the Fields part of a
// new record, which is stored under a key made of its fields.
#include <cstddef>
#include <map>
#include <memory>
#include <type_traits>

#include "resource/ConfigReader.h"
#include "resource/FieldDesc.h"

namespace zel {

// Which of two rows with one key stays.
enum class KeepRow { First, Last };

// Fills the Fields part of a new record, made by make(), from each row and hands it to take.
template <class Fields, size_t N, class Make, class Take>
void readDescribedRows(const char* file, size_t cap, const FieldDesc (&table)[N], Make make, Take take) {
    TableRow row;
    const FieldSlots fields(row, table);
    forEachRow(file, cap, row, [&](const TableRow& r) {
        auto rec = make();
        fields.fill(recordBytes(static_cast<Fields&>(*rec)), r);
        take(std::move(rec));
    });
}

// Stored under keyOf(record, key), which sets key, or gives false for a row to skip (after
// the row's error line).
template <class Fields, class Rec, size_t N, class KeyOf>
    requires std::is_invocable_r_v<bool, KeyOf&, const Rec&, int&>
void readDescribedTable(const char* file, size_t cap, const FieldDesc (&table)[N], KeepRow keep,
                        std::map<int, std::unique_ptr<Rec>>& out, KeyOf keyOf) {
    readDescribedRows<Fields>(
        file, cap, table, [] { return std::make_unique<Rec>(); },
        [&](std::unique_ptr<Rec> rec) {
            int id = 0;
            if (!keyOf(*rec, id)) return;
            if (keep == KeepRow::Last)
                storeLast(out, id, std::move(rec));
            else
                storeFirst(out, id, std::move(rec));
        });
}

// Stored under one integer field of Fields ("id" unless named).
template <class Fields, class Rec, size_t N>
void readDescribedTable(const char* file, size_t cap, const FieldDesc (&table)[N], KeepRow keep,
                        std::map<int, std::unique_ptr<Rec>>& out, int Fields::*key = &Fields::id) {
    readDescribedTable<Fields>(file, cap, table, keep, out, [key](const Rec& rec, int& id) {
        id = static_cast<const Fields&>(rec).*key;
        return true;
    });
}

}  // namespace zel
