#pragma once
// Shows its children only where its stencil node draws (or only outside it when inverted).
// With an alpha threshold below 1, only stencil pixels whose alpha exceeds it count.
#include "engine/scene/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override { return true; }
    bool init(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    // The stencil enters and leaves the stage with this node.
    void onEnter() override;
    void onExit() override;
    void visit(Renderer* r, const AffineTransform& parent, uint8_t parentOpacity) override;

private:
    RefPtr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1.f;
};

}  // namespace eng
