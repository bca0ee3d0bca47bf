#pragma once
// The per-object event lists through which a unit tells its AI what happened.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zel {

// An event of a battle object. Units send only the type; the value stays 0.
struct Event {
    int type = 0;
    int value = 0;
};

// The unit events, posted when a state animation completes.
enum UnitEvent : int {
    UNIT_EVENT_PROVOKE_END = 103,
    UNIT_EVENT_DEFEND_END = 104,
    UNIT_EVENT_BLINK_END = 105,
    UNIT_EVENT_LAND_END = 106,
    UNIT_EVENT_RISE_END = 107,
    UNIT_EVENT_FALL_END = 108,
};

class EventableObject {
public:
    using Listener = std::function<void(Event&)>;
    // Names one added listener, so that its owner removes only its own.
    using ListenerId = uint64_t;

    EventableObject() = default;
    virtual ~EventableObject();
    EventableObject(const EventableObject&) = delete;
    EventableObject& operator=(const EventableObject&) = delete;

    virtual int getInstanceId() const { return -1; }

    ListenerId addEventListener(int type, Listener listener);
    template <class T>
    ListenerId addEventListener(int type, T* object, void (T::*method)(Event&)) {
        return addEventListener(type, [object, method](Event& e) { (object->*method)(e); });
    }
    void removeEventListener(ListenerId id);
    // Calls the listeners of e's type in the order they were added. The list is walked as it
    // was when the dispatch began; a listener removed meanwhile is skipped, and a listener may
    // delete this object.
    void dispatchEvent(Event& e);
    size_t listenerCount(int type) const;

private:
    struct Entry {
        ListenerId id = 0;
        Listener fn;
        bool removed = false;
    };
    std::map<int, std::vector<std::shared_ptr<Entry>>> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace zel
