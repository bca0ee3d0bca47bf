#pragma once
// A button drawn from a sprite-sheet frame that reports the beginning and the end of a touch to
// its listeners together with a logical key.
//
// Only what the confirmation dialog and the spare widgets use so far: the normal and pressed
// images (the pressed one is a plain copy of the frame: the brightened copy comes with the sprite
// buttons of the battle controls), the touch rectangle by insets, the two listeners, the key and
// a label.
#include <functional>
#include <string>

#include "app/ListenerHandle.h"
#include "engine/core/Geometry.h"
#include "engine/media/Label.h"
#include "engine/scene/Node.h"

namespace eng {
class Event;
class Sprite;
class Touch;
}  // namespace eng

namespace zel {

// The game font ("Zorv.ttf" unless the font configuration names another) at a size and outline.
eng::TTFConfig gameFontConfig(float size, int outline);

class Button : public eng::Node {
public:
    using Key = int;  // a logical key of the joystick, -1 for none
    using BeganListener = std::function<bool(eng::Touch*, eng::Event*, Key)>;
    using EndListener = std::function<void(eng::Touch*, eng::Event*, Key)>;

    // Insets in the order left, bottom, right, top; a positive inset moves that edge inward.
    static Button* create(const std::string& frameName, int mode = 0, float insetLeft = 0, float insetBottom = 0,
                          float insetRight = 0, float insetTop = 0, bool blend = true);
    bool initButton(const std::string& frameName, int mode, float insetLeft, float insetBottom, float insetRight,
                    float insetTop, bool blend);

    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    void setTouchBeganListener(BeganListener f) { beganListener = std::move(f); }
    void setTouchEndListener(EndListener f) { endListener = std::move(f); }
    void setLabel(const std::string& text, const eng::TTFConfig& config);
    eng::Label* getLabel() const { return label.get(); }
    bool isPressed() const { return pressed; }
    const eng::Rect& getTouchRect() const { return touchRect; }

    Key key = -1;

private:
    ListenerHandle touchListener;
    BeganListener beganListener;
    EndListener endListener;
    bool blend = true;
    bool pressed = false;
    int mode = 0;
    eng::Rect touchRect;
    eng::RefPtr<eng::Sprite> normalSprite, pressedSprite;
    eng::RefPtr<eng::Label> label;
};

}  // namespace zel
