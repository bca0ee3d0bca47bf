/*
 * Shows one image as a child node, centred in the widget. Loading an image normally resizes the
 * widget to match it, while in stretched mode a widget that already has a width scales the image
 * instead; both ways end in fit().
 */
#include "engine/ui/ImageView.h"

namespace eng::ui {

ImageView* ImageView::create() { return createWith<ImageView>(); }

ImageView* ImageView::create(const ImageRef& image) {
    ImageView* v = create();
    v->loadTexture(image);
    return v;
}

void ImageView::loadTexture(const ImageRef& image) {
    if (node_) {
        node_->removeFromParent();
        node_ = nullptr;
    }
    image_ = image;
    node_ = createImageNode(image);
    // An image that gives no node leaves the content size as it was.
    if (!node_) return;
    node_->setAnchorPoint({0.5f, 0.5f});
    Node::addChild(node_, -1, std::string());
    if (scale9_ && getContentSize().width > 0)
        fit();  // a stretched image keeps its size
    else
        setContentSize(node_->getContentSize());
}

void ImageView::setContentSize(const Size& s) {
    Widget::setContentSize(s);
    fit();
}

void ImageView::setScale9Enabled(bool on) {
    scale9_ = on;
    fit();
}

void ImageView::fit() {
    if (!node_) return;
    const Size& s = getContentSize();
    node_->setPosition(s.width * 0.5f, s.height * 0.5f);
    const Size& n = node_->getContentSize();
    // Stretching a 40x40 image to 80x20 scales it by 2 and 0.5.
    if (scale9_ && n.width > 0 && n.height > 0 && s.width > 0 && s.height > 0)
        node_->setScale(s.width / n.width, s.height / n.height);
    else
        node_->setScale(1.f, 1.f);
}

}  // namespace eng::ui
