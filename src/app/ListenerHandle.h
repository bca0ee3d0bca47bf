#pragma once
// Owned event listeners. Several owners listen to the same event name at once ("Shop_Quest" on
// every quest row, "LoadingEvent" on two panels...), so an owner never removes listeners by
// name: it keeps a handle per listener object it added, and the handle removes exactly that
// object when it is reset or destroyed. Every owner of a listener holds it this way.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/EventListener.h"

namespace zel {

class ListenerHandle {
public:
    // The fixed priority every owner of a named event listens with.
    static constexpr int DEFAULT_PRIORITY = 1;

    ListenerHandle() = default;
    ~ListenerHandle() { reset(); }
    ListenerHandle(const ListenerHandle&) = delete;
    ListenerHandle& operator=(const ListenerHandle&) = delete;
    ListenerHandle(ListenerHandle&& other) noexcept;
    ListenerHandle& operator=(ListenerHandle&& other) noexcept;

    // Listens to the named custom event on the director's dispatcher at a fixed priority.
    static ListenerHandle listen(const std::string& name, std::function<void()> callback,
                                 int priority = DEFAULT_PRIORITY);
    // Registers a listener made by the caller at a fixed priority, or with scene-graph
    // priority on a node when one is given, and owns that registration.
    static ListenerHandle add(eng::EventListener* listener, int priority = DEFAULT_PRIORITY);
    static ListenerHandle addForNode(eng::EventListener* listener, eng::Node* node);

    // Removes this handle's listener (only that object) from the dispatcher.
    void reset();
    // Still registered with the running dispatcher.
    bool connected() const;
    eng::EventListener* get() const { return listener_.get(); }

private:
    explicit ListenerHandle(eng::EventListener* listener) : listener_(listener) {}
    eng::RefPtr<eng::EventListener> listener_;
};

// The handles of one owner, released together with it.
class ListenerGroup {
public:
    void listen(const std::string& name, std::function<void()> callback,
                int priority = ListenerHandle::DEFAULT_PRIORITY) {
        handles_.push_back(ListenerHandle::listen(name, std::move(callback), priority));
    }
    void add(ListenerHandle handle) { handles_.push_back(std::move(handle)); }
    void clear() { handles_.clear(); }
    size_t size() const { return handles_.size(); }

private:
    std::vector<ListenerHandle> handles_;
};

}  // namespace zel
