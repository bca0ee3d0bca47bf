#include "engine/skeleton/SkeletonGeometry.h"

#include "engine/skeleton/Skeleton.h"

namespace eng::skel {
namespace {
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
}  // namespace

void buildSkeletonGeometry(const Skeleton& skeleton, SkeletonGeometry& out) {
    out.clear();
    std::vector<float> world;
    for (const Slot* slot : skeleton.drawOrder()) {
        const Attachment* att = slot->attachment();
        if (!att) continue;
        const SkeletonColor base = skeleton.color * slot->color;
        const uint32_t first = static_cast<uint32_t>(out.indices.size());
        const uint32_t v0 = static_cast<uint32_t>(out.vertices.size());
        if (att->type() == AttachmentType::Region) {
            const auto& r = static_cast<const RegionAttachment&>(*att);
            const SkeletonColor c = base * r.color;
            if (c.a <= 0) continue;
            float xy[8];
            r.computeWorldVertices(*slot, xy);
            for (int i = 0; i < 4; ++i) out.vertices.push_back({xy[2 * i], xy[2 * i + 1], r.uvs()[2 * i], r.uvs()[2 * i + 1], c});
            for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) out.indices.push_back(v0 + i);
            addBatch(out, r.region.page.get(), slot->data().blend, first, 6);
        } else if (att->type() == AttachmentType::Mesh) {
            const auto& m = static_cast<const MeshAttachment&>(*att);
            const SkeletonColor c = base * m.color;
            if (c.a <= 0) continue;
            world.assign(static_cast<size_t>(m.worldVerticesLength), 0.0f);
            m.computeWorldVertices(*slot, world.data());
            const auto& uvs = m.uvs();
            for (size_t i = 0; i + 1 < world.size() && i + 1 < uvs.size(); i += 2)
                out.vertices.push_back({world[i], world[i + 1], uvs[i], uvs[i + 1], c});
            for (unsigned short t : m.triangles) out.indices.push_back(v0 + t);
            addBatch(out, m.region.page.get(), slot->data().blend, first, static_cast<uint32_t>(m.triangles.size()));
        }
    }
}

}  // namespace eng::skel
