#pragma once
// Updating every entry of an id-keyed map of owned entries while an update may remove entries:
// the walk goes over a copy of the map and skips an entry no longer held under its id. While
// `walking` is above zero the owner keeps removed entries, and deletes them after the walk.
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace zel {

template <class Entry>
void updateEach(const std::map<int, std::unique_ptr<Entry>>& entries, int& walking, float dt) {
    std::vector<std::pair<int, Entry*>> walk;
    walk.reserve(entries.size());
    for (const auto& [id, entry] : entries) walk.emplace_back(id, entry.get());
    ++walking;
    for (auto& [id, entry] : walk) {
        auto it = entries.find(id);
        if (it != entries.end() && it->second.get() == entry) entry->update(dt);
    }
    --walking;
}

}  // namespace zel
