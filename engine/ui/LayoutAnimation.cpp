/*
 * Plays key-frame animations on a widget tree. create binds each track to a widget by action tag;
 * play applies time 0 and schedules tick on the root, and tick advances the elapsed time and hands
 * it to apply, which samples the keys and sets the widgets. The bound tracks point into the
 * object's own copy of the description, so that copy must stay unchanged once bound.
 */
#include "engine/ui/LayoutAnimation.h"

#include <cmath>

#include "engine/ui/Widget.h"

namespace eng::ui {

namespace {

// Depth-first search, parent before children, so the first of several widgets with the same tag
// wins. Children that are not widgets are skipped along with their subtrees.
Widget* byActionTag(Widget* w, int tag) {
    if (w->getActionTag() == tag) return w;
    for (Node* c : w->getChildren())
        if (auto* cw = dynamic_cast<Widget*>(c))
            if (Widget* f = byActionTag(cw, tag)) return f;
    return nullptr;
}

// The value of one property at time t (in frames): keys that set it are found by `has`;
// nothing before the first such key.
template <class Get>
bool sample(const std::vector<KeyDesc>& keys, float t, bool step, Get get, std::array<float, 2>& out) {
    const KeyDesc* prev = nullptr;
    const KeyDesc* next = nullptr;
    std::array<float, 2> pv{}, nv{};
    for (const KeyDesc& k : keys) {
        std::array<float, 2> v;
        if (!get(k, v)) continue;
        // Of several keys on one frame, the last one that sets the property wins once t reaches
        // it.
        if (static_cast<float>(k.frame) <= t) {
            prev = &k;
            pv = v;
        } else {
            next = &k;
            nv = v;
            break;
        }
    }
    if (!prev) return false;
    if (!next || step) {
        out = pv;
        return true;
    }
    // The divisor is above zero, since prev lies at or before t and next after it. Values 10 at
    // frame 0 and 30 at frame 10 give f = 0.4 and a result of 18 at t = 4.
    const float f = (t - static_cast<float>(prev->frame)) / static_cast<float>(next->frame - prev->frame);
    out = {pv[0] + (nv[0] - pv[0]) * f, pv[1] + (nv[1] - pv[1]) * f};
    return true;
}

}  // namespace

LayoutAnimation* LayoutAnimation::create(const AnimationDesc& desc, Widget* root) {
    auto* a = new LayoutAnimation();
    if (!a->init(desc, root)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

bool LayoutAnimation::init(const AnimationDesc& desc, Widget* root) {
    if (!root) return false;
    desc_ = desc;
    root_ = root;
    for (const TrackDesc& t : desc_.tracks) {
        Widget* w = byActionTag(root, t.actionTag);
        if (!w) return false;
        // The root is not retained: it owns the animation, and a reference back would keep both
        // alive.
        if (w != root_) w->retain();
        bound_.push_back({w, &t});
    }
    duration_ = static_cast<float>(desc_.lastFrame()) * desc_.unitTime;
    return true;
}

LayoutAnimation::~LayoutAnimation() {
    for (const Bound& b : bound_)
        if (b.widget != root_) b.widget->release();
}

void LayoutAnimation::play() {
    stop();
    playing_ = true;
    elapsed_ = 0;
    apply(0);
    // A zero-length animation that does not loop is done after the apply above and needs no ticks.
    if (duration_ <= 0 && !desc_.loop) {
        playing_ = false;
        return;
    }
    root_->schedule([this](float dt) { tick(dt); }, 0.f, key());
}

void LayoutAnimation::stop() {
    if (!playing_) return;
    playing_ = false;
    root_->unschedule(key());
}

void LayoutAnimation::tick(float dt) {
    // Keeps the object alive to the end of the call, should its last other reference go meanwhile.
    RefPtr<LayoutAnimation> keep(this);
    elapsed_ += dt;
    if (elapsed_ >= duration_) {
        if (desc_.loop && duration_ > 0) {
            // Carries the overshoot into the next round: 4.5 s in a 2 s loop becomes 0.5 s.
            elapsed_ = std::fmod(elapsed_, duration_);
        } else {
            elapsed_ = duration_;
            apply(duration_);
            stop();
            return;
        }
    }
    apply(elapsed_);
}

void LayoutAnimation::apply(float time) {
    const float t = time / desc_.unitTime;  // in frames
    for (const Bound& b : bound_) {
        const auto& keys = b.track->keys;
        std::array<float, 2> v;
        if (sample(keys, t, false, [](const KeyDesc& k, std::array<float, 2>& o) {
                if (!k.position) return false;
                o = *k.position;
                return true;
            }, v))
            b.widget->setPosition(v[0], v[1]);
        if (sample(keys, t, false, [](const KeyDesc& k, std::array<float, 2>& o) {
                if (!k.scale) return false;
                o = *k.scale;
                return true;
            }, v))
            b.widget->setScale(v[0], v[1]);
        if (sample(keys, t, false, [](const KeyDesc& k, std::array<float, 2>& o) {
                if (!k.opacity) return false;
                o = {static_cast<float>(*k.opacity), 0.f};
                return true;
            }, v))
            b.widget->setOpacity(static_cast<uint8_t>(std::lround(v[0])));
        // Stepped, so visibility holds the value of the last key reached instead of blending.
        if (sample(keys, t, true, [](const KeyDesc& k, std::array<float, 2>& o) {
                if (!k.visible) return false;
                o = {*k.visible ? 1.f : 0.f, 0.f};
                return true;
            }, v))
            b.widget->setVisible(v[0] != 0.f);
    }
}

}  // namespace eng::ui
