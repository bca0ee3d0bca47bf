#pragma once
// Attachments: what a slot shows. Regions are textured quads; bounding boxes and meshes are
// vertex lists, either in their bone's space or weighted over several bones.
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonTypes.h"

namespace eng::skel {

class Slot;

enum class AttachmentType { Region, BoundingBox, Mesh, Point };

class Attachment {
public:
    virtual ~Attachment() = default;
    AttachmentType type() const { return type_; }
    const std::string& name() const { return name_; }

protected:
    Attachment(AttachmentType type, std::string name) : type_(type), name_(std::move(name)) {}

private:
    AttachmentType type_;
    std::string name_;
};

// The part of an atlas region an attachment needs to draw; copied so the skeleton data does not
// depend on the atlas object (the page pointer keeps the texture alive).
struct RegionRef {
    std::shared_ptr<AtlasPage> page;
    float u = 0, v = 0, u2 = 0, v2 = 0;
    int degrees = 0;
    float width = 0, height = 0;                  // packed size
    float originalWidth = 0, originalHeight = 0;
    float offsetX = 0, offsetY = 0;

    static RegionRef from(const AtlasRegion& r);
};

class RegionAttachment : public Attachment {
public:
    explicit RegionAttachment(std::string name) : Attachment(AttachmentType::Region, std::move(name)) {}

    std::string path;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    SkeletonColor color;
    RegionRef region;
    bool hasRegion = false;

    // Computes the bone-space corners and the texture coordinates (after the fields are set).
    void update();
    // Corners in world space: bottom-left, top-left, top-right, bottom-right as x, y pairs.
    void computeWorldVertices(const Slot& slot, float* out8) const;
    const float* uvs() const { return uvs_; }

private:
    float offset_[8] = {};
    float uvs_[8] = {};
};

class VertexAttachment : public Attachment {
public:
    // Unweighted: vertices holds x, y pairs in the slot's bone space and bones is empty.
    // Weighted: per vertex, bones holds the count n then n bone indices, and vertices holds
    // x, y, weight for each of them.
    std::vector<int> bones;
    std::vector<float> vertices;
    int worldVerticesLength = 0;  // 2 * vertex count
    // Deform keys made for this attachment apply while a slot shows it (a linked mesh that
    // inherits deform names its parent here).
    const VertexAttachment* deformSource = this;

    // Writes worldVerticesLength floats. The slot's deform, when it has one of the right size,
    // replaces the stored vertex values.
    void computeWorldVertices(const Slot& slot, float* out) const;

protected:
    using Attachment::Attachment;
};

class BoundingBoxAttachment : public VertexAttachment {
public:
    explicit BoundingBoxAttachment(std::string name) : VertexAttachment(AttachmentType::BoundingBox, std::move(name)) {}
    SkeletonColor color;
};

class MeshAttachment : public VertexAttachment {
public:
    explicit MeshAttachment(std::string name) : VertexAttachment(AttachmentType::Mesh, std::move(name)) {}

    std::string path;
    std::vector<float> regionUVs;       // per vertex u, v in 0..1 of the region
    std::vector<unsigned short> triangles;
    int hullLength = 0;
    float width = 0, height = 0;
    SkeletonColor color;
    RegionRef region;
    bool hasRegion = false;

    // Maps regionUVs into page coordinates (after the fields are set).
    void update();
    const std::vector<float>& uvs() const { return uvs_; }

private:
    std::vector<float> uvs_;
};

class PointAttachment : public Attachment {
public:
    explicit PointAttachment(std::string name) : Attachment(AttachmentType::Point, std::move(name)) {}
    float x = 0, y = 0, rotation = 0;
};

}  // namespace eng::skel
