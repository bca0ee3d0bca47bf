#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Log.h"

namespace eng::skel {

SkeletonAnimation* SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
    return createWith<SkeletonAnimation>(std::move(data));
}

bool SkeletonAnimation::init(std::shared_ptr<const SkeletonData> data) {
    if (!data) {
        ENG_ERROR_LINE();
        return false;
    }
    skeleton_ = std::make_unique<Skeleton>(std::move(data));
    state_ = std::make_unique<AnimationState>(*skeleton_);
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
    const bool outer = !updating_;
    updating_ = true;
    state_->update(dt);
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
    skeleton_->color = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, getDisplayedOpacity() / 255.0f};
    buildSkeletonGeometry(*skeleton_, out);
    for (auto& v : out.vertices) {
        const Vec2 p = transform.apply(Vec2(v.x, v.y));
        v.x = p.x;
        v.y = p.y;
    }
}

}  // namespace eng::skel
