/*
 * Builds frame lists, caches them by name and plays them on a sprite. Frames enter an Animation
 * through addSpriteFrame, which keeps the total of delay units in step with the list.
 * Animate::init turns the delays into start fractions of one loop, startWithTarget resets the
 * playback state, and update maps the action's progress to a loop and a frame. The fractions are
 * computed once, so frames added to the Animation after init have no start time in that Animate.
 */
#include "engine/media/Animation.h"

#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

namespace eng {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    // The result is autoreleased: a caller that keeps it past the next pool drain must hold a
    // reference.
    return createWith<AnimationFrame>(frame, delayUnits);
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits) {
    // Failing here makes create return null, which is how addSpriteFrame comes to skip a missing
    // frame.
    if (!frame) return false;
    frame_ = frame;
    delayUnits_ = delayUnits;
    return true;
}

Animation* Animation::create() { return createWith<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    return createWith<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    delayPerUnit_ = delayPerUnit;
    loops_ = loops;
    for (SpriteFrame* f : frames) addSpriteFrame(f);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    // A negative delay would make the start times in Animate::init run backwards, so it counts as
    // 0.
    if (delayUnits < 0) delayUnits = 0;
    if (AnimationFrame* f = AnimationFrame::create(frame, delayUnits)) {
        frames_.push_back(f);
        totalUnits_ += delayUnits;
    }
}

void Animation::addSpriteFrameWithName(const std::string& frameName) {
    addSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(frameName));
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    if (Texture* t = TextureCache::instance().addImage(file))
        addSpriteFrame(SpriteFrame::create(t, Rect(Vec2::ZERO, t->getContentSize())));
}

Animation* Animation::clone() const {
    Animation* a = create();
    // Only the handles are copied: both animations share the frame objects, but adding a frame to
    // one leaves the other's list alone.
    a->frames_ = frames_;
    a->delayPerUnit_ = delayPerUnit_;
    a->totalUnits_ = totalUnits_;
    a->loops_ = loops_;
    a->restoreOriginalFrame_ = restoreOriginalFrame_;
    return a;
}

AnimationCache& AnimationCache::instance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation) animations_[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    // The pointer is borrowed; the cache keeps its own reference until the entry is removed or
    // replaced.
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { animations_.erase(name); }

Animate* Animate::create(Animation* animation) { return createWith<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    // A loop count of 0 plays once, here and in update.
    const unsigned loops = animation->getLoops() ? animation->getLoops() : 1;
    if (!initWithDuration(animation->getDuration() * float(loops))) return false;
    splitTimes_.clear();
    float acc = 0.f;
    const float total = animation->getTotalDelayUnits();
    for (const auto& f : animation->getFrames()) {
        // Delays of 1, 2 and 1 units total 4 and give starts of 0, 0.25 and 0.75. If all delays
        // are 0, every frame starts at 0 and update picks the last one.
        splitTimes_.push_back(total > 0 ? acc / total : 0.f);
        acc += f->getDelayUnits();
    }
    return true;
}

Animate* Animate::clone() const { return create(animation_->clone()); }

Animate* Animate::reverse() const {
    Animation* a = Animation::create();
    // Adding the frames again from the back keeps each one's own delay and rebuilds the total.
    for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it)
        a->addSpriteFrame((*it)->getSpriteFrame(), (*it)->getDelayUnits());
    a->setDelayPerUnit(animation_->getDelayPerUnit());
    a->setLoops(animation_->getLoops());
    a->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(a);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 equals no frame index, so the first update sets a frame even when it is frame 0.
    currentFrame_ = -1;
    executedLoops_ = 0;
    originalFrame_.reset();
    if (auto* s = dynamic_cast<Sprite*>(target); s && animation_->getRestoreOriginalFrame())
        originalFrame_ = s->getSpriteFrame();
}

void Animate::stop() {
    // originalFrame_ is filled only when the animation asks for restoring; otherwise the sprite
    // keeps the last frame shown.
    if (auto* s = dynamic_cast<Sprite*>(target_); s && originalFrame_) s->setSpriteFrame(originalFrame_.get());
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const unsigned loops = animation_->getLoops() ? animation_->getLoops() : 1;
    float local = t;
    // With 2 loops, t = 0.75 gives 1.5: loop 1, halfway through. At t = 1 the product would be a
    // whole number and its fraction 0, which would jump back to the first frame, so local stays 1.
    if (t < 1.f) {
        local = t * float(loops);
        const auto loop = unsigned(local);
        if (loop > executedLoops_) {
            // Forgetting the index makes the new loop set its frame again even if the index has
            // not changed.
            currentFrame_ = -1;
            executedLoops_ = loop;
        }
        local -= float(loop);
    }
    // The last frame whose start has passed; t = 1 shows the last frame.
    int index = 0;
    for (size_t i = 0; i < splitTimes_.size(); ++i)
        if (splitTimes_[i] <= local) index = int(i);
    if (index != currentFrame_) {
        currentFrame_ = index;
        sprite->setSpriteFrame(frames[size_t(index)]->getSpriteFrame());
    }
}

}  // namespace eng
