#include "resource/TableRow.h"

#include <cstring>

#include "resource/CfgText.h"

namespace zel {

namespace {

uint32_t hashKey(std::string_view key) {
    uint32_t h = 2166136261u;
    for (unsigned char c : key) h = (h ^ c) * 16777619u;
    return h;
}

// Key names are short: compared eight bytes at a time, without a call.
bool sameKey(const std::string& key, std::string_view name) {
    const size_t n = key.size();
    if (n != name.size()) return false;
    const char* a = key.data();
    const char* b = name.data();
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return false;
    }
    for (; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

int TableRow::find(std::string_view key, uint32_t hash) const {
    if (buckets_.empty()) return -1;
    const size_t mask = buckets_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const int s = buckets_[i];
        if (s < 0) return -1;
        if (hashes_[static_cast<size_t>(s)] == hash && sameKey(keys_[static_cast<size_t>(s)], key)) return s;
    }
}

void TableRow::grow() {
    buckets_.assign(buckets_.empty() ? 64 : buckets_.size() * 2, -1);
    const size_t mask = buckets_.size() - 1;
    for (size_t s = 0; s < keys_.size(); ++s) {
        size_t i = hashes_[s] & mask;
        while (buckets_[i] >= 0) i = (i + 1) & mask;
        buckets_[i] = static_cast<int>(s);
    }
}

int TableRow::slot(std::string_view key) {
    const uint32_t hash = hashKey(key);
    if (const int s = find(key, hash); s >= 0) return s;
    const int s = static_cast<int>(keys_.size());
    keys_.emplace_back(key);
    hashes_.push_back(hash);
    next_.push_back(-1);
    if (keys_.size() * 2 > buckets_.size()) {
        grow();
    } else {
        const size_t mask = buckets_.size() - 1;
        size_t i = hash & mask;
        while (buckets_[i] >= 0) i = (i + 1) & mask;
        buckets_[i] = s;
    }
    // A key first named while a row is bound takes its value from that row by a search.
    const JValue* value = nullptr;
    if (row_) {
        auto it = row_->FindMember(JValue(rapidjson::StringRef(key.data(), key.size())));
        if (it != row_->MemberEnd()) value = &it->value;
    }
    values_.push_back(value);
    return s;
}

void TableRow::bind(const JValue& row) {
    row_ = &row;
    values_.assign(keys_.size(), nullptr);
    if (keys_.empty() || !row.IsObject()) return;
    // Rows of a table mostly list their keys in one order: the slot that followed the
    // previous member's slot last time is tried first.
    int prev = -1;        // slot of the previous member; -1 before the first
    bool known = true;    // false after a member of no slot (nothing to follow from)
    for (const auto& m : row.GetObject()) {
        const std::string_view name(m.name.GetString(), m.name.GetStringLength());
        int& hint = prev < 0 ? first_ : next_[static_cast<size_t>(prev)];
        int s = known ? hint : -1;
        if (s < 0 || !sameKey(keys_[static_cast<size_t>(s)], name)) {
            s = find(name, hashKey(name));
            if (known) hint = s;
        }
        known = s >= 0;
        if (known) {
            prev = s;
            if (!values_[static_cast<size_t>(s)]) values_[static_cast<size_t>(s)] = &m.value;
        }
    }
}

const JValue* TableRow::member(std::string_view key) {
    const int s = find(key, hashKey(key));
    return member(s >= 0 ? s : slot(key));
}

const char* TableRow::text(std::string_view key) {
    const JValue* v = member(key);
    return v && v->IsString() ? v->GetString() : nullptr;
}

void TableRow::readText(std::string_view key, CfgText& out) {
    const JValue* v = member(key);
    if (v && v->IsString()) out.assign(std::string_view(v->GetString(), v->GetStringLength()));
}

}  // namespace zel
