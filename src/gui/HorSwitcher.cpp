/*
 * Shows three stacked images and rotates which one is in front. initWithContent builds the sprites
 * and makes the first switch through switchContent, which wraps the step and hands the index to
 * performSwitch, where the images are laid out and the slash is played. The touch listener lives
 * from onEnter to onExit, and touches go out through the two callbacks without switching anything
 * here.
 */
#include "gui/HorSwitcher.h"

#include "app/ActionCaster.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"
#include "gui/NodeTouches.h"

namespace zel {

HorSwitcher* HorSwitcher::createWithContent(const std::string& backFrame, const std::string& frame0,
                                            const std::string& frame1, const std::string& frame2) {
    return eng::createWith(new HorSwitcher(),
                           [&](HorSwitcher& s) { return s.initWithContent(backFrame, frame0, frame1, frame2); });
}

bool HorSwitcher::initWithContent(const std::string& backFrame, const std::string& frame0, const std::string& frame1,
                                  const std::string& frame2) {
    if (!eng::Node::init()) return false;
    if (!backFrame.empty()) {
        backSprite = eng::Sprite::createWithSpriteFrameName(backFrame);
        if (!backSprite) return false;
        addChild(backSprite, 0);
    }
    content0 = eng::Sprite::createWithSpriteFrameName(frame0);
    content1 = eng::Sprite::createWithSpriteFrameName(frame1);
    content2 = eng::Sprite::createWithSpriteFrameName(frame2);
    if (!content0 || !content1 || !content2) return false;
    addChild(content0, 1);
    addChild(content1, -1);
    addChild(content2, -2);
    const eng::Size s = content0->getContentSize();
    // Centred on the node's origin: a 100 by 60 image gives (-50, -30, 100, 60). It is measured
    // once from image 0 and stays that size when another image comes to the front.
    touchRect = eng::Rect(-s.width / 2, -s.height / 2, s.width, s.height);
    slashPos = eng::Vec2(0.f, 0.f);
    // current is still -1, so this gives (1 - 1) % 3 = 0 and image 0 opens in front. slashPos has
    // to be set before it, because this first switch plays the slash too.
    switchContent(1);
    return true;
}

void HorSwitcher::switchContent(int step) { performSwitch((step + current) % 3); }

void HorSwitcher::performSwitch(int index) {
    if (index == current) return;
    current = index;
    if (index >= 0 && index <= 2) {
        struct Place {
            int z;
            float x;
            uint8_t opacity;
            float scale;
        };
        const Place places[] = {{1, 0.f, 255, 1.f}, {-1, -55.f, 100, 0.75f}, {-2, -90.f, 100, 0.6f}};
        // Index 2 puts images 2, 0 and 1 at x 0, -55 and -90.
        for (int k = 0; k < 3; ++k) {
            eng::Sprite* s = content((index + k) % 3);
            s->setLocalZOrder(places[k].z);
            s->setPositionX(places[k].x);
            s->setOpacity(places[k].opacity);
            s->setScale(places[k].scale);
        }
    }
    playSlash();
}

void HorSwitcher::playSlash() { ActionCaster::instance().castFrameAnimation("slash", this, 6, 0.1f, slashPos, 2, false); }

void HorSwitcher::tuneBack(float x, float y) {
    if (backSprite) backSprite->setPosition(eng::Vec2(x, y));
}

void HorSwitcher::onEnter() {
    eng::Node::onEnter();
    if (touchListener.get()) return;
    touchListener = forwardTouches(this, TouchClaim::Swallow,
                                   {.began = &HorSwitcher::onTouchBegan, .ended = &HorSwitcher::onTouchEnded});
}

void HorSwitcher::onExit() {
    touchListener.reset();
    eng::Node::onExit();
}

bool HorSwitcher::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (!touchRect.containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    // The callback may drop the last outside reference to the switcher; keep holds it until the
    // method returns.
    eng::RefPtr<HorSwitcher> keep(this);
    if (beganListener) beganListener(touch, event, key);
    return true;
}

// The position is not tested again, so a finger lifted off the image still reports its end.
void HorSwitcher::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    eng::RefPtr<HorSwitcher> keep(this);
    event->stopPropagation();
    if (endListener) endListener(touch, event, key);
}

}  // namespace zel
