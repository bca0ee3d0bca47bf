/*
 * Copies JSON values into plain records, guided by descriptor tables that give a type, a byte
 * offset and a key per field. fillData looks up each key in the object at hand, while FieldSlots
 * turns the keys into slots of a TableRow once and then fills a record per row from those. Both
 * ways end in store, so they share its conversion rules. Numbered keys must be formatted before
 * either kind of lookup.
 */
#include "resource/FieldDesc.h"

#include <cstring>
#include <string>

#include "resource/CfgText.h"
#include "resource/TableRow.h"
#include "resource/TextFields.h"

namespace zel {

namespace {

void assignText(CfgText& out, const JValue& text) {
    out.assign(std::string_view(text.GetString(), text.GetStringLength()));
}

// Keeps at most 63 bytes and always terminates; a longer key is cut and is then looked up by its
// shortened name.
void copyKey(char (&dst)[64], std::string_view src) {
    size_t n = src.size() < sizeof(dst) - 1 ? src.size() : sizeof(dst) - 1;
    std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
}

// Replaces the "%d"s of the pattern in turn by the given numbers.
void formatKey(FieldDesc& e, const int* nums, int numCount) {
    // An entry without a pattern keeps its fixed key, so fixed and numbered entries can share a
    // table.
    if (e.keyFormat[0] == '\0') return;
    std::string out;
    std::string_view fmt(e.keyFormat);
    int used = 0;
    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == '%' && i + 1 < fmt.size() && fmt[i + 1] == 'd') {
            // "act%deff%d" with 2 and 1 becomes "act2eff1". With a single number the second "%d"
            // is dropped, giving "act2eff".
            if (used < numCount) out += std::to_string(nums[used++]);
            ++i;
        } else {
            out += fmt[i];
        }
    }
    // The pattern itself stays intact, so the same table can be formatted again for the next
    // index.
    copyKey(e.key, out);
}

// One value stored by type, by the rules of fillField.
inline void store(int type, int offset, char* record, const JValue* value) {
    // A missing or null value leaves the field as it was, which keeps defaults such as the -1 of
    // camshake.
    if (!value || value->IsNull()) return;
    char* at = record + offset;
    switch (type) {
    case FieldDesc::INT:
        // Takes only integers that fit 32 bits; 3.0 or "3" leaves the field unchanged.
        if (value->IsInt()) *reinterpret_cast<int32_t*>(at) = value->GetInt();
        break;
    case FieldDesc::FLOAT:
    case FieldDesc::FLOAT_ALT:
        if (value->IsNumber()) *reinterpret_cast<float*>(at) = eng::json::toFloat(value->GetDouble());
        break;
    case FieldDesc::TEXT:
        if (value->IsString()) assignText(*reinterpret_cast<CfgText*>(at), *value);
        break;
    case FieldDesc::BITS:
        // Adds bits to those already in the field rather than replacing them.
        GET_JSON_BITFILED_VALUE(value, *reinterpret_cast<uint32_t*>(at));
        break;
    default:
        break;
    }
}

}  // namespace

FieldDesc fieldDesc(int type, const char* key, size_t offset) {
    FieldDesc d;
    d.type = type;
    copyKey(d.key, key);
    d.offset = static_cast<int>(offset);
    return d;
}

FieldDesc repeatedDesc(int type, const char* keyFormat, size_t offset) {
    FieldDesc d;
    d.type = type;
    copyKey(d.keyFormat, keyFormat);
    d.offset = static_cast<int>(offset);
    return d;
}

void formatKeys(FieldDesc* table, int count, int i) {
    for (int k = 0; k < count; ++k) formatKey(table[k], &i, 1);
}

void formatKeys(FieldDesc* table, int count, int i, int j) {
    const int nums[2] = {i, j};
    for (int k = 0; k < count; ++k) formatKey(table[k], nums, 2);
}

void fillData(const FieldDesc* table, int count, char* record, const JValue& obj) {
    for (int k = 0; k < count; ++k) fillField(table[k], record, eng::json::member(obj, table[k].key));
}

FieldSlots::FieldSlots(TableRow& row, const FieldDesc* table, int count) { resolve(row, table, count); }

FieldSlots::FieldSlots(TableRow& row, const FieldDesc* table, int count, int i) {
    // Formatting writes into the entries, so it works on a copy and leaves the caller's constant
    // table alone.
    std::vector<FieldDesc> formatted(table, table + count);
    formatKeys(formatted.data(), count, i);
    resolve(row, formatted.data(), count);
}

FieldSlots::FieldSlots(TableRow& row, const FieldDesc* table, int count, int i, int j) {
    std::vector<FieldDesc> formatted(table, table + count);
    formatKeys(formatted.data(), count, i, j);
    resolve(row, formatted.data(), count);
}

void FieldSlots::resolve(TableRow& row, const FieldDesc* table, int count) {
    entries_.reserve(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) entries_.push_back({table[k].type, table[k].offset, row.slot(table[k].key)});
}

// The row must be the TableRow the slots were resolved on, bound to the current object.
void FieldSlots::fill(char* record, const TableRow& row) const {
    for (const auto& e : entries_)
        if (const JValue* v = row.member(e.slot)) store(e.type, e.offset, record, v);
}

void readText(const JValue& obj, const char* key, CfgText& out) {
    const JValue* v = eng::json::member(obj, key);
    if (v && v->IsString()) assignText(out, *v);
}

void fillField(const FieldDesc& entry, char* record, const JValue* value) {
    fillValue(entry.type, entry.offset, record, value);
}

void fillValue(int type, int offset, char* record, const JValue* value) { store(type, offset, record, value); }

// Turns a list of bit numbers into a mask: "0,,3,40" sets bits 0 and 3, giving 9. Empty pieces are
// skipped and numbers outside 0 to 31 ignored, as shifting by them would be undefined. A piece
// that leadingInt rejects ends the reading, but bits set before it remain.
void readBitList(std::string_view text, uint32_t& mask) {
    for (const auto& piece : splitAll(text, ',')) {
        if (piece.empty()) continue;
        int bit = 0;
        if (!leadingInt(piece, bit)) return;
        if (bit >= 0 && bit <= 31) mask |= (uint32_t{1} << bit);
    }
}

void GET_JSON_BITFILED_VALUE(const JValue* value, uint32_t& mask) {
    if (!value || !value->IsString()) return;
    readBitList(std::string_view(value->GetString(), value->GetStringLength()), mask);
}

void GET_JSON_BITFILED_VALUE(const JValue& obj, const char* key, uint32_t& mask) {
    // Clearing first makes an absent key give 0, whereas the overload above leaves the mask
    // untouched.
    mask = 0;
    GET_JSON_BITFILED_VALUE(eng::json::member(obj, key), mask);
}

}  // namespace zel
