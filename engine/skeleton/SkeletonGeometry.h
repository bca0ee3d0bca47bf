#pragma once
// World-space triangles of a posed skeleton, in draw order, for a renderer to draw.
#include <cstdint>
#include <vector>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonTypes.h"

namespace eng::skel {

class Skeleton;

struct SkeletonVertex {
    float x = 0, y = 0;  // skeleton space (the node's transform comes on top)
    float u = 0, v = 0;
    SkeletonColor color;  // skeleton x slot x attachment colour
};

// A run of triangles sharing one page texture and blend mode.
struct SkeletonBatch {
    const AtlasPage* page = nullptr;
    SkeletonBlend blend = SkeletonBlend::Normal;
    uint32_t firstIndex = 0, indexCount = 0;
};

struct SkeletonGeometry {
    std::vector<SkeletonVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SkeletonBatch> batches;
    std::vector<float> worldScratch;  // a mesh's world positions while it is added
    void clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

// Rebuilds out from the skeleton's world transforms (region and mesh attachments; fully
// transparent slots are skipped).
void buildSkeletonGeometry(const Skeleton& skeleton, SkeletonGeometry& out);

}  // namespace eng::skel
