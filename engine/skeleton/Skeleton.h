#pragma once
// A skeleton instance: bones with local and world transforms, slots with colour, attachment and
// deform, the draw order and the current skin, over shared skeleton data.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace eng::skel {

class Bone {
public:
    Bone(const BoneData& data, Bone* parent) : data_(data), parent_(parent) { setToSetupPose(); }
    const BoneData& data() const { return data_; }
    Bone* parent() const { return parent_; }
    void setToSetupPose();
    void updateWorldTransform();

    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // World transform: world = (a b; c d) * local + (worldX, worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    float worldRotationX() const;  // degrees
    void localToWorld(float lx, float ly, float& wx, float& wy) const {
        wx = a * lx + b * ly + worldX;
        wy = c * lx + d * ly + worldY;
    }

    // Root motion. While locked, a translate timeline leaves the bone where it is and records
    // the change of its translation instead: delta() is the change since the previous apply.
    void lockMotion() { motionLocked_ = true; }
    void freeMotion() { motionLocked_ = false; resetMotion(); }
    void resetMotion() { deltaX_ = deltaY_ = previousX_ = previousY_ = 0; }
    bool motionLocked() const { return motionLocked_; }
    float deltaX() const { return deltaX_; }
    float deltaY() const { return deltaY_; }
    // Called by the translate timeline with the translation it would apply.
    void applyTranslation(float amountX, float amountY);

    // A rotation and a y translation that constraints set for this frame's world transform,
    // leaving the local pose.
    void setAppliedRotation(float r) { appliedRotation_ = r; hasApplied_ = true; }
    void setAppliedY(float v) { appliedY_ = v; hasAppliedY_ = true; }
    void clearApplied() { hasApplied_ = hasAppliedY_ = false; }
    float appliedRotation() const { return hasApplied_ ? appliedRotation_ : rotation; }
    float appliedY() const { return hasAppliedY_ ? appliedY_ : y; }
    // A world point in the space of this bone's parent (the skeleton's space for the root).
    void worldToParent(float wx, float wy, float& px, float& py) const;

private:
    const BoneData& data_;
    Bone* parent_;
    bool motionLocked_ = false;
    float deltaX_ = 0, deltaY_ = 0, previousX_ = 0, previousY_ = 0;
    float appliedRotation_ = 0, appliedY_ = 0;
    bool hasApplied_ = false, hasAppliedY_ = false;
};

// The pose values of an IK constraint; timelines key them.
struct IkConstraint {
    const IkConstraintData* data = nullptr;
    float mix = 1;
    int bendDirection = 1;
};

class Slot {
public:
    Slot(const SlotData& data, Bone& bone, const std::vector<std::unique_ptr<Bone>>& bones)
        : data_(data), bone_(bone), bones_(bones) {}
    const SlotData& data() const { return data_; }
    Bone& bone() const { return bone_; }
    // All bones of the skeleton, for weighted vertices.
    const std::vector<std::unique_ptr<Bone>>& skeletonBones() const { return bones_; }

    SkeletonColor color;
    const Attachment* attachment() const { return attachment_; }
    // Changing the attachment drops the deform.
    void setAttachment(const Attachment* a);
    std::vector<float> deform;  // replaces the vertex values of a vertex attachment when sized to it

private:
    const SlotData& data_;
    Bone& bone_;
    const std::vector<std::unique_ptr<Bone>>& bones_;
    const Attachment* attachment_ = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    std::vector<std::unique_ptr<Bone>>& bones() { return bones_; }
    const std::vector<std::unique_ptr<Bone>>& bones() const { return bones_; }
    std::vector<std::unique_ptr<Slot>>& slots() { return slots_; }
    const std::vector<std::unique_ptr<Slot>>& slots() const { return slots_; }
    std::vector<Slot*>& drawOrder() { return drawOrder_; }
    const std::vector<Slot*>& drawOrder() const { return drawOrder_; }

    void setToSetupPose();
    void setBonesToSetupPose();  // constraints too
    void setSlotsToSetupPose();
    // Bones in order, then each IK constraint turns its bones and their children follow.
    void updateWorldTransform();

    std::vector<IkConstraint>& ikConstraints() { return ik_; }
    IkConstraint* findIkConstraint(const std::string& name);

    Bone* findBone(const std::string& name) const;  // null when absent
    Slot* findSlot(const std::string& name) const;
    Bone* rootBone() const { return bones_.empty() ? nullptr : bones_.front().get(); }

    // Skins. A missing name changes nothing and returns false. From no skin the new skin's
    // setup attachments are attached; from an old skin, slots showing an old-skin attachment
    // take the new skin's attachment of the same name.
    bool setSkin(const std::string& name);
    void setSkin(const Skin* skin);
    const Skin* skin() const { return skin_; }

    // The attachment in the current skin, then the default skin; null when absent.
    const Attachment* getAttachment(int slotIndex, const std::string& name) const;
    // Shows the named attachment ("" for none) in the named slot; false when the slot or the
    // attachment does not exist (the slot is then left unchanged).
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    // World vertices (x, y pairs) of the named bounding box in the named slot. False when the
    // slot lacks it or it is no bounding box.
    bool boundingBoxVertices(const std::string& slotName, const std::string& attachmentName,
                             std::vector<float>& out) const;

    // Multiplied into every slot colour when drawing.
    SkeletonColor color;

    // Changes whenever world vertices may have changed (a world transform, a skin, an attachment,
    // a setup pose), so that what is computed from them can be kept until then. Unique in the
    // process: no two skeletons, nor two poses of one, share a value.
    uint64_t poseSerial() const { return poseSerial_; }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<Slot*> drawOrder_;
    std::vector<IkConstraint> ik_;
    std::vector<std::vector<Bone*>> ikMoved_;  // per constraint, the bones it moves, in bone order
    void posed();
    const Skin* skin_ = nullptr;
    uint64_t poseSerial_ = 0;
};

}  // namespace eng::skel
