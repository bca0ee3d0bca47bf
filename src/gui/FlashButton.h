#pragma once
// A sprite button over a glow that pulses while the button is on the stage.
#include <string>

#include "gui/Button.h"

namespace zel {

class FlashButton : public eng::Node {
public:
    static FlashButton* create(const std::string& buttonFrame, const std::string& glowFrame, float glowScale);
    bool init(const std::string& buttonFrame, const std::string& glowFrame, float glowScale);
    void onEnter() override;
    void onExit() override;

    void setTouchBeganListener(Button::BeganListener f);
    void setTouchEndListener(Button::EndListener f);
    void setBtnColor(const eng::Color3B& colour);
    // Stops the button's and the glow's actions; the glow back at full opacity.
    void stopInnerAction();
    void tuneBackPos(float x, float y);

    Button* button = nullptr;     // children
    eng::Sprite* glow = nullptr;
};

}  // namespace zel
