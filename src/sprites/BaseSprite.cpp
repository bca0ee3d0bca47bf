/*
 * Drives one skeleton animation and turns its track callbacks into calls of the virtual listeners.
 * The frame update, setAnimation, addAnimation and setSkin by id each open a RuntimeCall;
 * callbacks fired meanwhile become records in queue_, and closing the outermost call drains them.
 * A generation number stamped on each record tells those of a replaced animation from current
 * ones. A sprite without skeleton data is valid, and its animation methods then do nothing or
 * return false, null or 0.
 */
#include "sprites/BaseSprite.h"

#include <algorithm>
#include <cfloat>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "resource/ResourceManager.h"
#include "sprites/SkeletonEvents.h"

namespace zel {

BaseSprite* BaseSprite::createWithName(const std::string& name, int skin, float scale) {
    return eng::createWith<BaseSprite>(name, skin, scale);
}

BaseSprite* BaseSprite::createWithData(SkeletonDataPtr data, float scale) {
    return eng::createWith<BaseSprite>(std::move(data), scale);
}

BaseSprite::BaseSprite() = default;

BaseSprite::~BaseSprite() {
    if (animation) {
        // The runtime keeps the node's listeners; none may reach a sprite being destroyed.
        animation->setStartListener(nullptr);
        animation->setEndListener(nullptr);
        animation->setCompleteListener(nullptr);
        animation->setEventListener(nullptr);
        removeChild(animation, true);
        animation = nullptr;
    }
}

void BaseSprite::setPos(float x, float y) { setPosition(x, y); }

// A greater depth gives a lower z order: depth 0 maps to 1000 and 250.7 to 750, the fraction being
// cut.
void BaseSprite::setDepth(float depth) { setLocalZOrder(1000 - static_cast<int>(depth)); }

bool BaseSprite::init(const std::string& name, int skin, float scale) {
    // Kept so that setSkin(int) can later ask the cache for another skin of the same skeleton.
    skeletonName = name;
    skinId = skin;
    prepareMainUnit(ResourceManager::instance().getSkeletonData(name, skin), scale);
    selfUpdate();
    return true;
}

bool BaseSprite::init(SkeletonDataPtr data, float scale) {
    prepareMainUnit(std::move(data), scale);
    selfUpdate();
    return true;
}

void BaseSprite::prepareMainUnit(SkeletonDataPtr data, float s) {
    if (!data) return;
    scale = s;
    animation = eng::skel::SkeletonAnimation::createWithData(std::move(data));
    if (!animation) return;
    // The idle animation is set before setupMainUnit attaches the listeners, so what this call
    // reports is not queued.
    animation->setAnimation(0, ANIM_NAME_IDLE, true, 1, true);
    addChild(animation, 0);
    animation->setScale(scale);
    setupMainUnit();
}

// The lambdas capture this and read generation_ when they fire, not when they are attached, so a
// record carries the number valid at that moment.
void BaseSprite::setupMainUnit() {
    if (!animation) return;
    // Each callback is a record; the sprite delivers the records after the runtime returns.
    animation->setStartListener([this](int track) { queue_.push_back({Callback::Start, track, 0, {}, generation_}); });
    animation->setEndListener([this](int track) { queue_.push_back({Callback::End, track, 0, {}, generation_}); });
    animation->setCompleteListener([this](int track, int loops) {
        queue_.push_back({Callback::Complete, track, loops, {}, generation_});
    });
    animation->setEventListener([this](int track, const eng::skel::SkeletonEvent& e) {
        queue_.push_back({Callback::Event, track, 0, e, generation_});
    });
}

// With its own update off, the animation advances only through update(). Otherwise it would also
// move outside a RuntimeCall, and its records would wait for the next one.
void BaseSprite::selfUpdate() {
    if (animation) animation->setUpdateSelf(false);
    scheduleUpdateWithPriority(UPDATE_PRIORITY);
}

void BaseSprite::update(float dt) {
    if (!animation) return;
    RuntimeCall call(*this);
    animation->update(dt);
}

BaseSprite::RuntimeCall::RuntimeCall(BaseSprite& s) : sprite_(s), hold_(&s) { ++sprite_.runtimeDepth_; }

// The hold goes after the body: the queued records are delivered first.
BaseSprite::RuntimeCall::~RuntimeCall() {
    // A nested call only lowers the depth. A listener that calls setAnimation during delivery
    // takes the depth from 0 to 1 and back, and deliverQueued then returns at once because
    // delivering_ is set.
    if (--sprite_.runtimeDepth_ == 0) sprite_.deliverQueued();
}

void BaseSprite::deliverQueued() {
    if (delivering_) return;  // the running loop delivers what a listener added
    delivering_ = true;
    while (!queue_.empty()) {
        // The record is taken off the queue before its listener runs, since that listener may
        // append new ones.
        Callback c = std::move(queue_.front());
        queue_.pop_front();
        // If a Complete listener starts another animation, generation 3 becomes 4 and a waiting
        // Event of generation 3 is dropped. End records pass regardless, so listeners still learn
        // that the old entry ended.
        if (c.generation != generation_ && c.kind != Callback::End) continue;
        switch (c.kind) {
            case Callback::Start: eventStartListener(c.track); break;
            case Callback::End: eventEndListener(c.track); break;
            case Callback::Complete: eventCompleteListener(c.track, c.loopCount); break;
            case Callback::Event: eventCustomListener(c.track, c.event); break;
        }
    }
    delivering_ = false;
}

bool BaseSprite::setAnimation(int track, const std::string& name, bool loop, int repeatCount, bool endless) {
    if (!animation) return false;
    RuntimeCall call(*this);
    // Bumped before clearTracks, so records already waiting turn stale while those made by the
    // clear and the new animation count as current.
    bumpGeneration();
    animation->clearTracks();
    // The result is fixed before call is destroyed, but listeners may run at that point, so
    // another animation can already be playing when the caller sees true.
    return animation->setAnimation(track, name, loop, repeatCount, endless) != nullptr;
}

bool BaseSprite::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!animation) return false;
    // No generation bump: the playing animation is not replaced, so its waiting records remain
    // valid.
    RuntimeCall call(*this);
    return animation->addAnimation(track, name, loop, delay) != nullptr;
}

bool BaseSprite::hasAnimation(const std::string& name) const { return animation && animation->hasAnimation(name); }

eng::skel::Bone* BaseSprite::findBone(const std::string& name) const {
    return animation ? animation->findBone(name) : nullptr;
}

void BaseSprite::setSkin(const std::string& name) {
    if (animation) animation->setSkin(name);
}

void BaseSprite::setSkin(int id) {
    // Stored even when the data is not found below, so getSkinId gives the skin last asked for,
    // not necessarily the one shown.
    skinId = id;
    if (!animation) return;
    auto data = ResourceManager::instance().getSkeletonData(skeletonName, id);
    if (!data) return;  // an uncached skin keeps the current look
    RuntimeCall call(*this);
    bumpGeneration();
    animation->setSkeletonData(std::move(data));
    animation->setSkin(SKIN_NAME + std::to_string(id));
}

void BaseSprite::setSlotVisible(int n) {
    if (!animation) return;
    const std::string shown = std::to_string(n);
    // At most one of the slots "101" to "106" is left opaque: 103 shows "103" and hides the rest,
    // and an n outside the range hides them all.
    for (int i = 101; i <= 106; ++i) {
        if (auto* slot = animation->findSlot(std::to_string(i))) slot->color.a = shown == std::to_string(i) ? 1.f : 0.f;
    }
}

void BaseSprite::setShadowGLProgram(int n) {
    if (animation) animation->setShader(ResourceManager::instance().getShader(n));
}

int BaseSprite::getEventNumber(const std::string& animationName, const std::string& prefix) const {
    return animation ? animation->getEventNumber(animationName, prefix) : 0;
}

void BaseSprite::setTimeScale(float s) {
    if (animation) animation->setTimeScale(s);
}

void BaseSprite::getCustomBoundingBox(const std::string& attachment, Rect2D& rect, const std::string& slot) const {
    if (!animation) return;
    const uint64_t pose = animation->getSkeleton().poseSerial();
    const KeptBox* kept = nullptr;
    for (const KeptBox& k : keptBoxes_)
        if (k.animation == animation && k.pose == pose && k.slot == slot && k.attachment == attachment) {
            kept = &k;
            break;
        }
    if (!kept) {
        // The two entries are overwritten in turn, so two different boxes can be asked for
        // repeatedly on one pose without being computed again.
        KeptBox& k = keptBoxes_[nextKept_++ % std::size(keptBoxes_)];
        k.animation = animation;
        k.pose = pose;
        k.slot = slot;
        k.attachment = attachment;
        // A failed lookup is kept too, so it is not repeated until the pose changes.
        k.found = sp::getBoudingBox(k.box, animation, slot, attachment) == 0;
        kept = &k;
    }
    if (!kept->found) return;
    const Rect2D& box = kept->box;
    // The offset is added after the cache, so moving the sprite does not outdate an entry: a minX
    // of -20 at position.x 300 gives 280.
    rect = {box.minX + position.x, box.minY + position.y, box.maxX + position.x, box.maxY + position.y};
}

void BaseSprite::getCollisionBox(Rect2D& rect) const {
    getCustomBoundingBox(BOUNDING_BOX_BATTACK, rect, BOUNDING_BOX_BATTACK);
}

}  // namespace zel
