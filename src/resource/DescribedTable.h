#pragma once
// A table read wholly by one field-description table: each row fills the Fields part of a new
// record, which is stored under one of those fields.
#include <cstddef>
#include <map>
#include <memory>

#include "resource/ConfigReader.h"
#include "resource/FieldDesc.h"

namespace zel {

// Which of two rows with one key stays.
enum class KeepRow { First, Last };

template <class Fields, class Rec, size_t N>
void readDescribedTable(const char* file, size_t cap, const FieldDesc (&table)[N], KeepRow keep,
                        std::map<int, std::unique_ptr<Rec>>& out, int Fields::*key = &Fields::id) {
    TableRow row;
    const FieldSlots fields(row, table);
    forEachRow(file, cap, row, [&](const TableRow& r) {
        auto rec = std::make_unique<Rec>();
        Fields& part = *rec;
        fields.fill(recordBytes(part), r);
        const int id = part.*key;
        if (keep == KeepRow::Last)
            storeLast(out, id, std::move(rec));
        else
            storeFirst(out, id, std::move(rec));
    });
}

}  // namespace zel
