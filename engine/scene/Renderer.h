#pragma once
// What the scene graph asks of a renderer. The director draws only when one is set (null = headless).
// Every operation has an empty default so a renderer implements what it draws.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/media/BlendFunc.h"

namespace eng {

class GLProgram;
class Texture;

// One vertex of a triangle list: position in world (design) points, colour premultiplied by
// its alpha, texture coordinates 0..1 with v growing downward (row 0 of the pixels at v = 0).
struct RenderVertex {
    Vec2 pos;
    Color4B color;
    float u = 0.f, v = 0.f;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const Size& visibleSize) { (void)visibleSize; }
    // A filled rectangle of `size` at the origin of `transform`'s space.
    virtual void drawSolidRect(const AffineTransform& transform, const Size& size, const Color4B& color) {
        (void)transform; (void)size; (void)color;
    }
    virtual void endFrame() {}

    // Triangles (three vertices each); texture null = untextured colour; program null = the default.
    virtual void drawTriangles(const Texture* texture, const std::vector<RenderVertex>& vertices,
                               const BlendFunc& blend, const GLProgram* program) {
        (void)texture; (void)vertices; (void)blend; (void)program;
    }

    // Clipping: draws between beginStencil and beginStencilContent mark the stencil (pixels whose
    // alpha exceeds the threshold; 1 = every drawn pixel); draws until endStencil show only inside
    // the mark, or only outside it when inverted. Nested clips intersect.
    virtual void beginStencil(float alphaThreshold) { (void)alphaThreshold; }
    virtual void beginStencilContent(bool inverted) { (void)inverted; }
    virtual void endStencil() {}

    // Render targets: draws between begin and end go into the texture, whose pixel (0, 0) is the
    // bottom-left design point (0, 0) of the target. Targets nest.
    virtual void beginTarget(Texture* target) { (void)target; }
    virtual void clearTarget(const Color4F& color) { (void)color; }
    virtual void endTarget() {}

    // Shader programs: only a renderer with a GL context builds them. 0 = failure (reason in log).
    virtual bool hasGLContext() const { return false; }
    virtual uintptr_t compileProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                     std::string& log) {
        (void)vertexSource; (void)fragmentSource;
        log = "no GL context";
        return 0;
    }
    virtual void deleteProgram(uintptr_t handle) { (void)handle; }
};

}  // namespace eng
