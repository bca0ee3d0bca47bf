/*
 * Draws the stencil node between beginStencil and beginStencilContent, then this node's own
 * content up to endStencil; the renderer calls must keep that order. The stencil is held in
 * stencil_ and not added as a child, so this class itself forwards enter, exit and visit to it.
 */
#include "engine/media/ClippingNode.h"

#include "engine/scene/Renderer.h"

namespace eng {

ClippingNode* ClippingNode::create() { return createWith<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return createWith<ClippingNode>(stencil); }

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    // Another owner may keep the stencil alive, so a running one leaves the stage before the
    // handle lets go.
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_ == stencil) return;
    // The isRunning checks here and below keep onEnter and onExit paired when the stencil is
    // swapped on stage.
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer* r, const AffineTransform& parent, uint8_t parentOpacity) {
    if (!visible_) return;
    if (!r || !stencil_) {
        // Headless, or nothing to clip with: children as a plain node (a missing stencil shows
        // everything when inverted and nothing otherwise).
        if (!stencil_ && !inverted_) return;
        Node::visit(r, parent, parentOpacity);
        return;
    }
    // The stencil is placed in this node's space, as a child would be, while Node::visit receives
    // the parent transform unchanged.
    const AffineTransform t = getNodeToParentTransform().concat(parent);
    r->beginStencil(alphaThreshold_);
    stencil_->visit(r, t, displayedOpacity_);
    r->beginStencilContent(inverted_);
    Node::visit(r, parent, parentOpacity);
    r->endStencil();
}

}  // namespace eng
