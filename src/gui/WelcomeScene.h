#pragma once
// The title scene and its layer: the "gameLogin" logo flies in over particles, the start
// button fades in, and a tap on it fades to black and leads into the tutorial level or to the
// menu. WELCOME_SELECT is a mode that shows nothing and reacts to nothing.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace eng::skel { class SkeletonAnimation; }
namespace eng::ui { class LayoutAnimation; }

namespace zel {

class WelcomeLayer : public eng::Layer {
public:
    enum WELCOME_TYPE { WELCOME_TITLE = 0, WELCOME_SELECT = 1 };
    static constexpr const char* LAYOUT = "WelcomeLayer.ExportJson";
    static constexpr int START_BUTTON_TAG = 6;
    static constexpr float START_FADE = 0.7f;
    static constexpr int CHAPTER_BEFORE_MENU = 6;

    static WelcomeLayer* create(int type);
    bool init(int type);
    ~WelcomeLayer() override;

    void switchLayer(int type);
    void startWelcome();
    void startSelect() {}
    void initSelectAction() {}
    void selectHandler(eng::Ref*, int) {}
    void selected() {}
    void initWelcomeAction();
    void resetUIAction();
    void startHandler(eng::Ref* sender, int phase);
    void startLoadingGame();
    void gotoGuideScene();

    int welcomeType = WELCOME_TITLE;
    bool isStarting() const { return starting_; }
    eng::ui::Widget* getRoot() const { return root_; }

private:
    void showStart();  // the timeline's start button fading in

    eng::ui::Widget* root_ = nullptr;                         // child
    eng::RefPtr<eng::ui::LayoutAnimation> action_;
    eng::skel::SkeletonAnimation* logo_ = nullptr;            // child
    eng::Node* particles_ = nullptr;                          // child
    eng::LayerColor* fade_ = nullptr;                         // child
    bool starting_ = false;                                   // the start was tapped
};

class WelcomeScene : public eng::Scene {
public:
    static constexpr const char* NAME = "WelcomeScene";
    static constexpr int LAYER_TAG = 100;
    using WELCOME_TYPE = WelcomeLayer::WELCOME_TYPE;
    static constexpr int WELCOME_TITLE = WelcomeLayer::WELCOME_TITLE;
    static constexpr int WELCOME_SELECT = WelcomeLayer::WELCOME_SELECT;

    static WelcomeScene* create(int type) { return eng::createWith<WelcomeScene>(type); }
    bool init(int type);
    void switchLayer(int type);

    WelcomeLayer* getLayer() const { return layer_; }
    int welcomeType() const { return layer_ ? layer_->welcomeType : WELCOME_TITLE; }

private:
    WelcomeLayer* layer_ = nullptr;  // child
};

}  // namespace zel
