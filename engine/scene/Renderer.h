#pragma once
// What the scene graph asks of a renderer. The director draws only when one is set (null = headless).
#include "engine/core/Geometry.h"

namespace eng {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const Size& visibleSize) { (void)visibleSize; }
    // A filled rectangle of `size` at the origin of `transform`'s space.
    virtual void drawSolidRect(const AffineTransform& transform, const Size& size, const Color4B& color) {
        (void)transform; (void)size; (void)color;
    }
    virtual void endFrame() {}
};

}  // namespace eng
