#pragma once
// A three-way switcher: three images, one in front and two smaller and fainter behind it to the
// left; each switch brings another to the front with a slash. A touch inside the front image
// reports its beginning and end to the listeners.
#include <functional>
#include <string>

#include "app/ListenerHandle.h"
#include "engine/core/Geometry.h"
#include "gui/Button.h"

namespace eng { class Sprite; }

namespace zel {

class HorSwitcher : public eng::Node {
public:
    static HorSwitcher* createWithContent(const std::string& backFrame, const std::string& frame0,
                                          const std::string& frame1, const std::string& frame2);
    bool initWithContent(const std::string& backFrame, const std::string& frame0, const std::string& frame1,
                         const std::string& frame2);
    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    void setTouchBeganListener(Button::BeganListener f) { beganListener = std::move(f); }
    void setTouchEndListener(Button::EndListener f) { endListener = std::move(f); }
    // Shows the image step places on from the current one (the remainder keeps the sum's sign).
    void switchContent(int step);
    // Brings image 0, 1 or 2 to the front and plays the slash; the current index does nothing;
    // another index plays only the slash.
    void performSwitch(int index);
    void playSlash();
    void tuneBack(float x, float y);

    int getCurrent() const { return current; }
    eng::Sprite* content(int i) const { return i == 0 ? content0 : i == 1 ? content1 : i == 2 ? content2 : nullptr; }
    bool isListening() const { return touchListener.get() != nullptr; }

    Button::Key key = -1;  // handed to both listeners; nothing sets it

private:
    ListenerHandle touchListener;
    Button::BeganListener beganListener;
    Button::EndListener endListener;
    eng::Rect touchRect;
    int current = -1;
    eng::Sprite* backSprite = nullptr;  // children
    eng::Sprite* content0 = nullptr;
    eng::Sprite* content1 = nullptr;
    eng::Sprite* content2 = nullptr;
    eng::Vec2 slashPos;
};

}  // namespace zel
