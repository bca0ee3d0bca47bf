#include "gui/Button.h"

#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"
#include "resource/ResourceManager.h"

namespace zel {

eng::TTFConfig gameFontConfig(float size, int outline) {
    std::string font = ResourceManager::instance().getFontConfig().fontFilePath;
    if (font.empty()) font = "Zorv.ttf";
    return eng::TTFConfig(font, size, false, outline);
}

Button* Button::create(const std::string& frameName, int mode, float insetLeft, float insetBottom, float insetRight,
                       float insetTop, bool blend) {
    auto* b = new Button();
    if (b->initButton(frameName, mode, insetLeft, insetBottom, insetRight, insetTop, blend)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

bool Button::initButton(const std::string& frameName, int m, float insetLeft, float insetBottom, float insetRight,
                        float insetTop, bool withBlend) {
    if (!eng::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    mode = m;
    blend = withBlend;
    pressed = false;
    key = -1;
    beganListener = nullptr;
    normalSprite = eng::Sprite::createWithSpriteFrameName(frameName);
    pressedSprite = eng::Sprite::createWithSpriteFrameName(frameName);
    if (!normalSprite || !pressedSprite) {
        ENG_ERROR("button frame \"%s\" missing", frameName.c_str());
        return false;
    }
    pressedSprite->setVisible(false);
    addChild(normalSprite.get(), 0);
    addChild(pressedSprite.get(), 0);
    const eng::Size s = normalSprite->getContentSize();
    touchRect = eng::Rect(insetLeft - s.width / 2, insetBottom - s.height / 2, s.width - insetLeft - insetRight,
                          s.height - insetBottom - insetTop);
    return true;
}

void Button::onEnter() {
    eng::Node::onEnter();
    if (touchListener.get()) return;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    touchListener = ListenerHandle::addForNode(listener, this);
}

void Button::onExit() {
    touchListener.reset();
    eng::Node::onExit();
}

bool Button::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (!touchRect.containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    eng::RefPtr<Button> keep(this);  // a listener may remove the button
    if (beganListener && !beganListener(touch, event, key)) return false;
    if (mode == 0) {
        pressed = true;
        pressedSprite->setVisible(true);
        normalSprite->setVisible(false);
    }
    return true;
}

void Button::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    eng::RefPtr<Button> keep(this);
    event->stopPropagation();
    if (mode == 0) {
        pressed = false;
        pressedSprite->setVisible(false);
        normalSprite->setVisible(true);
    }
    if (endListener) endListener(touch, event, key);
}

void Button::setLabel(const std::string& text, const eng::TTFConfig& config) {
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

}  // namespace zel
