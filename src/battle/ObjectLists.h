#pragma once
// The entering, live and removed lists of one kind of battle object, which own the objects.
// An object enters the entering list and joins the live list at the end of its first frame; it
// is put into the removed list once (its removedFromScene flag), then leaves the scene and is
// deleted by deleteRemoved. Whatever the lists still hold goes with deleteAll, or with them.
#include <algorithm>
#include <vector>

namespace zel {

template <class T>
class ObjectLists {
public:
    ObjectLists() = default;
    ObjectLists(const ObjectLists&) = delete;
    ObjectLists& operator=(const ObjectLists&) = delete;
    ~ObjectLists() {
        for (T* o : takeAll()) delete o;
    }

    std::vector<T*> entering, live, removed;

    // Puts an object into the removed list, once; null is ignored.
    void markRemoved(T* obj) {
        if (!obj || obj->removedFromScene) return;
        obj->removedFromScene = true;
        removed.push_back(obj);
    }
    // Marks every entering and live object removed.
    void markAllRemoved() {
        for (T* o : live) markRemoved(o);
        for (T* o : entering) markRemoved(o);
    }
    // The entering objects join the live ones.
    void join() {
        live.insert(live.end(), entering.begin(), entering.end());
        entering.clear();
    }
    // Each object removed so far leaves the scene, is taken from every list, goes to
    // forget(obj) and is deleted; objects removed meanwhile wait for the next call.
    template <class Forget>
    void deleteRemoved(Forget&& forget) {
        std::vector<T*> batch;
        batch.swap(removed);
        for (T* obj : batch) {
            obj->exitScene();
            eraseFrom(live, obj);
            eraseFrom(entering, obj);
            forget(obj);
            delete obj;
        }
    }
    // Every object once, whichever lists hold it (live, then entering, then removed); the
    // lists are empty after.
    std::vector<T*> takeAll() {
        std::vector<T*> all;
        for (const auto* list : {&live, &entering, &removed})
            for (T* o : *list)
                if (std::find(all.begin(), all.end(), o) == all.end()) all.push_back(o);
        live.clear();
        entering.clear();
        removed.clear();
        return all;
    }
    // Every object leaves the scene and is deleted, once.
    void deleteAll() {
        for (T* o : takeAll()) {
            o->exitScene();
            delete o;
        }
    }
    // Every object goes: while the lists are walked (walking) through the removed list at the
    // next deleteRemoved, else now.
    void clearAll(bool walking) {
        if (walking) markAllRemoved();
        else deleteAll();
    }

private:
    static void eraseFrom(std::vector<T*>& list, const T* obj) {
        auto it = std::find(list.begin(), list.end(), obj);
        if (it != list.end()) list.erase(it);
    }
};

}  // namespace zel
