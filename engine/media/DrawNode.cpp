/*
 * Breaks each shape into single-coloured triangles in local coordinates when it is requested, and
 * keeps them until clear. draw transforms and fades a copy and sends it to the renderer in one
 * call, so the stored geometry can be drawn again every frame. shapes_ counts accepted requests,
 * not triangles, which is why shapes built from others correct it.
 */
#include "engine/media/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
Color4B toPremultiplied(const Color4F& c) {
    // Colour is multiplied by alpha, then clamped and rounded: (1, 0.5, 0, 0.5) becomes (128, 64,
    // 0, 128).
    auto b = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {b(c.r * c.a), b(c.g * c.a), b(c.b * c.a), b(c.a)};
}
constexpr int kCircleSegments = 24;
}  // namespace

DrawNode* DrawNode::create() { return createWith<DrawNode>(); }

void DrawNode::triangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& col) {
    triangles_.push_back({a, col});
    triangles_.push_back({b, col});
    triangles_.push_back({c, col});
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    const Color4B col = toPremultiplied(color);
    // A fan of 24 slices of 15 degrees; each slice ends at the angle where the next begins, so no
    // gap shows.
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a0 = 2.f * 3.14159265f * float(i) / kCircleSegments;
        const float a1 = 2.f * 3.14159265f * float(i + 1) / kCircleSegments;
        triangle(centre, centre + Vec2(std::cos(a0), std::sin(a0)) * radius,
                 centre + Vec2(std::cos(a1), std::sin(a1)) * radius, col);
    }
    ++shapes_;
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    // Fewer than three points draw nothing and are not counted.
    if (points.size() < 3) return;
    const Color4B f = toPremultiplied(fill);
    // The fan from points[0] suits convex outlines: 5 points give 3 triangles. A fully transparent
    // fill adds none, which drawRect relies on to draw just an outline.
    if (f.a > 0)
        for (size_t i = 1; i + 1 < points.size(); ++i) triangle(points[0], points[i], points[i + 1], f);
    if (borderWidth > 0) {
        const Color4B b = toPremultiplied(border);
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec2& p = points[i];
            // The modulo joins the last point back to the first and closes the outline.
            const Vec2& q = points[(i + 1) % points.size()];
            const Vec2 d = q - p;
            const float len = d.length();
            // Coincident points have no direction, and dividing by their length would give NaN.
            if (len <= 0) continue;
            // n is the edge's normal at half the border width: from (0,0) to (10,0) with width 2
            // it is (0,1), so the border spans y from -1 to 1.
            const Vec2 n = Vec2(-d.y / len, d.x / len) * (borderWidth * 0.5f);
            triangle(p - n, q - n, q + n, b);
            triangle(p - n, q + n, p + n, b);
        }
    }
    ++shapes_;
}

void DrawNode::drawSolidRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    drawPolygon({o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)}, color, 0.f, color);
}

void DrawNode::drawRect(const Vec2& o, const Vec2& d, const Color4F& color) {
    // The border is centred on the edges, so it reaches 0.5 beyond the given corners.
    drawPolygon({o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)}, Color4F(0, 0, 0, 0), 1.f, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const Vec2 d = to - from;
    const float len = d.length();
    const Color4B col = toPremultiplied(color);
    // With equal end points there is no body, and the two end dots alone form the shape.
    if (len > 0) {
        const Vec2 n = Vec2(-d.y / len, d.x / len) * radius;
        triangle(from - n, to - n, to + n, col);
        triangle(from - n, to + n, from + n, col);
    }
    // Each drawDot adds to shapes_, so the count is put back to make the segment one shape.
    const size_t before = shapes_;
    drawDot(from, radius, color);
    drawDot(to, radius, color);
    shapes_ = before + 1;
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    const size_t before = shapes_;
    const Vec2 d = to - from;
    const float len = d.length();
    // A line of no length adds no triangles but still counts as a shape.
    if (len > 0) {
        const Vec2 n = Vec2(-d.y / len, d.x / len) * 0.5f;
        const Color4B col = toPremultiplied(color);
        triangle(from - n, to - n, to + n, col);
        triangle(from - n, to + n, from + n, col);
    }
    shapes_ = before + 1;
}

void DrawNode::clear() {
    triangles_.clear();
    shapes_ = 0;
}

void DrawNode::draw(Renderer* r, const AffineTransform& transform) {
    if (!r || triangles_.empty()) return;
    // The copy is needed because the loop overwrites positions and colours; changing the stored
    // ones would compound on every frame.
    std::vector<RenderVertex> v = triangles_;
    const unsigned o = displayedOpacity_;
    for (RenderVertex& p : v) {
        p.pos = transform.apply(p.pos);
        if (o != 255) {
            // The colours are premultiplied, so opacity scales all four channels: 200 at opacity
            // 128 becomes 100.
            p.color = {uint8_t(p.color.r * o / 255), uint8_t(p.color.g * o / 255), uint8_t(p.color.b * o / 255),
                       uint8_t(p.color.a * o / 255)};
        }
    }
    r->drawTriangles(nullptr, v, blend_, nullptr);
}

}  // namespace eng
