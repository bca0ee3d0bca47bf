#pragma once
// The scene-graph node of a skeleton: one skeleton instance with its animation state. It takes
// the node's position, scale (a negative x scale mirrors), rotation, z order and visibility, and
// multiplies the node's displayed colour and opacity into every slot. It advances itself on its
// node's scheduler while on stage, unless its owner turns that off and calls update(dt) itself.
// It draws its region and mesh attachments in draw order; an atlas page's texture, as the
// resolving loader stores it, is an eng::Texture (premultiplied, as the texture cache loads it).
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonGeometry.h"

namespace eng {
class GLProgram;
}

namespace eng::skel {


class SkeletonAnimation : public Node {
public:
    // Null (and an error line) without data.
    static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data);
    bool init(std::shared_ptr<const SkeletonData> data);

    Skeleton& getSkeleton() { return *skeleton_; }
    const Skeleton& getSkeleton() const { return *skeleton_; }
    AnimationState& getState() { return *state_; }
    const SkeletonData& getSkeletonData() const { return skeleton_->data(); }
    // Replaces the skeleton data (a skinned variant of the same skeleton): a new setup-posed
    // instance and empty tracks; the listeners and the time scale stay. No listener is called.
    void setSkeletonData(std::shared_ptr<const SkeletonData> data);

    // Tracks (see AnimationState).
    TrackEntry* setAnimation(int track, const std::string& name, bool loop, int repeatCount = 0, bool endless = true);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int track);
    TrackEntry* getCurrent(int track = 0) const { return state_->getCurrent(track); }
    bool hasAnimation(const std::string& name) const { return skeleton_->data().findAnimation(name) != nullptr; }
    void setTimeScale(float s) { state_->setTimeScale(s); }
    float getTimeScale() const { return state_->getTimeScale(); }

    void setStartListener(AnimationState::TrackCallback f) { state_->setStartListener(std::move(f)); }
    void setEndListener(AnimationState::TrackCallback f) { state_->setEndListener(std::move(f)); }
    void setCompleteListener(AnimationState::CompleteCallback f) { state_->setCompleteListener(std::move(f)); }
    void setEventListener(AnimationState::EventCallback f) { state_->setEventListener(std::move(f)); }

    // Skeleton access.
    Bone* findBone(const std::string& name) const { return skeleton_->findBone(name); }
    Slot* findSlot(const std::string& name) const { return skeleton_->findSlot(name); }
    bool setSkin(const std::string& name) { return skeleton_->setSkin(name); }
    bool setAttachment(const std::string& slot, const std::string& attachment) {
        return skeleton_->setAttachment(slot, attachment);
    }
    // The attachment of that name for the slot (current skin, then default), or null.
    const Attachment* getAttachment(const std::string& slot, const std::string& attachment) const;
    // Events of the named animation whose names begin with prefix; 0 for a missing animation.
    int getEventNumber(const std::string& animationName, const std::string& prefix) const {
        return skeleton_->data().countEvents(animationName, prefix);
    }
    // Skeleton-space vertices of a bounding box; false when the slot lacks it.
    bool getBoundingBoxVertices(const std::string& slot, const std::string& attachment, std::vector<float>& out) const {
        return skeleton_->boundingBoxVertices(slot, attachment, out);
    }

    void setShader(GLProgram* s) { shader_ = s; }
    GLProgram* getShader() const { return shader_; }

    // Self-updating (the default) runs update(dt) on the node's scheduler while on stage.
    void setUpdateSelf(bool on);
    bool isUpdateSelf() const { return updateSelf_; }
    // Advances the tracks, poses the skeleton and updates its world transforms. The node stays
    // alive through the call even when a listener removes it.
    void update(float dt) override;

    // The posed skeleton as triangles in the space of `transform` (the node-to-world transform
    // for the screen), with the displayed colour and opacity applied; empty when invisible.
    void buildGeometry(const AffineTransform& transform, SkeletonGeometry& out);
    // One draw per run of triangles sharing a page and a blend mode, through the node's shader.
    void draw(Renderer* r, const AffineTransform& transform) override;

private:
    void dropRetired();

    SkeletonGeometry geometry_;          // reused from frame to frame
    std::vector<RenderVertex> triangles_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<std::unique_ptr<AnimationState>> retiredStates_;
    std::vector<std::unique_ptr<Skeleton>> retiredSkeletons_;
    bool updating_ = false;
    GLProgram* shader_ = nullptr;
    bool updateSelf_ = true;
};

}  // namespace eng::skel
