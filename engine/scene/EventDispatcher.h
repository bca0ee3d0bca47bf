#pragma once
// Synchronous event dispatch to fixed-priority and scene-graph listeners.
// Order: negative fixed priorities, then scene-graph listeners front to back by draw order, then
// positive fixed priorities; ties in registration order. Listeners added during a dispatch join
// after it; a listener removed during a dispatch gets no further calls and leaves after it.
// A scene-graph listener is inactive while its node is off stage, invisible (self or ancestor)
// or paused. The listener and its node are retained around each call.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"

namespace eng {

class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);  // priority != 0
    EventListenerCustom* addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> cb);
    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& name);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    size_t listenerCount(const std::string& listenerId) const;  // registered, pending adds excluded
    // Every listener id with a registered listener, and how many.
    std::map<std::string, size_t> listenerCounts() const;

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    // Touches injected by the host or tests (design points).
    void touchBegan(int id, const Vec2& p);
    void touchMoved(int id, const Vec2& p);
    void touchEnded(int id, const Vec2& p);
    void touchCancelled(int id);

private:
    struct Claim {
        Touch touch;
        std::vector<RefPtr<EventListener>> claimants;  // in dispatch order
    };

    bool addListener(EventListener* listener);
    std::vector<EventListener*> sortedListeners(const std::string& id) const;
    bool isActive(const EventListener* l) const;
    void call(EventListener* l, Event* event, const std::function<void()>& fn);
    void endDispatch();
    void touchFollowUp(int id, const Vec2* p, EventTouch::EventCode code);

    std::map<std::string, std::vector<EventListener*>> listeners_;  // retained, registration order
    std::vector<EventListener*> toAdd_;                              // retained
    int depth_ = 0;
    bool dirty_ = false;
    uint64_t nextSeq_ = 0;
    std::map<int, std::shared_ptr<Claim>> touches_;
};

}  // namespace eng
