#pragma once
// A renderer that draws nothing and records each call as one text line ("triangles 6 tex",
// "beginTarget 64x32", "stencil 1", ...), for tests of what the scene graph asks to draw.
#include <string>
#include <vector>

#include "engine/scene/Renderer.h"

namespace eng {

class RecordingRenderer : public Renderer {
public:
    void beginFrame(const Size& visibleSize) override;
    void drawSolidRect(const AffineTransform& transform, const Size& size, const Color4B& color) override;
    void endFrame() override { rec("endFrame"); }
    void drawTriangles(const Texture* texture, const std::vector<RenderVertex>& vertices, const BlendFunc& blend,
                       const GLProgram* program) override;
    void beginStencil(float alphaThreshold) override;
    void beginStencilContent(bool inverted) override;
    void endStencil() override { rec("endStencil"); }
    void beginTarget(Texture* target) override;
    void clearTarget(const Color4F& color) override;
    void endTarget() override { rec("endTarget"); }

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); lastVertices_.clear(); }
    // The vertices of the last drawTriangles call.
    const std::vector<RenderVertex>& lastVertices() const { return lastVertices_; }

private:
    void rec(std::string s) { calls_.push_back(std::move(s)); }
    std::vector<std::string> calls_;
    std::vector<RenderVertex> lastVertices_;
};

}  // namespace eng
