#pragma once
// Helpers shared by the textured nodes: texture coordinates of a frame and quads as triangles.
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Renderer.h"

namespace eng {

class Texture;

// Where a point of a frame lands in its texture, as texture coordinates (0..1, v down).
// `px, py` are pixels from the frame's top-left corner in its upright orientation; a rotated
// frame is stored turned 90 degrees clockwise.
struct FrameMapping {
    Rect rect;  // in the texture, upright size
    bool rotated = false;
    float texWidth = 1.f, texHeight = 1.f;

    void uv(float px, float py, float& u, float& v) const;
};

// Two triangles for the local rectangle `r` (bottom-left origin) with the given corner UVs.
struct QuadUV {
    float blU, blV, brU, brV, tlU, tlV, trU, trV;
};
void appendQuad(std::vector<RenderVertex>& out, const AffineTransform& t, const Rect& r, const QuadUV& uv,
                const Color4B& color);

// A node colour with its opacity, premultiplied as every texture is.
Color4B premultiplied(const Color3B& c, uint8_t opacity);

}  // namespace eng
