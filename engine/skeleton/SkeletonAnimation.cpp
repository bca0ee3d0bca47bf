/*
 * Runs one skeleton instance and its animation state inside a scene node and turns the pose into
 * draw calls. An update advances the state and then recomputes the world transforms; drawing
 * builds geometry from that pose into buffers kept between frames. New data replaces skeleton and
 * state as a pair, and a pair replaced during an update is kept until the outermost update ends.
 * The track calls and update hold a reference to the node while they run.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/media/BlendFunc.h"
#include "engine/media/GLProgram.h"
#include "engine/media/Texture.h"

namespace eng::skel {

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
    return createWith<SkeletonAnimation>(std::move(data));
}

bool SkeletonAnimation::init(std::shared_ptr<const SkeletonData> data) {
    if (!data) {
        ENG_ERROR_LINE();
        return false;
    }
    // The state is built over the skeleton, so the skeleton must exist first.
    skeleton_ = std::make_unique<Skeleton>(std::move(data));
    state_ = std::make_unique<AnimationState>(*skeleton_);
    // Matches updateSelf_, which starts true; setUpdateSelf acts only on a change, so flag and
    // schedule must agree from here on.
    scheduleUpdate();
    return true;
}

void SkeletonAnimation::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
    if (!data) {
        ENG_ERROR_LINE();
        return;
    }
    auto skeleton = std::make_unique<Skeleton>(std::move(data));
    auto state = std::make_unique<AnimationState>(*skeleton);
    // The members still hold the old pair here, so time scale and listeners can be carried over
    // before the swap.
    state->setTimeScale(state_->getTimeScale());
    state->takeListenersFrom(*state_);
    // A listener may ask for this inside the old state's update: retire the old pair until it returns.
    retiredStates_.push_back(std::exchange(state_, std::move(state)));
    retiredSkeletons_.push_back(std::exchange(skeleton_, std::move(skeleton)));
    if (!updating_) dropRetired();
}

void SkeletonAnimation::dropRetired() {
    retiredStates_.clear();  // states first: they refer to their skeletons
    retiredSkeletons_.clear();
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop, int repeatCount,
                                            bool endless) {
    // Keeps the node alive to the end of the call even if a listener lets go of it.
    RefPtr<SkeletonAnimation> keep(this);
    return state_->setAnimation(track, name, loop, repeatCount, endless);
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    RefPtr<SkeletonAnimation> keep(this);
    return state_->addAnimation(track, name, loop, delay);
}

void SkeletonAnimation::clearTracks() {
    RefPtr<SkeletonAnimation> keep(this);
    state_->clearTracks();
}

void SkeletonAnimation::clearTrack(int track) {
    RefPtr<SkeletonAnimation> keep(this);
    state_->clearTrack(track);
}

const Attachment* SkeletonAnimation::getAttachment(const std::string& slot, const std::string& attachment) const {
    const int index = skeleton_->data().findSlotIndex(slot);
    return index < 0 ? nullptr : skeleton_->getAttachment(index, attachment);
}

void SkeletonAnimation::setUpdateSelf(bool on) {
    if (on == updateSelf_) return;
    updateSelf_ = on;
    if (on) scheduleUpdate();
    else unscheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    RefPtr<SkeletonAnimation> keep(this);
    // Only the outermost call drops retired pairs. A nested update started by a listener leaves
    // them alone, because the outer call is still running inside the old state.
    const bool outer = !updating_;
    updating_ = true;
    state_->update(dt);
    // Reads the member anew, so after a swap by a listener it is the new skeleton that gets its
    // world transforms.
    skeleton_->updateWorldTransform();
    if (outer) {
        updating_ = false;
        dropRetired();
    }
}

void SkeletonAnimation::buildGeometry(const AffineTransform& transform, SkeletonGeometry& out) {
    out.clear();
    if (!isVisible()) return;
    const Color3B& c = getDisplayedColor();
    // Becomes the factor that buildSkeletonGeometry multiplies into the slot colours: opacity 128
    // gives alpha 0.502.
    skeleton_->color = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, getDisplayedOpacity() / 255.0f};
    buildSkeletonGeometry(*skeleton_, out);
    for (auto& v : out.vertices) {
        const Vec2 p = transform.apply(Vec2(v.x, v.y));
        v.x = p.x;
        v.y = p.y;
    }
}

namespace {

// The blend of a slot's mode over premultiplied colours.
BlendFunc blendOf(SkeletonBlend mode) {
    switch (mode) {
        // The source factor is ONE because draw has already multiplied the colour by its alpha.
        case SkeletonBlend::Additive: return {blend::ONE, blend::ONE};
        case SkeletonBlend::Multiply: return {blend::DST_COLOR, blend::ONE_MINUS_SRC_ALPHA};
        case SkeletonBlend::Screen: return {blend::ONE, blend::ONE_MINUS_SRC_COLOR};
        case SkeletonBlend::Normal: break;
    }
    return BlendFunc::alphaPremultiplied();
}

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and anything above 1 stays at 255.
uint8_t channel(float c) { return static_cast<uint8_t>(std::clamp(c, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

void SkeletonAnimation::draw(Renderer* r, const AffineTransform& transform) {
    if (!r) return;
    buildGeometry(transform, geometry_);
    for (const SkeletonBatch& b : geometry_.batches) {
        const auto* texture = b.page ? static_cast<const Texture*>(b.page->texture.get()) : nullptr;
        if (!texture || b.indexCount == 0) continue;
        triangles_.clear();
        // Expands the indices to one vertex per corner, so a quad of 4 vertices and 6 indices
        // sends 6.
        for (uint32_t k = b.firstIndex; k < b.firstIndex + b.indexCount; ++k) {
            const SkeletonVertex& v = geometry_.vertices[geometry_.indices[k]];
            const float a = std::clamp(v.color.a, 0.f, 1.f);
            triangles_.push_back({Vec2(v.x, v.y),
                                  Color4B(channel(v.color.r * a), channel(v.color.g * a), channel(v.color.b * a), channel(a)),
                                  v.u, v.v});
        }
        r->drawTriangles(texture, triangles_, blendOf(b.blend), shader_);
    }
}

}  // namespace eng::skel
