#pragma once
// The virtual stick of the battle controls: a touch within four radii of its centre steers it;
// the direction (eight sectors around the angle setting) presses the walking keys of the
// joystick. The keys it holds are released when the touch ends or is cancelled, and when the
// pad leaves the stage, so no walking key outlives the pad.
#include "app/ListenerHandle.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace eng {
class Event;
class Sprite;
class Touch;
}  // namespace eng

namespace zel {

class JoystickPad : public eng::Node {
public:
    static JoystickPad* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);

    int getVerticalKey() const { return verticalKey; }
    int getHorizontalKey() const { return horizontalKey; }
    eng::Sprite* getStick() const { return padStick.get(); }
    // The stick back at rest and its walking keys released (a touch still on it steers again
    // when it moves).
    void letGo();
    // The walking keys for a stick offset p (vertical -1/Up/Down, horizontal -1/Left/Right);
    // both -1 within the dead zone.
    static void keysFor(const eng::Vec2& p, float deadZone, int& vertical, int& horizontal);

private:
    // Places the stick and changes the keys; false refuses a beginning touch too far out.
    bool updateStick(const eng::Vec2& p, bool beginning);
    void releaseKeys();

    ListenerHandle touchListener;
    eng::RefPtr<eng::Sprite> padBack, padStick;
    float radius = 52.f;
    float deadZone = 1.f;
    int verticalKey = -1;
    int horizontalKey = -1;
    eng::Vec2 lastTouch;
};

}  // namespace zel
