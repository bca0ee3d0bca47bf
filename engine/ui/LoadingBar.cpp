#include "engine/ui/LoadingBar.h"

#include <algorithm>

namespace eng::ui {

LoadingBar* LoadingBar::create() { return createWith<LoadingBar>(); }

LoadingBar* LoadingBar::create(const ImageRef& image, float percent) {
    LoadingBar* b = create();
    b->loadTexture(image);
    b->setPercent(percent);
    return b;
}

void LoadingBar::loadTexture(const ImageRef& image) {
    if (node_) {
        node_->removeFromParent();
        node_ = nullptr;
    }
    image_ = image;
    node_ = createImageNode(image);
    if (node_) {
        Node::addChild(node_, -1, std::string());
        setContentSize(node_->getContentSize());
    }
    refresh();
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.f, 100.f);
    refresh();
}

void LoadingBar::setDirection(Direction d) {
    direction_ = d;
    refresh();
}

Rect LoadingBar::getFillRect() const {
    const Size& s = getContentSize();
    const float w = s.width * percent_ / 100.f;
    const float x = direction_ == Direction::Left ? 0.f : s.width - w;
    return Rect(Vec2(x, 0.f), Size(w, s.height));
}

void LoadingBar::setContentSize(const Size& s) {
    Widget::setContentSize(s);
    refresh();
}

void LoadingBar::refresh() {
    if (!node_) return;
    // The image stretched over the filled part; the media layer's texture rect can crop it instead.
    const Rect fill = getFillRect();
    const Size& img = node_->getContentSize();
    node_->setAnchorPoint(Vec2::ZERO);
    node_->setPosition(fill.origin);
    node_->setScaleX(img.width > 0 ? fill.size.width / img.width : 0.f);
    node_->setVisible(percent_ > 0);
}

}  // namespace eng::ui
