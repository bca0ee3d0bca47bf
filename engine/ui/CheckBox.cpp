/*
 * Shows a check box by layering up to five image children and switching their visibility. The
 * selected, bright and highlighted flags are the whole state, and each change to them ends in
 * refresh(), which works out the visible layers afresh.
 */
#include "engine/ui/CheckBox.h"

namespace eng::ui {

CheckBox* CheckBox::create() { return createWith<CheckBox>(); }

bool CheckBox::init() {
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const ImageRef& box, const ImageRef& boxSelected, const ImageRef& cross,
                            const ImageRef& boxDisabled, const ImageRef& crossDisabled) {
    const ImageRef refs[5] = {box, boxSelected, cross, boxDisabled, crossDisabled};
    for (int i = 0; i < 5; ++i) {
        if (nodes_[i]) nodes_[i]->removeFromParent();
        images_[i] = refs[i];
        nodes_[i] = createImageNode(refs[i]);
        // Indexes 2 and 4 are the crosses; order 1 draws them above the boxes at order 0.
        if (nodes_[i]) Node::addChild(nodes_[i], i == 2 || i == 4 ? 1 : 0, std::string());
    }
    if (getContentSize().width == 0 && nodes_[0]) setContentSize(nodes_[0]->getContentSize());
    refresh();
}

void CheckBox::setSelected(bool on) {
    selected_ = on;
    refresh();
}

void CheckBox::setBright(bool on) {
    Widget::setBright(on);
    refresh();
}

void CheckBox::onReleasedInside() {
    setSelected(!selected_);
    if (eventCallback_) {
        // The copy keeps the function alive while it runs, even if the listener replaces it
        // through addEventListener().
        EventCallback cb = eventCallback_;
        cb(this, selected_ ? SELECTED : UNSELECTED);
    }
}

void CheckBox::refresh() {
    const Size& s = getContentSize();
    const bool dim = !isBright();
    // Bright, pressed and selected with all images loaded gives box, box selected and cross;
    // dimming it leaves only the two disabled images.
    const bool show[5] = {!dim, !dim && isHighlighted() && nodes_[1], selected_ && !dim, dim, selected_ && dim};
    for (int i = 0; i < 5; ++i)
        if (nodes_[i]) {
            nodes_[i]->setVisible(show[i]);
            nodes_[i]->setPosition(s.width * 0.5f, s.height * 0.5f);
        }
}

}  // namespace eng::ui
