#pragma once
// Objects of one kind made to enter the battle after a delay (while their smoke plays), owned
// here until they enter; those that never enter go with the list.
#include <memory>
#include <utility>
#include <vector>

#include "objects/Vec3.h"

namespace zel {

template <class T>
class DelayedEntries {
public:
    struct Entry {
        float delay = 0.f;
        Vec3 pos;
        std::unique_ptr<T> obj;
    };

    void add(float delay, const Vec3& pos, std::unique_ptr<T> obj) { entries_.push_back({delay, pos, std::move(obj)}); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

    // Counts every delay down by dt; the objects whose delay is over leave the list, then each
    // goes to enter(obj, pos), which hands it to the battle. Objects added meanwhile wait.
    template <class Enter>
    void enterDue(float dt, Enter&& enter) {
        std::vector<Entry> due;
        for (auto it = entries_.begin(); it != entries_.end();) {
            it->delay -= dt;
            if (it->delay <= 0.f) {
                due.push_back(std::move(*it));
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
        for (Entry& e : due) enter(e.obj.release(), e.pos);
    }

private:
    std::vector<Entry> entries_;
};

}  // namespace zel
