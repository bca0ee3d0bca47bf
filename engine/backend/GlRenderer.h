#pragma once
// The scene graph drawn with OpenGL 2.1 shaders into the current GL context.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/media/Image.h"
#include "engine/scene/Renderer.h"

namespace eng {

class GlRenderer final : public Renderer {
public:
    // Needs a current GL context; the drawable size is asked for at each frame.
    using DrawableSize = std::function<void(int& w, int& h)>;
    using Present = std::function<void()>;
    GlRenderer(DrawableSize drawableSize, Present present);
    ~GlRenderer() override;

    void beginFrame(const Size& visibleSize) override;
    void drawSolidRect(const AffineTransform& transform, const Size& size, const Color4B& color) override;
    void endFrame() override;
    void drawTriangles(const Texture* texture, const std::vector<RenderVertex>& vertices, const BlendFunc& blend,
                       const GLProgram* program) override;
    void beginStencil(float alphaThreshold) override;
    void beginStencilContent(bool inverted) override;
    void endStencil() override;
    void beginTarget(Texture* target) override;
    void clearTarget(const Color4F& color) override;
    void endTarget() override;
    bool hasGLContext() const override { return true; }
    uintptr_t compileProgram(const std::string& vertexSource, const std::string& fragmentSource,
                             std::string& log) override;
    void deleteProgram(uintptr_t handle) override;

    // RGBA of one pixel of the default framebuffer (origin bottom left), for tests.
    Color4B readPixel(int x, int y) const;
    // The whole default framebuffer as drawn so far, top row first, opaque.
    Image readFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
