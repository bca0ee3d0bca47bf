#pragma once
// A touch listener on a node that hands each phase of the touches it claims to member
// functions of the node's owner (the node itself, or the panel that holds it). A phase with no
// member function is not listened to.
#include <functional>

#include "app/ListenerHandle.h"

namespace eng {
class Event;
class Node;
class Touch;
}  // namespace eng

namespace zel {

// Whether the listener keeps the touches it claims from the listeners below it.
enum class TouchClaim { Share, Swallow };

struct TouchHandlers {
    std::function<bool(eng::Touch*, eng::Event*)> began;
    std::function<void(eng::Touch*, eng::Event*)> moved, ended, cancelled;
};

// The owner's member functions for each phase (a phase may name the same one as another).
template <class T>
struct TouchMethods {
    bool (T::*began)(eng::Touch*, eng::Event*) = nullptr;
    void (T::*moved)(eng::Touch*, eng::Event*) = nullptr;
    void (T::*ended)(eng::Touch*, eng::Event*) = nullptr;
    void (T::*cancelled)(eng::Touch*, eng::Event*) = nullptr;
};

// Registers the handlers on node with scene-graph priority; the handle owns the listener.
ListenerHandle listenTouches(eng::Node* node, TouchClaim claim, TouchHandlers handlers);

template <class T>
ListenerHandle forwardTouches(eng::Node* node, T* owner, TouchClaim claim, const TouchMethods<T>& m) {
    using Phase = void (T::*)(eng::Touch*, eng::Event*);
    auto call = [owner](Phase f) -> std::function<void(eng::Touch*, eng::Event*)> {
        if (!f) return {};
        return [owner, f](eng::Touch* t, eng::Event* e) { (owner->*f)(t, e); };
    };
    TouchHandlers h;
    if (m.began) h.began = [owner, f = m.began](eng::Touch* t, eng::Event* e) { return (owner->*f)(t, e); };
    h.moved = call(m.moved);
    h.ended = call(m.ended);
    h.cancelled = call(m.cancelled);
    return listenTouches(node, claim, std::move(h));
}

// The usual case: the node listens for itself.
template <class T>
ListenerHandle forwardTouches(T* node, TouchClaim claim, const TouchMethods<T>& m) {
    return forwardTouches(node, node, claim, m);
}

}  // namespace zel
