/*
 * Shows a push button as up to three stacked image children, at most one visible at a time, with a
 * title above them. Loading images, resizing, and changes of brightness, press state or stretching
 * all end in refresh(), which picks the image from the current flags and lays it out again. init()
 * makes the title, so it must run before the title methods are used.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

Button* Button::create() { return createWith<Button>(); }

Button* Button::create(const ImageRef& normal, const ImageRef& pressed, const ImageRef& disabled) {
    Button* b = create();
    b->loadTextures(normal, pressed, disabled);
    return b;
}

bool Button::init() {
    setTouchEnabled(true);
    title_ = Text::create();
    title_->setAnchorPoint({0.5f, 0.5f});
    Node::addChild(title_, 1, std::string());
    return true;
}

void Button::loadTextures(const ImageRef& normal, const ImageRef& pressed, const ImageRef& disabled) {
    const ImageRef refs[3] = {normal, pressed, disabled};
    for (int i = 0; i < 3; ++i) {
        if (nodes_[i]) nodes_[i]->removeFromParent();
        images_[i] = refs[i];
        nodes_[i] = createImageNode(refs[i]);
        if (nodes_[i]) {
            nodes_[i]->setAnchorPoint({0.5f, 0.5f});
            Node::addChild(nodes_[i], -1, std::string());
        }
    }
    // Only a button with zero width takes the size of its normal image; later loads keep the size
    // it has.
    if (getContentSize().width == 0 && nodes_[0]) setContentSize(nodes_[0]->getContentSize());
    refresh();
}

Button::State Button::getShownState() const {
    if (!isBright()) return State::Disabled;
    return isHighlighted() ? State::Pressed : State::Normal;
}

void Button::setBright(bool on) {
    Widget::setBright(on);
    refresh();
}

Color3B Button::getTitleColor() const {
    const Color4B& c = title_->getTextColor();
    return Color3B(c.r, c.g, c.b);
}

void Button::setContentSize(const Size& s) {
    Widget::setContentSize(s);
    // The title is null until init() makes it, so a size set earlier skips this step.
    if (title_) title_->setPosition(s.width * 0.5f, s.height * 0.5f);
    refresh();
}

void Button::refresh() {
    const Size& s = getContentSize();
    // The cast relies on State having the same order as refs in loadTextures().
    int shown = static_cast<int>(getShownState());
    if (!nodes_[shown]) shown = 0;  // a state without its own image shows the normal one
    for (int i = 0; i < 3; ++i)
        if (nodes_[i]) {
            nodes_[i]->setVisible(i == shown);
            nodes_[i]->setPosition(s.width * 0.5f, s.height * 0.5f);
            const Size& n = nodes_[i]->getContentSize();
            // A 50x20 image in a 100x60 button is scaled by 2 and 3; a zero size falls back to 1,
            // which avoids dividing by zero.
            if (scale9_ && n.width > 0 && n.height > 0 && s.width > 0 && s.height > 0)
                nodes_[i]->setScale(s.width / n.width, s.height / n.height);
            else
                nodes_[i]->setScale(1.f, 1.f);
        }
}

void Button::setScale9Enabled(bool on) {
    scale9_ = on;
    refresh();
}

}  // namespace eng::ui
