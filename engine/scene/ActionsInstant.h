/*
 * Declares actions whose whole effect lies in update(), each with a create() and a clone() that
 * carries over its settings.
 */
#pragma once
// Instant actions: call a function, show, hide, remove the node.
#include <functional>

#include "engine/scene/Action.h"

namespace eng {

// An empty function is accepted and makes update() do nothing.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    CallFunc* clone() const override;
    void update(float t) override;

protected:
    std::function<void()> fn_;
};

// Has no settings, so a clone is simply a fresh create().
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;
    void update(float t) override;
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup) { cleanup_ = cleanup; return true; }
    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    // Handed to removeFromParentAndCleanup() when the action runs; clones keep it.
    bool cleanup_ = true;
};

}  // namespace eng
