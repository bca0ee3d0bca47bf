#pragma once
// One row of a configuration table with its members indexed once. The table's keys get
// slots the first time a reader names them; binding a row walks its members once and
// records, per slot, the first member of that name (as a member search finds it). A read
// then finds its key's slot by one hash probe instead of a search of the row's members.
// A null member counts as absent, as eng::json::member has it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace zel {

using JValue = eng::json::JValue;
class CfgText;

class TableRow {
public:
    // The slot of key, added when the table has none.
    int slot(std::string_view key);
    // Indexes a row object; the member pointers stay valid while the row lives.
    void bind(const JValue& row);
    void unbind() { row_ = nullptr; }

    // The member of a slot, or null when absent or null.
    const JValue* member(int slot) const {
        const JValue* v = values_[static_cast<size_t>(slot)];
        return v && !v->IsNull() ? v : nullptr;
    }
    // The member of a key of the bound row, or null when absent or null.
    const JValue* member(std::string_view key);

    // As eng::json::read and getInt: only the right JSON type sets out.
    template <class T>
    bool read(std::string_view key, T& out) {
        return eng::json::read(member(key), out);
    }
    int getInt(std::string_view key, int def = 0) {
        int v = def;
        read(key, v);
        return v;
    }
    // A text member, or null when absent or no string.
    const char* text(std::string_view key);
    // Sets out to the member when it is a string; otherwise out stays.
    void readText(std::string_view key, CfgText& out);

private:
    int find(std::string_view key, uint32_t hash) const;
    void grow();

    std::vector<std::string> keys_;
    std::vector<uint32_t> hashes_;
    std::vector<int> buckets_;  // open addressing over slots; -1 empty; size a power of two
    std::vector<const JValue*> values_;
    std::vector<int> next_;  // by slot: the slot of the member that followed it last (-1: none)
    int first_ = -1;         // the slot of the first member last
    const JValue* row_ = nullptr;
};

}  // namespace zel
