/*
 * Puts a button over a separate glow sprite and ties the glow's pulse to the stage: entering
 * starts an endless fade, leaving stops it. The setters forward straight to the two children
 * without a null check, so they need an init that succeeded.
 */
#include "gui/FlashButton.h"

#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"

namespace zel {

FlashButton* FlashButton::create(const std::string& buttonFrame, const std::string& glowFrame, float glowScale) {
    return eng::createWith<FlashButton>(buttonFrame, glowFrame, glowScale);
}

bool FlashButton::init(const std::string& buttonFrame, const std::string& glowFrame, float glowScale) {
    if (!eng::Node::init()) return false;
    button = Button::create(buttonFrame, 0, 0, 0, 0, 0, true);
    glow = eng::Sprite::createWithSpriteFrameName(glowFrame);
    if (!button || !glow) return false;
    addChild(button, 1);
    glow->setScale(glowScale);
    addChild(glow, 0);
    return true;
}

// Stopping first keeps a new entry from stacking a second pulse on the glow. One round fades out
// and in twice, then rests 0.2 s at full opacity, 4.2 s in all; it ends at 255, where the next
// round begins.
void FlashButton::onEnter() {
    eng::Node::onEnter();
    glow->stopAllActions();
    glow->setOpacity(255);
    glow->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::FadeTo::create(1.f, 0), eng::FadeTo::create(1.f, 255), eng::FadeTo::create(1.f, 0),
        eng::FadeTo::create(1.f, 255), eng::DelayTime::create(0.2f))));
}

void FlashButton::onExit() {
    glow->stopAllActions();
    eng::Node::onExit();
}

void FlashButton::setTouchBeganListener(Button::BeganListener f) { button->setTouchBeganListener(std::move(f)); }
void FlashButton::setTouchEndListener(Button::EndListener f) { button->setTouchEndListener(std::move(f)); }
void FlashButton::setBtnColor(const eng::Color3B& colour) { button->setColor(colour); }

void FlashButton::stopInnerAction() {
    button->stopAllActions();
    glow->stopAllActions();
    glow->setOpacity(255);
}

void FlashButton::tuneBackPos(float x, float y) { glow->setPosition(eng::Vec2(x, y)); }

}  // namespace zel
