/*
 * Keeps listeners by event type and calls them in the order they were added. Entries are shared
 * between the lists and any running dispatch, and their removed flag tells that dispatch which
 * ones to skip.
 */
#include "objects/EventableObject.h"

#include <algorithm>

namespace zel {

EventableObject::~EventableObject() {
    // A listener may delete this object in the middle of a dispatch. The flags stop that dispatch
    // from calling the remaining listeners.
    for (auto& [type, list] : listeners_)
        for (auto& entry : list) entry->removed = true;
}

EventableObject::ListenerId EventableObject::addEventListener(int type, Listener listener) {
    auto entry = std::make_shared<Entry>();
    entry->id = nextId_++;
    entry->fn = std::move(listener);
    listeners_[type].push_back(entry);
    return entry->id;
}

void EventableObject::removeEventListener(ListenerId id) {
    for (auto& [type, list] : listeners_) {
        auto it = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e->id == id; });
        if (it == list.end()) continue;
        (*it)->removed = true;
        // Ids are unique across all types, so the search ends at the first match.
        list.erase(it);
        return;
    }
}

void EventableObject::dispatchEvent(Event& e) {
    auto found = listeners_.find(e.type);
    if (found == listeners_.end() || found->second.empty()) return;
    // The snapshot keeps every entry alive even when a listener deletes this object.
    const std::vector<std::shared_ptr<Entry>> snapshot = found->second;
    for (const auto& entry : snapshot)
        if (!entry->removed) entry->fn(e);
}

size_t EventableObject::listenerCount(int type) const {
    auto found = listeners_.find(type);
    return found == listeners_.end() ? 0 : found->second.size();
}

}  // namespace zel
