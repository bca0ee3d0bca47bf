#pragma once
// The in-battle pause menu: continue, quit with a confirmation, and the music and effect
// switches. It opens only over a running battle without an overlay, holds the battle's menu
// pause while it is up and releases only that pause.
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace zel {

class PayCheckPanel;

class GamePauseLayer : public eng::Node {
public:
    static constexpr const char* LAYOUT = "GamePausePanel.ExportJson";
    // Above the world, the HUD, the controls and the battle's overlays; below the loading view.
    static constexpr int Z_ORDER = 2500;
    static constexpr float KNOB_MOVE_TIME = 0.2f;
    static constexpr float KNOB_OFF_SHIFT = 40.f;
    enum Tab { TAB_CONTINUE = 10, TAB_MUSIC = 11, TAB_QUIT = 12, TAB_EFFECTS = 13 };

    // Whether the pause menu may open now: a battle in its running phase, entered, with no
    // overlay, no story and no pause menu up.
    static bool canOpen();
    // Opens the pause menu on the battle scene (tag 30010) when it may; null otherwise.
    static GamePauseLayer* open();

    static GamePauseLayer* create() { return eng::createWith<GamePauseLayer>(); }
    bool init() override;
    ~GamePauseLayer() override;

    void switchTab(int tag);
    void onTouchTab(eng::Ref* sender, int phase);
    void gameContinue();
    void gameOff() { makeSure(); }
    void backMusicChange() { toggle(true); }
    void effectMusicChange() { toggle(false); }
    void makeSure();
    void onTouchSureBtn(eng::Ref* sender, int phase);
    void onTouchCancelBtn(eng::Ref* sender, int phase);

    // A menu removed without its own close (its scene leaving) lets go of its pause.
    void onExit() override;

    bool isHoldingPause() const { return holding_; }
    PayCheckPanel* getConfirmDialog() const { return confirmDialog; }
    eng::ui::Widget* getRoot() const { return rootWidget; }

private:
    void showSwitch(bool isMusic, bool on, bool moveKnob);
    void toggle(bool isMusic);
    void releaseMenuPause();

    eng::ui::Widget* rootWidget = nullptr;  // child
    eng::Node* dimLayer = nullptr;          // child
    PayCheckPanel* confirmDialog = nullptr;  // child while the question is shown
    eng::ui::Widget* effectKnob = nullptr;
    eng::ui::Widget* musicKnob = nullptr;
    eng::ui::Widget* effectText = nullptr;
    eng::ui::Widget* musicText = nullptr;
    eng::Vec2 knobOnPos, knobOffPos;
    bool holding_ = false;
    bool leaving_ = false;  // continue or quit taken
};

}  // namespace zel
