/*
 * Turns a posed skeleton into one vertex list, one index list and a list of batches, walking the
 * slots in draw order. A visible region or mesh appends its vertices, then its indices, then a
 * batch that extends the last one or starts a new one. World transforms must be up to date before
 * the call, as positions are computed from them.
 */
#include "engine/skeleton/SkeletonGeometry.h"

#include <algorithm>

#include "engine/skeleton/Skeleton.h"

namespace eng::skel {
namespace {
// Joins only with the last batch, since reaching further back would change the draw order. The
// indices must also continue where that batch ends: one covering 0 to 5 takes a run that starts at
// 6.
void addBatch(SkeletonGeometry& out, const AtlasPage* page, SkeletonBlend blend, uint32_t first, uint32_t count) {
    if (!out.batches.empty()) {
        SkeletonBatch& b = out.batches.back();
        if (b.page == page && b.blend == blend && b.firstIndex + b.indexCount == first) {
            b.indexCount += count;
            return;
        }
    }
    out.batches.push_back({page, blend, first, count});
}

// Appends count vertices from x, y and u, v pairs, all of one colour.
void addVertices(SkeletonGeometry& out, const float* xy, const float* uvs, size_t count, const SkeletonColor& c) {
    const size_t first = out.vertices.size();
    out.vertices.resize(first + count);
    // Taken after the resize, which may move the storage.
    SkeletonVertex* v = out.vertices.data() + first;
    for (size_t i = 0; i < count; ++i) v[i] = {xy[2 * i], xy[2 * i + 1], uvs[2 * i], uvs[2 * i + 1], c};
}

template <class Index>
void addIndices(SkeletonGeometry& out, uint32_t base, const Index* indices, size_t count) {
    const size_t first = out.indices.size();
    out.indices.resize(first + count);
    uint32_t* o = out.indices.data() + first;
    // Shifts indices local to the attachment to the shared vertex list: with base 4 the quad 0, 1,
    // 2, 2, 3, 0 becomes 4, 5, 6, 6, 7, 4.
    for (size_t i = 0; i < count; ++i) o[i] = base + indices[i];
}

constexpr uint32_t kQuad[] = {0, 1, 2, 2, 3, 0};
}  // namespace

void buildSkeletonGeometry(const Skeleton& skeleton, SkeletonGeometry& out) {
    out.clear();
    std::vector<float>& world = out.worldScratch;
    for (const Slot* slot : skeleton.drawOrder()) {
        const Attachment* att = slot->attachment();
        if (!att) continue;
        const SkeletonColor base = skeleton.color * slot->color;
        // Both starting points are read before anything of this slot is appended.
        const uint32_t first = static_cast<uint32_t>(out.indices.size());
        const uint32_t v0 = static_cast<uint32_t>(out.vertices.size());
        if (att->type() == AttachmentType::Region) {
            const auto& r = static_cast<const RegionAttachment&>(*att);
            const SkeletonColor c = base * r.color;
            if (c.a <= 0) continue;
            float xy[8];
            r.computeWorldVertices(*slot, xy);
            addVertices(out, xy, r.uvs(), 4, c);
            addIndices(out, v0, kQuad, 6);
            addBatch(out, r.region.page.get(), slot->data().blend, first, 6);
        } else if (att->type() == AttachmentType::Mesh) {
            const auto& m = static_cast<const MeshAttachment&>(*att);
            const SkeletonColor c = base * m.color;
            if (c.a <= 0) continue;
            world.assign(static_cast<size_t>(m.worldVerticesLength), 0.0f);
            m.computeWorldVertices(*slot, world.data());
            // Uses the shorter of positions and UVs, halved to pairs, so neither list is read past
            // its end.
            addVertices(out, world.data(), m.uvs().data(), std::min(world.size(), m.uvs().size()) / 2, c);
            addIndices(out, v0, m.triangles.data(), m.triangles.size());
            addBatch(out, m.region.page.get(), slot->data().blend, first, static_cast<uint32_t>(m.triangles.size()));
        }
    }
}

}  // namespace eng::skel
