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
    bool readVertices(const JValue& m, int length, VertexAttachment& att);
    bool readEvents(const JValue& root);
    bool readIk(const JValue& root);
    bool readAnimation(const std::string& name, const JValue& m);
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
