#pragma once
// A button drawn from a sprite-sheet frame that reports the beginning and the end of a touch to
// its listeners together with a logical key of the joystick. While a touch is held the pressed
// image (a brightened copy of the frame) replaces the normal one. A cancelled touch ends like a
// lifted finger, so whatever the end listener releases is released either way.
#include <functional>
#include <string>

#include "app/ListenerHandle.h"
#include "engine/core/Geometry.h"
#include "engine/media/Label.h"
#include "engine/scene/Node.h"
#include "gui/GameFont.h"

namespace eng {
class Event;
class Sprite;
class Touch;
}  // namespace eng

namespace zel {

class Button : public eng::Node {
public:
    using Key = int;  // a logical key of the joystick (Joystick::Key), -1 for none
    using BeganListener = std::function<bool(eng::Touch*, eng::Event*, Key)>;
    using EndListener = std::function<void(eng::Touch*, eng::Event*, Key)>;
    // Mode 0 swaps the images while a touch is held; other modes leave them alone.
    enum BUTTON_MODE : int { MODE_SWAP = 0 };

    // Insets in the order left, bottom, right, top; a positive inset moves that edge inward.
    static Button* create(const std::string& frameName, int mode = 0, float insetLeft = 0, float insetBottom = 0,
                          float insetRight = 0, float insetTop = 0, bool blend = true);
    bool initButton(const std::string& frameName, int mode, float insetLeft, float insetBottom, float insetRight,
                    float insetTop, bool blend);
    // A button that is only a text label, with a touch area of width x height around its origin.
    static Button* createWithLabel(const eng::TTFConfig& config, const std::string& text, float width, float height,
                                   int mode = 0);
    bool initLabelButton(const eng::TTFConfig& config, const std::string& text, float width, float height, int mode);
    ~Button() override;

    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    // Only the tint follows it: a disabled button still takes touches unless its began listener
    // refuses them.
    void setIsEnabled(bool on);
    bool isEnabled() const { return enabled; }
    void setTouchBeganListener(BeganListener f) { beganListener = std::move(f); }
    void setTouchEndListener(EndListener f) { endListener = std::move(f); }
    void setLabel(const std::string& text, const eng::TTFConfig& config);
    void setLabelColor(const eng::Color4B& text, const eng::Color4B& outline);
    // An image over the button (z 10), replacing an earlier one.
    void setLabel(const std::string& frameName, float x, float y);
    void setLight(int value) { setOpacity(static_cast<uint8_t>(value & 0xff)); }
    void tuneSpriteScale(float sx, float sy);

    eng::Label* getLabel() const { return label.get(); }
    eng::Sprite* getNormalSprite() const { return normalSprite.get(); }
    eng::Node* getPressedSprite() const { return pressedSprite.get(); }
    bool isPressed() const { return pressed; }
    const eng::Rect& getTouchRect() const { return touchRect; }
    bool hasTouchListener() const { return touchListener.get() != nullptr; }

    Key key = -1;

protected:
    // Makes both images from the frame (normal visible, pressed hidden); false when it is missing.
    bool makeImages(const std::string& frameName);
    void removeImages();

    eng::RefPtr<eng::Sprite> normalSprite;
    eng::RefPtr<eng::Node> pressedSprite;  // a BlendSprite when blend is set, else a second sprite

private:
    ListenerHandle touchListener;
    BeganListener beganListener;
    EndListener endListener;
    bool blend = true;
    bool pressed = false;
    bool enabled = true;
    int mode = 0;
    eng::Rect touchRect;
    eng::RefPtr<eng::Label> label;
    eng::RefPtr<eng::Sprite> labelSprite;
};

}  // namespace zel
