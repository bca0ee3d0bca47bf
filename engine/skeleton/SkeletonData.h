#pragma once
// Skeleton data: the stateless description of a skeleton (bones, slots, skins, events,
// animations) shared by every instance. Immutable once built, so any thread may read it.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/SkeletonTypes.h"

namespace eng::skel {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index of the parent bone; parents come before their children
    float length = 0, x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    BoneInherit inherit = BoneInherit::Normal;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    SkeletonColor color;
    std::string attachmentName;  // setup attachment; empty for none
    SkeletonBlend blend = SkeletonBlend::Normal;
};

// Turns one bone, or a parent and its direct child, so that the chain reaches the target bone.
struct IkConstraintData {
    std::string name;
    int order = 0;
    std::vector<int> bones;
    int target = 0;
    float mix = 1;
    int bendDirection = 1;  // 1: the joint bends counter-clockwise, -1: clockwise
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
    float volume = 1, balance = 0;
};

class SkeletonData {
public:
    std::string name;     // the file it came from, for messages
    std::string version;  // the exporter's version text
    float width = 0, height = 0;

    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    const Skin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;
    std::vector<IkConstraintData> ikConstraints;  // in the order they apply

    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const EventData* findEvent(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;
    int findIkIndex(const std::string& name) const;

    // The number of events of the named animation whose names begin with prefix, counted on
    // its last event timeline; 0 when the animation is missing or has no event timeline.
    int countEvents(const std::string& animationName, const std::string& prefix) const;

    // Indexes the bones and slots by name, once they are all there (the reader's last step):
    // from then on the finds above look them up instead of comparing names one by one.
    void indexNames();

private:
    std::unordered_map<std::string, int> boneIndex_, slotIndex_;
    bool indexed_ = false;
};

}  // namespace eng::skel
