/*
 * Works out where attachments lie in the world and which part of the atlas page they show. The
 * update methods turn the public fields and the region into cached corners and texture
 * coordinates, so they must run again after such a field changes. The world vertex methods then
 * carry positions through the bones' current world transforms, which have to be up to date by that
 * time. The output buffer belongs to the caller and must hold every float written.
 */
#include "engine/skeleton/Attachment.h"

#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace eng::skel {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Page corners clockwise from the top left of the packed rectangle.
void pageCorners(const RegionRef& r, float (&p)[4][2]) {
    p[0][0] = r.u;  p[0][1] = r.v;
    p[1][0] = r.u2; p[1][1] = r.v;
    p[2][0] = r.u2; p[2][1] = r.v2;
    p[3][0] = r.u;  p[3][1] = r.v2;
}
}  // namespace

RegionRef RegionRef::from(const AtlasRegion& r) {
    RegionRef out;
    out.page = r.page;
    out.u = r.u;
    out.v = r.v;
    out.u2 = r.u2;
    out.v2 = r.v2;
    out.degrees = r.degrees;
    out.width = static_cast<float>(r.width);
    out.height = static_cast<float>(r.height);
    out.originalWidth = static_cast<float>(r.originalWidth);
    out.originalHeight = static_cast<float>(r.originalHeight);
    out.offsetX = static_cast<float>(r.offsetX);
    out.offsetY = static_cast<float>(r.offsetY);
    return out;
}

void RegionAttachment::update() {
    // Without a region (or with a degenerate one) the quad is the attachment's own size.
    const bool trimmed = hasRegion && region.originalWidth > 0 && region.originalHeight > 0;
    const float ow = trimmed ? region.originalWidth : width, oh = trimmed ? region.originalHeight : height;
    // Bone-space units per pixel of the untrimmed image. With scaleX 1, width 100, originalWidth
    // 200, offsetX 20 and a packed width of 100, rsx is 0.5, so x1 is -50 + 10 = -40 and x2 is -40
    // + 50 = 10.
    const float rsx = ow > 0 ? width / ow * scaleX : scaleX;
    const float rsy = oh > 0 ? height / oh * scaleY : scaleY;
    const float x1 = -width / 2 * scaleX + (trimmed ? region.offsetX : 0) * rsx;
    const float y1 = -height / 2 * scaleY + (trimmed ? region.offsetY : 0) * rsy;
    const float x2 = x1 + (trimmed ? region.width : width) * rsx;
    const float y2 = y1 + (trimmed ? region.height : height) * rsy;
    const float cs = std::cos(rotation * kDegToRad), sn = std::sin(rotation * kDegToRad);
    const float local[4][2] = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}};
    for (int i = 0; i < 4; ++i) {
        offset_[2 * i] = local[i][0] * cs - local[i][1] * sn + x;
        offset_[2 * i + 1] = local[i][0] * sn + local[i][1] * cs + y;
    }
    // Corners bottom-left, top-left, top-right, bottom-right; a region packed k quarter turns
    // counter-clockwise shifts which page corner each one takes.
    float p[4][2];
    pageCorners(region, p);
    const int k = (region.degrees / 90) % 4;
    for (int i = 0; i < 4; ++i) {
        // Page corner 3 is the bottom left, where an upright image starts. With k = 1 the image's
        // bottom left takes corner 2, the bottom right on the page.
        const int c = (3 + i + 4 - k) % 4;
        uvs_[2 * i] = p[c][0];
        uvs_[2 * i + 1] = p[c][1];
    }
}

void RegionAttachment::computeWorldVertices(const Slot& slot, float* out) const {
    const Bone& b = slot.bone();
    for (int i = 0; i < 4; ++i) b.localToWorld(offset_[2 * i], offset_[2 * i + 1], out[2 * i], out[2 * i + 1]);
}

void VertexAttachment::computeWorldVertices(const Slot& slot, float* out) const {
    // A deform belongs to the attachment the slot shows, so an attachment evaluated without being
    // shown uses its stored vertices.
    const bool deformed = slot.attachment() == this && !slot.deform.empty();
    if (bones.empty()) {
        const size_t n = static_cast<size_t>(worldVerticesLength);
        const std::vector<float>& v = deformed && slot.deform.size() == n ? slot.deform : vertices;
        const Bone& b = slot.bone();
        for (size_t i = 0; i + 1 < n && i + 1 < v.size(); i += 2) b.localToWorld(v[i], v[i + 1], out[i], out[i + 1]);
        return;
    }
    // Weighted: each vertex sums its bones' transforms of the stored positions.
    const auto& skelBones = slot.skeletonBones();
    size_t bi = 0, vi = 0, di = 0;
    // Deforms hold x, y per bone influence without the weight: 4 influences mean 12 stored floats
    // and 8 deform floats. A deform of another size is ignored.
    const bool useDeform = deformed && slot.deform.size() == vertices.size() / 3 * 2;
    for (int w = 0; w < worldVerticesLength; w += 2) {
        float wx = 0, wy = 0;
        const int count = bi < bones.size() ? bones[bi++] : 0;
        for (int j = 0; j < count && bi < bones.size() && vi + 2 < vertices.size(); ++j, vi += 3, di += 2) {
            const int boneIndex = bones[bi++];
            // Skipping still moves vi and di on in the loop header, so later influences stay
            // matched to their positions.
            if (boneIndex < 0 || boneIndex >= static_cast<int>(skelBones.size())) continue;
            const Bone& b = *skelBones[boneIndex];
            const float vx = useDeform ? slot.deform[di] : vertices[vi];
            const float vy = useDeform ? slot.deform[di + 1] : vertices[vi + 1];
            const float weight = vertices[vi + 2];
            float bx, by;
            b.localToWorld(vx, vy, bx, by);
            wx += bx * weight;
            wy += by * weight;
        }
        out[w] = wx;
        out[w + 1] = wy;
    }
}

void MeshAttachment::update() {
    uvs_.resize(regionUVs.size());
    const float du = region.u2 - region.u, dv = region.v2 - region.v;
    const int k = (region.degrees / 90) % 4;
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        // (ru, rv): the point in the upright image, v downwards; turned k quarter turns
        // counter-clockwise as packed.
        float ru = regionUVs[i], rv = regionUVs[i + 1];
        for (int t = 0; t < k; ++t) {
            // One quarter turn takes the image's top left (0, 0) to (0, 1), the bottom left of the
            // packed rectangle.
            const float nu = rv, nv = 1 - ru;
            ru = nu;
            rv = nv;
        }
        uvs_[i] = region.u + ru * du;
        uvs_[i + 1] = region.v + rv * dv;
    }
}

}  // namespace eng::skel
