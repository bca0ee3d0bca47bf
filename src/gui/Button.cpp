/*
 * Turns touches on a node into began and end calls that carry the button's key. One of two
 * builders sets up the node, with a pair of images or with a text label, and fixes the touch area
 * around the node's origin. The touch listener lives from onEnter to onExit. A touch inside the
 * area is first offered to the began listener; if it is accepted the images swap, and the end of
 * the touch swaps them back before the end listener runs.
 */
#include "gui/Button.h"

#include "app/Consts.h"
#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"
#include "gui/BlendSprite.h"
#include "gui/NodeTouches.h"

namespace zel {

namespace {
const eng::Color4F PRESSED_TINT(1.f, 1.f, 1.f, 0.3f);
}

Button* Button::create(const std::string& frameName, int mode, float insetLeft, float insetBottom, float insetRight,
                       float insetTop, bool blend) {
    return eng::createWith(new Button(), [&](Button& b) {
        return b.initButton(frameName, mode, insetLeft, insetBottom, insetRight, insetTop, blend);
    });
}

Button::~Button() = default;

bool Button::initButton(const std::string& frameName, int m, float insetLeft, float insetBottom, float insetRight,
                        float insetTop, bool withBlend) {
    if (!eng::Node::init()) return false;
    // Opacity and colour are set on the node itself by setLight and setIsEnabled; cascading
    // carries them to the images and labels.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    mode = m;
    blend = withBlend;
    pressed = false;
    // The key and the began listener are cleared here, so an owner sets them after create.
    key = -1;
    beganListener = nullptr;
    if (!makeImages(frameName)) return false;
    const eng::Size s = normalSprite->getContentSize();
    // The images are centred on the origin, so the area starts at minus half the frame. A 100 x 60
    // frame with insets left 10, bottom 5, right 20, top 0 gives x = -40, y = -25, width 70 and
    // height 55.
    touchRect = eng::Rect(insetLeft - s.width / 2, insetBottom - s.height / 2, s.width - insetLeft - insetRight,
                          s.height - insetBottom - insetTop);
    return true;
}

bool Button::makeImages(const std::string& frameName) {
    normalSprite = eng::Sprite::createWithSpriteFrameName(frameName);
    if (normalSprite) {
        if (blend)
            pressedSprite = BlendSprite::createWithContent(frameName, PRESSED_TINT);
        else
            pressedSprite = eng::Sprite::createWithSpriteFrameName(frameName);
    }
    // Both images exist or neither does. The touch handlers test normalSprite alone before they
    // use pressedSprite, so one must not be left without the other.
    if (!normalSprite || !pressedSprite) {
        ENG_ERROR("button frame \"%s\" missing", frameName.c_str());
        normalSprite = nullptr;
        pressedSprite = nullptr;
        return false;
    }
    pressedSprite->setVisible(false);
    addChild(normalSprite.get(), 0);
    addChild(pressedSprite.get(), 0);
    return true;
}

// The members hold references of their own, so they are cleared as well as detached; the touch
// handlers then skip the swap.
void Button::removeImages() {
    if (normalSprite) normalSprite->removeFromParent();
    if (pressedSprite) pressedSprite->removeFromParent();
    normalSprite = nullptr;
    pressedSprite = nullptr;
}

Button* Button::createWithLabel(const eng::TTFConfig& config, const std::string& text, float width, float height,
                                int mode) {
    return eng::createWith(new Button(), [&](Button& b) { return b.initLabelButton(config, text, width, height, mode); });
}

bool Button::initLabelButton(const eng::TTFConfig& config, const std::string& text, float width, float height,
                             int m) {
    if (!eng::Node::init()) return false;
    mode = m;
    key = -1;
    // No images are made here, so a touch on a label button changes nothing on screen but still
    // reaches the listeners.
    label = eng::Label::createWithTTF(config, text, eng::TextHAlignment::CENTER);
    if (!label) return false;
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    addChild(label.get(), 1);
    touchRect = eng::Rect(-width / 2, -height / 2, width, height);
    return true;
}

void Button::onEnter() {
    eng::Node::onEnter();
    // A handle that is still set means the button is already listening; a second registration
    // would replace it.
    if (touchListener.get()) return;
    // A cancelled touch ends like a lifted finger: the owner releases what it pressed.
    touchListener = forwardTouches(this, TouchClaim::Swallow,
                                   {.began = &Button::onTouchBegan, .ended = &Button::onTouchEnded,
                                    .cancelled = &Button::onTouchEnded});
}

void Button::onExit() {
    touchListener.reset();
    eng::Node::onExit();
}

bool Button::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    // The point is taken into the node's own space, so the area follows the button when it is
    // moved or scaled.
    if (!touchRect.containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    eng::RefPtr<Button> keep(this);  // a listener may remove the button
    // The listener is asked before the swap, so a refused touch leaves the normal image showing.
    // Without a listener the touch is accepted.
    if (beganListener && !beganListener(touch, event, key)) return false;
    if (mode == MODE_SWAP && normalSprite) {
        pressed = true;
        pressedSprite->setVisible(true);
        normalSprite->setVisible(false);
    }
    return true;
}

void Button::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    eng::RefPtr<Button> keep(this);
    event->stopPropagation();
    // The images are restored first, so the end listener already sees isPressed() as false and may
    // remove the button as its last act.
    if (mode == MODE_SWAP && normalSprite) {
        pressed = false;
        pressedSprite->setVisible(false);
        normalSprite->setVisible(true);
    }
    if (endListener) endListener(touch, event, key);
}

void Button::setIsEnabled(bool on) {
    // A repeated call with the same state leaves the colour alone, so a tint given through
    // setColor survives it.
    if (on == enabled) return;
    enabled = on;
    setColor(on ? eng::Color3B(255, 255, 255) : Consts::BLOOD_RED);
}

void Button::setLabel(const std::string& text, const eng::TTFConfig& config) {
    // An existing label gets new text and nothing else: config is ignored, and colours set through
    // setLabelColor stay.
    if (label) {
        label->setString(text);
        return;
    }
    label = eng::Label::createWithTTF(config, text, eng::TextHAlignment::CENTER);
    if (!label) return;
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setTextColor(eng::Color4B(255, 225, 169, 255));
    label->enableOutline(eng::Color4B(0, 0, 0, 255), -1);
    addChild(label.get(), 3);
}

void Button::setLabelColor(const eng::Color4B& text, const eng::Color4B& outline) {
    // Has no effect before there is a text label, so call it after setLabel.
    if (!label) return;
    label->setTextColor(text);
    label->enableOutline(outline, -1);
}

void Button::setLabel(const std::string& frameName, float x, float y) {
    // The earlier image goes before the new one is looked up, so a missing frame leaves the button
    // without an image label.
    if (labelSprite) labelSprite->removeFromParent();
    labelSprite = eng::Sprite::createWithSpriteFrameName(frameName);
    if (!labelSprite) {
        ENG_ERROR("button label frame \"%s\" missing", frameName.c_str());
        return;
    }
    labelSprite->setPosition(eng::Vec2(x, y));
    addChild(labelSprite.get(), 10);
}

// Scales the two images alone. The touch area keeps the size it got at init: a 100-wide frame at
// scale 1.5 is drawn 150 wide and still answers over 100.
void Button::tuneSpriteScale(float sx, float sy) {
    if (normalSprite) normalSprite->setScale(sx, sy);
    if (pressedSprite) pressedSprite->setScale(sx, sy);
}

}  // namespace zel
