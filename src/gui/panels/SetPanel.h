#pragma once
// The settings pop-up of the main menu: two switches worked by swiping (sound effects and
// music, applied at once and stored in the account record), the credits roll, the quit button
// and the close button.
#include "app/ListenerHandle.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace eng { class Touch; class Event; }

namespace zel {

class SetPanel : public eng::Node {
public:
    static constexpr const char* LAYOUT = "SetPanel.ExportJson";
    static constexpr const char* CREDITS_LAYOUT = "Credits.ExportJson";
    static constexpr float KNOB_TRAVEL = 40;
    static constexpr float KNOB_MOVE = 0.2f;
    static constexpr float SLIDE = 0.5f;
    static constexpr float CREDITS_ROLL = 8.0f;
    static constexpr float RAISE = 400;

    static SetPanel* create() { return eng::createWith<SetPanel>(); }
    SetPanel() = default;
    ~SetPanel() override;
    bool init() override;

    void enterAnimation();
    void exitAnimation();
    void audioSwitch();
    void musicSwitch();
    void aboutEnter();
    void aboutExit();

    bool audioOnTouchBegan(eng::Touch* touch, eng::Event* event);
    void audioOnTouchEnded(eng::Touch* touch, eng::Event* event);
    bool musicOnTouchBegan(eng::Touch* touch, eng::Event* event);
    void musicOnTouchEnded(eng::Touch* touch, eng::Event* event);
    void aboutHandler(eng::Ref* sender, int phase);
    void exitHandler(eng::Ref* sender, int phase);
    void closeHandler(eng::Ref* sender, int phase);
    void aboutPanelExit(eng::Ref* sender, int phase);
    void audioSwitchHandler(eng::Ref*, int) {}
    void musicSwitchHandler(eng::Ref*, int) {}

    bool audioOn() const { return isAudioOn; }
    bool musicOn() const { return isMusicOn; }
    eng::ui::Widget* getLayout() const { return layout.get(); }
    eng::ui::Widget* getCredits() const { return creditsLayout.get(); }
    eng::ui::Widget* knob(bool music) const { return music ? musicKnob : audioKnob; }

private:
    bool switchBegan(eng::ui::Widget* area, eng::Touch* touch);
    void switchEnded(eng::Touch* touch, bool isOn, void (SetPanel::*toggle)());
    void toggle(bool& flag, eng::ui::Widget* knobWidget, eng::ui::Widget* text, bool isMusic);
    void showSwitch(bool on, eng::ui::Widget* knobWidget, eng::ui::Widget* text) const;

    eng::RefPtr<eng::ui::Widget> layout;         // a child while the settings show
    eng::RefPtr<eng::ui::Widget> creditsLayout;  // kept until the credits close or the panel ends
    eng::ui::Widget* txtAudio = nullptr;
    eng::ui::Widget* txtMusic = nullptr;
    eng::ui::Widget* grpAudio = nullptr;
    eng::ui::Widget* grpMusic = nullptr;
    eng::ui::Widget* audioKnob = nullptr;
    eng::ui::Widget* musicKnob = nullptr;
    eng::Vec2 knobOnPos, knobOffPos, swipeStart;
    bool isAudioOn = false, isMusicOn = false;
    ListenerGroup touchListeners;
};

}  // namespace zel
