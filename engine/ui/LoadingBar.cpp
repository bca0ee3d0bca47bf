/*
 * Shows one image child as the filled part of a bar. The setters store their value and call
 * refresh(), which works out the child's position, visibility, crop and scale afresh from the
 * percentage, the direction, the content size and the uncropped texture rect. Percentage and
 * direction may therefore be set before or after the image.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/media/Sprite.h"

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
        // Read before refresh() crops the sprite. Later crops start from this rect, so they do not
        // add up.
        if (auto* sprite = dynamic_cast<Sprite*>(node_)) fullRect_ = sprite->getTextureRect();
        Node::addChild(node_, -1, std::string());
        // The bar takes the image's size here, so a different size has to be set after the
        // texture.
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
    const Rect fill = getFillRect();
    node_->setAnchorPoint(Vec2::ZERO);
    node_->setPosition(fill.origin);
    node_->setVisible(percent_ > 0);
    auto* sprite = dynamic_cast<Sprite*>(node_);
    if (sprite && !sprite->isTextureRectRotated() && fullRect_.size.width > 0) {
        // crop the image to the filled part
        const float w = fullRect_.size.width * percent_ / 100.f;
        const float x = direction_ == Direction::Left ? fullRect_.origin.x : fullRect_.getMaxX() - w;
        sprite->setTextureRect(Rect(Vec2(x, fullRect_.origin.y), Size(w, fullRect_.size.height)));
        const Size& s = getContentSize();
        // Scaling by the full width, not the cropped one, keeps the image undistorted. A 200 wide
        // image in a 100 wide bar at 25% is cropped to 50 and scaled by 0.5, which gives the 25 of
        // getFillRect().
        node_->setScale(fullRect_.size.width > 0 ? s.width / fullRect_.size.width : 1.f,
                        fullRect_.size.height > 0 ? s.height / fullRect_.size.height : 1.f);
    } else {
        // a rotated frame: stretched over the filled part
        const Size& img = node_->getContentSize();
        node_->setScaleX(img.width > 0 ? fill.size.width / img.width : 0.f);
    }
}

}  // namespace eng::ui
