#pragma once
// Listeners registered with the event dispatcher, which retains them while registered.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Event.h"

namespace eng {

class Node;

class EventListener : public Ref {
public:
    enum class Type { Custom, TouchOneByOne };

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    const std::string& getListenerID() const { return id_; }
    Type getType() const { return type_; }
    virtual bool checkAvailable() const = 0;
    virtual EventListener* clone() const = 0;
    bool isRegistered() const { return registered_; }
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    bool initListener(Type type, const std::string& id) { type_ = type; id_ = id; return true; }
    std::function<void(Event*)> onEvent_;  // custom listeners

private:
    friend class EventDispatcher;
    Type type_ = Type::Custom;
    std::string id_;
    bool enabled_ = true;
    bool registered_ = false;
    bool pendingAdd_ = false;
    Node* node_ = nullptr;  // scene-graph listeners; not retained
    int fixedPriority_ = 0;
    uint64_t seq_ = 0;
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& name, std::function<void(EventCustom*)> cb);
    bool init(const std::string& name, std::function<void(EventCustom*)> cb);
    bool checkAvailable() const override { return static_cast<bool>(callback_); }
    EventListenerCustom* clone() const override;

protected:
    std::function<void(EventCustom*)> callback_;
};

// One touch at a time: began claims the touch by returning true; moved, ended and cancelled go
// to the claimants. Swallowing stops lower listeners from seeing a claimed touch.
class EventListenerTouchOneByOne : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__touch_one_by_one";
    static EventListenerTouchOneByOne* create();
    bool init();
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved, onTouchEnded, onTouchCancelled;

private:
    bool swallow_ = false;
};

}  // namespace eng
