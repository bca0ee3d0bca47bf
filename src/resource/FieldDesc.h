#pragma once
// Field descriptions: a table of entries that fills a record's fields from the keys of
// one JSON row, by offset. Records filled this way are standard-layout structs whose
// text fields are CfgText, integers int32_t, floats float and bit sets uint32_t.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace zel {

using JValue = eng::json::JValue;
class CfgText;

struct FieldDesc {
    enum Type : int { INT = 1, FLOAT = 2, TEXT = 3, FLOAT_ALT = 4, BITS = 5 };

    int type = 0;              // any other value leaves the field untouched
    char keyFormat[64] = {};   // pattern with "%d" per index, e.g. "act%deff%d"; empty for plain keys
    char key[64] = {};         // the key looked up
    int offset = 0;            // where in the record the value is stored
    int extra = 0;             // unused
};

// A plain entry (key as written) and a repeated one (key made from the pattern).
FieldDesc fieldDesc(int type, const char* key, size_t offset);
FieldDesc repeatedDesc(int type, const char* keyFormat, size_t offset);

// Writes into each entry's key its keyFormat with the "%d"s replaced by i (and j).
// Entries without a keyFormat keep their key.
void formatKeys(FieldDesc* table, int count, int i);
void formatKeys(FieldDesc* table, int count, int i, int j);

// Looks each entry's key up in obj and stores the value into record.
void fillData(const FieldDesc* table, int count, char* record, const JValue& obj);
// Stores one value by the entry's type. Absent, null or of the wrong JSON type: nothing.
// Integer fields take only integral JSON numbers; float fields any number; text and bit
// set fields only strings.
void fillField(const FieldDesc& entry, char* record, const JValue* value);
// The same given the entry's type and offset.
void fillValue(int type, int offset, char* record, const JValue* value);

class TableRow;

// A field-description table with its keys resolved once to the slots of a table's rows
// (repeated keys formatted with i, and j, first). Filling a record then takes each value
// from its slot, by the rules of fillField.
class FieldSlots {
public:
    FieldSlots(TableRow& row, const FieldDesc* table, int count);
    FieldSlots(TableRow& row, const FieldDesc* table, int count, int i);
    FieldSlots(TableRow& row, const FieldDesc* table, int count, int i, int j);
    template <size_t N>
    FieldSlots(TableRow& row, const FieldDesc (&table)[N]) : FieldSlots(row, table, static_cast<int>(N)) {}

    void fill(char* record, const TableRow& row) const;

private:
    void resolve(TableRow& row, const FieldDesc* table, int count);

    struct Entry {
        int type;
        int offset;
        int slot;
    };
    std::vector<Entry> entries_;
};

// Sets out to obj[key] when that is a string; otherwise out is left as it is.
void readText(const JValue& obj, const char* key, CfgText& out);

// Bit lists: comma separated decimal bit numbers; empty pieces are skipped; reading stops
// at the first piece that is not a number; 0 to 31 set that bit, others nothing.
void readBitList(std::string_view text, uint32_t& mask);
// When value is a string, sets its bits in mask (set bits stay). Other types: nothing.
void GET_JSON_BITFILED_VALUE(const JValue* value, uint32_t& mask);
// mask := 0, then the bits of obj[key] when it is a string.
void GET_JSON_BITFILED_VALUE(const JValue& obj, const char* key, uint32_t& mask);

// The record as the byte view fillData writes to.
template <class T>
char* recordBytes(T& record) {
    return reinterpret_cast<char*>(&record);
}

}  // namespace zel

// Entry helpers for a record type R with a field member.
#define ZEL_FIELD(type, key, R, member) ::zel::fieldDesc(type, key, offsetof(R, member))
#define ZEL_REPEATED(type, fmt, R, member) ::zel::repeatedDesc(type, fmt, offsetof(R, member))
