/*
 * Turns a touch into a stick offset, and the offset into presses of at most one vertical and one
 * horizontal key on the shared Joystick. A beginning or moving touch is converted to node space
 * and passed to updateStick, which places the stick sprite, asks keysFor for the sector and swaps
 * the held keys. The two key fields record what this pad has pressed, with -1 for none, and every
 * release works from them.
 */
#include "gui/JoystickPad.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"
#include "gui/NodeTouches.h"
#include "input/Joystick.h"
#include "progress/GuideManager.h"
#include "resource/TuningGlobals.h"
#include "resource/CodeAssets.h"

namespace zel {

namespace {
constexpr int PAD_GUIDE = 1;
constexpr float REST_SCALE = 0.8f, HELD_SCALE = 0.9f;
constexpr float REACH = 4.f;  // radii from the centre within which a touch may begin
}  // namespace

JoystickPad* JoystickPad::create() { return eng::createWith<JoystickPad>(); }

bool JoystickPad::init() {
    if (!eng::Node::init()) return false;
    padBack = eng::Sprite::createWithSpriteFrameName(asset::FRAME_PAD_BACK);
    padStick = eng::Sprite::createWithSpriteFrameName(asset::FRAME_PAD_STICK);
    if (!padBack || !padStick) {
        ENG_ERROR("joystick pad: frame \"%s\" missing", padBack ? asset::FRAME_PAD_STICK : asset::FRAME_PAD_BACK);
        return false;
    }
    addChild(padBack.get(), 0);
    addChild(padStick.get(), 1);
    padStick->setScale(REST_SCALE);
    return true;
}

void JoystickPad::onEnter() {
    eng::Node::onEnter();
    // One listener lasts for one stay on the stage; onExit drops it, so entering again makes a new
    // one.
    if (touchListener.get()) return;
    touchListener = forwardTouches(this, TouchClaim::Swallow,
                                   {.began = &JoystickPad::onTouchBegan, .moved = &JoystickPad::onTouchMoved,
                                    .ended = &JoystickPad::onTouchEnded, .cancelled = &JoystickPad::onTouchCancelled});
}

void JoystickPad::onExit() {
    touchListener.reset();
    releaseKeys();
    eng::Node::onExit();
}

bool JoystickPad::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // Runs before the range test, so a touch that updateStick then refuses also calls it.
    GuideManager::instance().guideCanel(PAD_GUIDE);
    lastTouch = convertToNodeSpace(touch->getLocation());
    return updateStick(lastTouch, true);
}

void JoystickPad::onTouchMoved(eng::Touch* touch, eng::Event*) {
    const eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    // letGo leaves lastTouch as it was, so after it a resting finger steers again only once its
    // point differs from the last one.
    if (p == lastTouch) return;
    lastTouch = p;
    updateStick(p, false);
}

void JoystickPad::onTouchEnded(eng::Touch*, eng::Event*) { letGo(); }

void JoystickPad::letGo() {
    padStick->setPosition(eng::Vec2(0, 0));
    padStick->setScale(REST_SCALE);
    releaseKeys();
}

// A cancelled touch (the system took it) ends like a lifted finger.
void JoystickPad::onTouchCancelled(eng::Touch* touch, eng::Event* event) { onTouchEnded(touch, event); }

void JoystickPad::releaseKeys() {
    Joystick& j = Joystick::instance();
    // With both fields at -1 nothing is released, so calling this twice, as a touch end followed
    // by onExit does, is harmless.
    if (verticalKey != -1) j.releaseButton(verticalKey);
    if (horizontalKey != -1) j.releaseButton(horizontalKey);
    verticalKey = horizontalKey = -1;
}

void JoystickPad::keysFor(const eng::Vec2& p, float dead, int& v, int& hk) {
    v = hk = -1;
    if (std::hypot(p.x, p.y) < dead) return;
    // Degrees from -180 to 180, with 0 to the right and positive upwards. h is half the width of
    // the four straight sectors, cut to whole degrees: with h = 30 an angle of 80 lies in 60 to
    // 120 and gives up alone, while 45 gives up and right. From h = 45 on, no angle is left for
    // the diagonals.
    const float a = std::atan2(p.y, p.x) * 57.29578f;
    const float h = static_cast<float>(static_cast<int>(physics::env::joystickAngle));
    constexpr int U = Joystick::KEY_UP, D = Joystick::KEY_DOWN, L = Joystick::KEY_LEFT, R = Joystick::KEY_RIGHT;
    if (a >= -h && a <= h) {
        hk = R;
    } else if (a > h && a < 90 - h) {
        v = U, hk = R;
    } else if (a >= 90 - h && a <= 90 + h) {
        v = U;
    } else if (a > 90 + h && a < 180 - h) {
        v = U, hk = L;
    } else if (a >= 180 - h || a <= h - 180) {
        hk = L;
    } else if (a > h - 90 && a < -h) {
        v = D, hk = R;
    } else if (a >= -90 - h && a <= h - 90) {
        v = D;
    } else {
        v = D, hk = L;
    }
}

bool JoystickPad::updateStick(const eng::Vec2& p, bool beginning) {
    const float d = std::hypot(p.x, p.y);
    // With the radius of 52 a touch may begin up to 208 units out. Later moves are not limited, so
    // a finger already steering may slide any distance away.
    if (beginning && d > REACH * radius) return false;
    // Beyond the rim the stick keeps the direction and stops at the radius: (104, 0) becomes (52,
    // 0).
    padStick->setPosition(d <= radius ? p : p * (radius / d));
    padStick->setScale(HELD_SCALE);
    // The keys stay as they are here, so a finger passing over the centre does not interrupt the
    // walk.
    if (d < deadZone) return true;
    int v, hk;
    keysFor(p, deadZone, v, hk);
    if (v == verticalKey && hk == horizontalKey) return true;
    Joystick& j = Joystick::instance();
    // Both old keys go up before the new ones go down, even one that stays in use: from right to
    // up-right, right is released and then up and right are pressed.
    if (verticalKey != -1) j.releaseButton(verticalKey);
    if (horizontalKey != -1) j.releaseButton(horizontalKey);
    verticalKey = v;
    horizontalKey = hk;
    if (v != -1) j.pressButton(v);
    if (hk != -1) j.pressButton(hk);
    return true;
}

}  // namespace zel
