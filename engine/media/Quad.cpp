/*
 * Turns frame pixels into texture coordinates, rectangles into triangle pairs and colours into
 * premultiplied vertex colours.
 */
#include "engine/media/Quad.h"

namespace eng {

void FrameMapping::uv(float px, float py, float& u, float& v) const {
    float tx, ty;
    // For an upright 40x20 frame stored at (100, 50), the top-left pixel corner maps to (120, 50),
    // the top right of the stored 20x40 area.
    if (rotated) {
        tx = rect.origin.x + (rect.size.height - py);
        ty = rect.origin.y + px;
    } else {
        tx = rect.origin.x + px;
        ty = rect.origin.y + py;
    }
    u = tx / texWidth;
    v = ty / texHeight;
}

void appendQuad(std::vector<RenderVertex>& out, const AffineTransform& t, const Rect& r, const QuadUV& uv,
                const Color4B& color) {
    const RenderVertex bl{t.apply(Vec2(r.getMinX(), r.getMinY())), color, uv.blU, uv.blV};
    const RenderVertex br{t.apply(Vec2(r.getMaxX(), r.getMinY())), color, uv.brU, uv.brV};
    const RenderVertex tl{t.apply(Vec2(r.getMinX(), r.getMaxY())), color, uv.tlU, uv.tlV};
    const RenderVertex tr{t.apply(Vec2(r.getMaxX(), r.getMaxY())), color, uv.trU, uv.trV};
    out.insert(out.end(), {bl, br, tl, tl, br, tr});
}

Color4B premultiplied(const Color3B& c, uint8_t opacity) {
    // Adding 127 rounds to nearest: 3 at opacity 128 becomes 2, where plain division would give 1.
    auto m = [opacity](uint8_t v) { return uint8_t((unsigned(v) * opacity + 127) / 255); };
    return {m(c.r), m(c.g), m(c.b), opacity};
}

}  // namespace eng
