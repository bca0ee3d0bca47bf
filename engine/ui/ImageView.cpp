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
    if (!node_) return;
    node_->setAnchorPoint({0.5f, 0.5f});
    Node::addChild(node_, -1, std::string());
    setContentSize(node_->getContentSize());
}

void ImageView::setContentSize(const Size& s) {
    Widget::setContentSize(s);
    if (node_) node_->setPosition(s.width * 0.5f, s.height * 0.5f);
}

}  // namespace eng::ui
