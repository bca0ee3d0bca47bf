#pragma once
// The running actions of a scheduler's targets. Each target and action is retained around its step,
// so an action may remove its own node.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Action;
class Node;
class Scheduler;

class ActionManager : public Ref {
public:
    explicit ActionManager(Scheduler* owner) : owner_(owner) {}
    ~ActionManager() override;

    // Starts the action on the target; `paused` applies when the target is new to the scheduler.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Of those, the ones that end (all but RepeatForever), while the target is not paused.
    size_t getNumberOfEndingActionsInTarget(const Node* target) const;
    void update(float dt);

private:
    friend class Scheduler;
    // Hands every action of the target to another manager, keeping their progress.
    void moveAll(const void* target, ActionManager* to);
    void removeAllFor(const void* target);

    struct Element {
        Node* target;
        std::vector<Action*> actions;  // retained; null = removed during an update
        bool removed = false;
    };

    Element* find(const void* target) const;
    Element& ensure(Node* target);
    void finish(Element& e, Action* a);
    void compact();

    Scheduler* owner_;  // the scheduler that owns this manager and holds the pause state
    bool updating_ = false;
    std::vector<std::unique_ptr<Element>> elements_;  // registration order
    std::unordered_map<const void*, Element*> index_;
};

}  // namespace eng
