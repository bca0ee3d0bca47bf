/*
 * Formats each renderer call into a line of text and appends it to one list in call order, keeping
 * vertices just for the latest triangle batch.
 */
#include "engine/media/RecordingRenderer.h"

#include <cstdio>

#include "engine/media/Texture.h"

namespace eng {

namespace {
// Every value goes through as a double, so formats may use floating-point conversions only; unused
// arguments are ignored, and text beyond 127 characters is cut off.
std::string fmt(const char* f, double a, double b = 0, double c = 0, double d = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, f, a, b, c, d);
    return buf;
}
}  // namespace

void RecordingRenderer::beginFrame(const Size& s) { rec(fmt("beginFrame %gx%g", s.width, s.height)); }

void RecordingRenderer::drawSolidRect(const AffineTransform& t, const Size& s, const Color4B&) {
    // Of the transform just the translation is recorded; scale, rotation and colour don't show up
    // in the line.
    rec(fmt("rect %gx%g at %g,%g", s.width, s.height, t.tx, t.ty));
}

void RecordingRenderer::drawTriangles(const Texture* texture, const std::vector<RenderVertex>& vertices,
                                      const BlendFunc&, const GLProgram*) {
    rec("triangles " + std::to_string(vertices.size()) + (texture ? " tex" : " colour"));
    lastVertices_ = vertices;
}

void RecordingRenderer::beginStencil(float alphaThreshold) { rec(fmt("stencil %g", alphaThreshold)); }

void RecordingRenderer::beginStencilContent(bool inverted) { rec(inverted ? "stencilContent inverted" : "stencilContent"); }

void RecordingRenderer::beginTarget(Texture* target) {
    // A null target is recorded as 0x0 rather than dereferenced.
    rec(fmt("beginTarget %gx%g", target ? target->getPixelsWide() : 0, target ? target->getPixelsHigh() : 0));
}

void RecordingRenderer::clearTarget(const Color4F& c) { rec(fmt("clear %g %g %g %g", c.r, c.g, c.b, c.a)); }

}  // namespace eng
