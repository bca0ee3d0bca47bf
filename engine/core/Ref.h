#pragma once
// Reference counting for scene-graph objects and services shared between owners.
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refs_; }
    void release();
    // Hands one reference to the pool drained at the end of the frame.
    Ref* autorelease();
    unsigned refCount() const { return refs_; }

protected:
    Ref() = default;

private:
    unsigned refs_ = 1;
};

// The pool of autoreleased objects; the director drains it after each frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* r) { objects_.push_back(r); }
    void drain();
    bool contains(const Ref* r) const;

private:
    std::vector<Ref*> objects_;
};

// An owning handle: retains what it holds, releases on reset and destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    // Takes over the one reference the caller holds (a new object's), without retaining.
    static RefPtr adopt(T* p) {
        RefPtr r;
        r.p_ = p;
        return r;
    }

    void reset(T* p = nullptr) { RefPtr(p).swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const T* p) const { return p_ == p; }

private:
    T* p_ = nullptr;
};

// create/init pattern for an object made by hand (constructor arguments, a named
// initializer): runs init(*fresh), autoreleases the object on success, deletes it and returns
// null on failure.
template <class T, class Init>
    requires std::is_invocable_r_v<bool, Init&, T&>
T* createWith(T* fresh, Init&& init) {
    if (init(*fresh)) {
        fresh->autorelease();
        return fresh;
    }
    delete fresh;
    return nullptr;
}

// create/init pattern: construct, run init(args...), autorelease on success,
// delete and return null on failure.
template <class T, class... Args>
T* createWith(Args&&... args) {
    return createWith(new T(), [&](T& obj) { return obj.init(std::forward<Args>(args)...); });
}

}  // namespace eng
