/*
 * Paints a panel's solid colour, keeps its background image fitted to the content size and can
 * clip drawing to its rectangle. Changing the image, the stretch flag or the size ends in
 * fitBackground, so call order doesn't matter.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/Renderer.h"

namespace eng::ui {

Layout* Layout::create() { return createWith<Layout>(); }

Layout::Layout() { setAnchorPoint(Vec2::ZERO); }

void Layout::setBackGroundImage(const ImageRef& image) {
    // Clearing the pointer keeps fitBackground off the removed node when the new image yields
    // none.
    if (bgNode_) {
        bgNode_->removeFromParent();
        bgNode_ = nullptr;
    }
    bgImage_ = image;
    if (Node* n = createImageNode(image)) {
        n->setAnchorPoint(Vec2::ZERO);
        Node::addChild(n, -1, std::string());  // on the layout itself, also for a scroll view
        bgNode_ = n;
        fitBackground();
    }
}

void Layout::setBackGroundImageScale9Enabled(bool on) {
    bgScale9_ = on;
    fitBackground();
}

void Layout::setContentSize(const Size& s) {
    Widget::setContentSize(s);
    fitBackground();
}

void Layout::fitBackground() {
    if (!bgNode_) return;
    const Size& s = getContentSize();
    const Size& n = bgNode_->getContentSize();
    // A 200x50 panel with a 100x100 image gets scales 2 and 0.5; a zero side on either falls back
    // to 1, avoiding division by zero.
    if (bgScale9_ && n.width > 0 && n.height > 0 && s.width > 0 && s.height > 0)
        bgNode_->setScale(s.width / n.width, s.height / n.height);
    else
        bgNode_->setScale(1.f, 1.f);
}

void Layout::draw(Renderer* r, const AffineTransform& transform) {
    // Both opacities multiply: 128 under a displayed 128 gives alpha 64.
    if (r && colorType_ == BackGroundColorType::Solid)
        r->drawSolidRect(transform, getContentSize(),
                         Color4B(bgColor_, static_cast<uint8_t>(bgOpacity_ * getDisplayedOpacity() / 255)));
}

void Layout::visit(Renderer* r, const AffineTransform& parent, uint8_t parentOpacity) {
    if (!r || !clipping_ || !isVisible()) {
        Widget::visit(r, parent, parentOpacity);
        return;
    }
    // The rectangle shapes the stencil, and the base visit must run before endStencil to be
    // clipped by it.
    r->beginStencil(1.f);
    r->drawSolidRect(getNodeToParentTransform().concat(parent), getContentSize(), Color4B(255, 255, 255, 255));
    r->beginStencilContent(false);
    Widget::visit(r, parent, parentOpacity);
    r->endStencil();
}

}  // namespace eng::ui
