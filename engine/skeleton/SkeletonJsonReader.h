#pragma once
// The JSON reader behind SkeletonJson, shared by its two source files. Internal.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng::skel {

class Atlas;

namespace reader {

using json::JValue;

// A member that must be an array (or object) when present: absent gives null, another type sets bad.
const JValue* arrayMember(const JValue& obj, const char* key, bool& bad);
const JValue* objectMember(const JValue& obj, const char* key, bool& bad);
bool nonEmpty(const JValue* v);
bool parseColor(const std::string& hex, SkeletonColor& c);

// One parse. Every step returns false with the first message kept.
class Reader {
public:
    Reader(const Atlas* atlas, float scale, std::string name) : atlas_(atlas), scale_(scale), name_(std::move(name)) {}

    std::shared_ptr<SkeletonData> read(const std::string& text, std::string& error);

private:
    bool fail(const std::string& what) {
        if (error_.empty()) error_ = name_ + ": " + what;
        return false;
    }
    bool readBones(const JValue& root);
    bool readSlots(const JValue& root);
    bool readSkins(const JValue& root);
    bool resolveLinkedMeshes();
    bool readSkin(const std::string& skinName, const JValue& slotsMap);
    std::shared_ptr<Attachment> readAttachment(const JValue& m, const std::string& key);
    // An attachment's key in its skin, its name and the atlas path of its image.
    struct AttachmentNames {
        std::string key, name, path;
    };
    std::shared_ptr<Attachment> readRegionAttachment(const JValue& m, const AttachmentNames& names);
    std::shared_ptr<Attachment> readBoundingBoxAttachment(const JValue& m, const AttachmentNames& names);
    std::shared_ptr<Attachment> readMeshAttachment(const JValue& m, const AttachmentNames& names);
    std::shared_ptr<Attachment> readLinkedMeshAttachment(const JValue& m, const AttachmentNames& names);
    std::shared_ptr<Attachment> readPointAttachment(const JValue& m, const AttachmentNames& names);
    // The uvs, triangles, vertices and hull of a mesh.
    bool readMeshGeometry(const JValue& m, const std::string& key, MeshAttachment& att);
    // The atlas region at path, when there is an atlas; false (with the message) when it lacks it.
    bool findRegion(const std::string& path, RegionRef& ref, bool& has);
    bool readVertices(const JValue& m, int length, VertexAttachment& att);
    bool readEvents(const JValue& root);
    bool readIk(const JValue& root);
    bool readAnimation(const std::string& name, const JValue& m);

    // The animation being read: the prefix of its messages, its timelines so far and the
    // time of their last key.
    struct AnimationParts {
        std::string where;
        std::vector<std::unique_ptr<Timeline>> timelines;
        float duration = 0;
    };
    // The keys of a timeline, or null (with the message) when they are no array.
    const JValue* timelineKeys(const JValue& v, const std::string& what, const AnimationParts& anim);
    // Reads one timeline's keys, each at a time never before the previous key's; addKey takes the
    // key's own values. A timeline with keys joins the animation and stretches its duration.
    template <class T, class AddKey>
    bool readTimeline(const JValue& v, const std::string& what, std::unique_ptr<T> timeline, AddKey&& addKey,
                      AnimationParts& anim);
    bool readSlotTimelines(const JValue& m, AnimationParts& anim);
    bool readSlotTimeline(int slotIndex, const std::string& type, const JValue& keys, AnimationParts& anim);
    bool readBoneTimelines(const JValue& m, AnimationParts& anim);
    bool readBoneTimeline(int boneIndex, const std::string& type, const JValue& keys, AnimationParts& anim);
    bool readIkTimelines(const JValue& m, AnimationParts& anim);
    bool readDeformTimelines(const JValue& m, AnimationParts& anim);
    bool readDeformTimeline(int slotIndex, const VertexAttachment& attachment, const JValue& keys,
                            AnimationParts& anim);
    bool readDrawOrderTimeline(const JValue& m, AnimationParts& anim);
    bool readEventTimeline(const JValue& m, AnimationParts& anim);
    bool readCurve(const JValue& key, Curve& out);
    bool readTime(const JValue& key, float previous, float& time);
    bool readDrawOrderKey(const JValue& key, std::vector<int>& order);

    struct LinkedMesh {
        std::shared_ptr<MeshAttachment> mesh;
        std::string parent, skin;
        int slotIndex;
        bool inheritDeform;
    };

    const Atlas* atlas_;
    float scale_;
    std::string name_;
    std::string error_;
    std::shared_ptr<SkeletonData> data_;
    std::vector<LinkedMesh> linked_;
    int currentSlot_ = 0;
};

}  // namespace reader
}  // namespace eng::skel
