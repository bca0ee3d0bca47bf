#pragma once
// The battle scene's story layer: the talk dialog, a black cover, a red transition flash and a
// full-screen typewriter text (the talk scene). While a story plays it takes every tap (none
// while a result overlay is up) and turns the tap after an ended section into "SECTION_NEXT".
#include <functional>
#include <string>

#include "app/ListenerHandle.h"
#include "engine/scene/Layer.h"

namespace zel {

class ScrollDailog;
class TalkDialog;

class PlotLayer : public eng::Layer {
public:
    static constexpr int TALK_SCENE_BYTES_PER_LINE = 54;
    // The sprite sheet of the story screens, loaded at launch.
    static constexpr const char* PACKAGE = "Plot0";

    static PlotLayer* create() { return eng::createWith<PlotLayer>(); }
    bool init() override;

    void showTalkDialog(const std::string& side, const std::string& content, const std::string& name,
                        const std::string& portrait, int portraitScaleX, std::function<void()> onStart);
    void hideTalkDialog();
    void showTalkScene(const std::string& text, int dx, int dy, float lineDuration, std::function<void()> callback);
    void hideTalkScene();
    void playTransitionEffect();
    void sectionStart();
    void sectionEnd() { sectionEnded = true; }
    void actionHandler();
    void destroy();

    // The touch-began handler: true when the tap is the story's.
    bool onTouchBegan();
    // A result overlay (fallen, won, time out, endless settlement) takes the taps.
    static bool resultOverlayUp();

    bool isSectionEnded() const { return sectionEnded; }
    TalkDialog* getTalkDialog() const { return talkDialog; }
    ScrollDailog* getTalkScene() const { return talkScene; }
    eng::LayerColor* getBlackCover() const { return blackCover; }
    eng::LayerColor* getFlashLayer() const { return flashLayer; }

private:
    TalkDialog* talkDialog = nullptr;  // children; the dialog is null when its init failed
    bool sectionEnded = false;
    eng::LayerColor* blackCover = nullptr;
    eng::LayerColor* flashLayer = nullptr;
    ScrollDailog* talkScene = nullptr;
    ListenerHandle touchListener;
};

}  // namespace zel
