/*
 * Takes one reference for each stored pointer and gives it back when the entry leaves, so callers
 * keep their own. The erase functions and clear unlink a pointer before releasing it, because that
 * release can run a destructor that comes back to the same container. RefVector needs non-null
 * objects, while RefMap accepts null values.
 */
#pragma once
// Containers that retain what they hold.
#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

template <class T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& o) : items_(o.items_) { for (T* t : items_) t->retain(); }
    // The copy retains the new objects before the old ones are released with it, so
    // self-assignment and elements common to both vectors survive.
    RefVector& operator=(const RefVector& o) { RefVector c(o); items_.swap(c.items_); return *this; }
    ~RefVector() { clear(); }

    void pushBack(T* t) { t->retain(); items_.push_back(t); }
    // i may equal size(), which appends; anything larger is undefined.
    void insert(size_t i, T* t) { t->retain(); items_.insert(items_.begin() + i, t); }
    void erase(size_t i) { T* t = items_[i]; items_.erase(items_.begin() + i); t->release(); }
    bool eraseObject(T* t) {
        auto it = std::find(items_.begin(), items_.end(), t);
        if (it == items_.end()) return false;
        items_.erase(it);
        t->release();
        return true;
    }
    // The swap leaves the vector empty before the first release, so a destructor that reads or
    // changes it cannot disturb the loop.
    void clear() {
        std::vector<T*> old;
        old.swap(items_);
        for (T* t : old) t->release();
    }
    bool contains(const T* t) const { return std::find(items_.begin(), items_.end(), t) != items_.end(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* at(size_t i) const { return items_[i]; }
    T* operator[](size_t i) const { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T*>& raw() const { return items_; }

private:
    std::vector<T*> items_;
};

template <class K, class T>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap&) = delete;
    RefMap& operator=(const RefMap&) = delete;
    ~RefMap() { clear(); }

    // Stores t under k, releasing what was there.
    void insert(const K& k, T* t) {
        // Retaining first matters when t already sits under k: a count of 1 goes to 2 and back to
        // 1 instead of reaching 0 and deleting the object.
        if (t) t->retain();
        auto [it, added] = items_.try_emplace(k, t);
        if (!added) {
            if (it->second) it->second->release();
            it->second = t;
        }
    }
    // Null means either an absent key or a stored null; contains tells them apart.
    T* at(const K& k) const {
        auto it = items_.find(k);
        return it == items_.end() ? nullptr : it->second;
    }
    bool contains(const K& k) const { return items_.count(k) != 0; }
    void erase(const K& k) {
        auto it = items_.find(k);
        if (it == items_.end()) return;
        T* t = it->second;
        items_.erase(it);
        if (t) t->release();
    }
    void clear() {
        std::map<K, T*> old;
        old.swap(items_);
        for (auto& [k, t] : old) if (t) t->release();
    }
    size_t size() const { return items_.size(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::map<K, T*> items_;
};

}  // namespace eng
