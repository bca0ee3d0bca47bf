#pragma once
// Filled shapes in node coordinates, kept until cleared: dots, polygons (with a border),
// rectangles, segments and lines. Drawn as untextured triangles.
#include <vector>

#include "engine/media/BlendFunc.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace eng {

class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    // A convex polygon filled with `fill` and, when borderWidth > 0, edged with `border`.
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth, const Color4F& border);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);  // outline, 1 point
    // A thick line with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);  // 1 point wide
    void clear();

    // Triangles in node coordinates, colours premultiplied.
    const std::vector<RenderVertex>& getTriangles() const { return triangles_; }
    size_t getShapeCount() const { return shapes_; }
    void setBlendFunc(const BlendFunc& f) { blend_ = f; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer* r, const AffineTransform& transform) override;

private:
    void triangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& col);

    std::vector<RenderVertex> triangles_;
    size_t shapes_ = 0;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
};

}  // namespace eng
