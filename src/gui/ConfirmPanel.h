#pragma once
// The two-button confirmation dialog: a message over a dark framed box and two labelled sprite
// buttons, each with a touch-end listener. The game's quit confirmation uses it.
#include <functional>
#include <string>

#include "app/ListenerHandle.h"
#include "engine/scene/Node.h"

namespace zel {

class Button;

class ConfirmPanel : public eng::Node {
public:
    using EndListener = std::function<void()>;
    static constexpr const char* SHEET = "Menu";
    static constexpr const char* FRAME = "Menu/frame.png";
    static constexpr const char* BUTTON_FRAME = "Menu/Level/btnLevelUp.png";

    static ConfirmPanel* create(const std::string& message, const std::string& leftLabel,
                                const std::string& rightLabel);
    bool init(const std::string& message, const std::string& leftLabel, const std::string& rightLabel);
    // The touch-end listener of a button; ignored while the button does not exist.
    void setLeftEndListener(EndListener f);
    void setRightEndListener(EndListener f);
    void setRightColor(const eng::Color3B& colour);
    // The end of a touch of each button, as the button reports it.
    void endLeft() { run(leftEnd_); }
    void endRight() { run(rightEnd_); }

    const std::string& message() const { return message_; }
    Button* getLeftButton() const { return leftButton; }
    Button* getRightButton() const { return rightButton; }

private:
    void run(const EndListener& f);
    void bind(Button* button, EndListener& slot, EndListener f);

    Button* leftButton = nullptr;  // children
    Button* rightButton = nullptr;
    std::string message_;
    EndListener leftEnd_, rightEnd_;
    ListenerHandle shield_;  // the taps over the panel
};

}  // namespace zel
