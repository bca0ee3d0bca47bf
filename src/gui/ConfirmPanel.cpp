/*
 * Builds a dialog centred on its own origin and passes the end of a touch on either button to the
 * listener stored for that side. The box, the backing, the message and the buttons are each
 * optional: one that cannot be made is left out and init still succeeds. The panel never closes
 * itself; that is up to the listeners.
 */
#include "gui/ConfirmPanel.h"

#include "gui/TouchShield.h"
#include "app/Consts.h"
#include "engine/core/Ref.h"
#include "engine/media/Label.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "gui/Button.h"
#include "gui/FrameLoop.h"

namespace zel {

namespace {
constexpr float WIDTH = 360.f;
constexpr float HEIGHT = 150.f;
}  // namespace

ConfirmPanel* ConfirmPanel::create(const std::string& message, const std::string& leftLabel,
                                   const std::string& rightLabel) {
    return eng::createWith<ConfirmPanel>(message, leftLabel, rightLabel);
}

bool ConfirmPanel::init(const std::string& message, const std::string& leftLabel, const std::string& rightLabel) {
    if (!eng::Node::init()) return false;
    shield_ = addTouchShield(this);
    message_ = message;
    // Loaded before the box and the buttons, which look their frames up by name.
    frames::loadSheet(SHEET);
    if (auto* frame = eng::Scale9Sprite::createWithSpriteFrameName(FRAME)) {
        frame->setContentSize(eng::Size(WIDTH, HEIGHT));
        addChild(frame, 0);
    }
    // The backing is 80% black at z -1, behind the box at 0 and the message at 1.
    if (auto* dark = eng::RenderTexture::create(static_cast<int>(WIDTH), static_cast<int>(HEIGHT))) {
        dark->clear(0.f, 0.f, 0.f, 0.8f);
        addChild(dark, -1);  // drawn through its image
    }
    if (auto* text = eng::Label::createWithTTF(gameFontConfig(28.f, 1), message, eng::TextHAlignment::CENTER)) {
        text->setTextColor(Consts::TUHAO_GOLD);
        text->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
        text->setPositionY(30.f);
        addChild(text, 1);
    }
    const eng::TTFConfig buttonFont = gameFontConfig(24.f, 1);
    // Either pointer may stay null, so the setters check it before use.
    leftButton = Button::create(BUTTON_FRAME, 0, 0, 0, 0, 0, true);
    rightButton = Button::create(BUTTON_FRAME, 0, 0, 0, 0, 0, true);
    if (leftButton) {
        leftButton->setLabel(leftLabel, buttonFont);
        leftButton->setPosition(eng::Vec2(-80.f, -20.f));
        addChild(leftButton);
    }
    if (rightButton) {
        rightButton->setLabel(rightLabel, buttonFont);
        rightButton->setPosition(eng::Vec2(80.f, -20.f));
        addChild(rightButton);
    }
    return true;
}

// The button's callback keeps a reference to slot and reads it when the touch ends, so slot must
// be a member that lives as long as the panel, never a local. Setting a listener again replaces
// the earlier one. Without a button f is dropped and the slot stays as it was.
void ConfirmPanel::bind(Button* button, EndListener& slot, EndListener f) {
    if (!button) return;
    slot = std::move(f);
    button->setTouchEndListener([this, &slot](eng::Touch*, eng::Event*, Button::Key) { run(slot); });
}

void ConfirmPanel::setLeftEndListener(EndListener f) { bind(leftButton, leftEnd_, std::move(f)); }
void ConfirmPanel::setRightEndListener(EndListener f) { bind(rightButton, rightEnd_, std::move(f)); }

void ConfirmPanel::setRightColor(const eng::Color3B& colour) {
    if (rightButton) rightButton->setColor(colour);
}

void ConfirmPanel::run(const EndListener& f) {
    // With no listener set, the end of a touch does nothing.
    if (!f) return;
    eng::RefPtr<ConfirmPanel> keep(this);  // the listener may remove the panel
    f();
}

}  // namespace zel
