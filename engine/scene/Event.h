/*
 * Carries what a dispatch hands to its callbacks: the event objects and the state of a finger. A
 * listener reads the event and may call stopPropagation(); the dispatcher checks isStopped() after
 * the call to decide whether to go on. The current target is set by the dispatcher alone, through
 * friendship.
 */
#pragma once
// Events delivered by the dispatcher: named custom events and touches.
#include <string>

#include "engine/core/Geometry.h"

namespace eng {

class Node;

class Event {
public:
    enum class Type { Touch, Custom };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }

private:
    friend class EventDispatcher;
    Type type_;
    // Nothing clears this, so a stopped event that is dispatched again reaches at most one active
    // listener.
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::Custom), name_(std::move(name)) {}
    const std::string& getEventName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    // Not owned; the data it points to must stay valid while the listeners run.
    void* userData_ = nullptr;
};

// One finger, in design points.
class Touch {
public:
    Touch() = default;
    Touch(int id, const Vec2& p) : id_(id), location_(p), previous_(p), start_(p) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Each move shifts the old position back: from (10, 10), moveTo (13, 14) gives a delta of (3,
    // 4), and repeating it gives zero.
    void moveTo(const Vec2& p) { previous_ = location_; location_ = p; }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

class EventTouch : public Event {
public:
    enum class EventCode { Began, Moved, Ended, Cancelled };
    explicit EventTouch(EventCode code) : Event(Type::Touch), code_(code) {}
    EventCode getEventCode() const { return code_; }

private:
    EventCode code_;
};

}  // namespace eng
