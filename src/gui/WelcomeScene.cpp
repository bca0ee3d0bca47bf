/*
 * Runs the title screen as one timed sequence and, after a tap, moves on to the menu or the
 * tutorial. The scene holds the layer and starts the music; startWelcome rebuilds the layer's
 * children and starts the timeline. A tap passes through startHandler and startLoadingGame, which
 * picks the destination once the fade is over. The layer keeps plain pointers to its children, so
 * they have to be cleared when the nodes are removed.
 */
#include "gui/WelcomeScene.h"

#include "app/Audio.h"
#include "app/SoundNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/VisibleRect.h"
#include "engine/core/Log.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LayoutAnimation.h"
#include "gui/WidgetTable.h"
#include "plot/PlotManager.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"
#include "resource/CodeAssets.h"

namespace zel {

namespace {
// The delays add up: the button starts to fade in at 2.5 s, the cover goes at 5 s, and the logo
// changes to its loop at 6.67 s.
constexpr float SHOW_DELAY = 2.5f;
constexpr float BUTTON_FADE = 2.5f;
constexpr float COVER_DELAY = 2.5f;
constexpr float LOOP_DELAY = 1.67f;
}  // namespace

// ---- scene ----

bool WelcomeScene::init(int type) {
    if (!eng::Scene::init()) return false;
    setName(NAME);
    layer_ = WelcomeLayer::create(type);
    if (layer_) {
        layer_->setPosition(VisibleRect::getLayerOrigin());
        addChild(layer_, 0, LAYER_TAG);
    }
    Audio::playBackgroundMusic(sound::MUSIC_TITLE_LOOP, true);
    return true;
}

void WelcomeScene::switchLayer(int type) {
    if (layer_) layer_->switchLayer(type);
}

// ---- layer ----

bool WelcomeLayer::init(int type) {
    if (!eng::Layer::init()) return false;
    welcomeType = type;
    if (type == WELCOME_TITLE) startWelcome();
    else startSelect();
    return true;
}

WelcomeLayer* WelcomeLayer::create(int type) { return eng::createWith<WelcomeLayer>(type); }

WelcomeLayer::~WelcomeLayer() { resetUIAction(); }

void WelcomeLayer::switchLayer(int type) {
    // Asking for the type already shown only restarts the button animation; the layout, the logo
    // and a running fade stay as they are.
    if (type == welcomeType) {
        if (type == WELCOME_TITLE) initWelcomeAction();
        else initSelectAction();
        return;
    }
    welcomeType = type;
    if (type == WELCOME_TITLE) startWelcome();
    else startSelect();
}

void WelcomeLayer::startWelcome() {
    // The layout animation is stopped while its widgets still hang in the tree, before root_ is
    // dropped below.
    resetUIAction();
    stopAllActions();  // a timeline of an earlier title must not reach the new layout
    starting_ = false;
    // Takes the pointer by reference, so the member itself becomes null and a node that fails to
    // load later leaves no stale pointer behind.
    auto drop = [](auto*& node) {
        if (node) node->removeFromParent();
        node = nullptr;
    };
    drop(root_);
    drop(logo_);
    drop(particles_);
    drop(fade_);

    const eng::Size design = eng::Director::instance().getDesignResolutionSize();
    root_ = vorc::getLayoutCfg(LAYOUT);
    eng::ui::Widget* start = root_ ? screenWidgetByTag(root_, LAYOUT, START_BUTTON_TAG) : nullptr;
    eng::ui::Widget* startBack = root_ ? screenWidget(root_, LAYOUT, "ImgStartBack") : nullptr;
    // The result is unused: the lookup writes the error line if the group is missing, whereas
    // showStart only tests for null.
    if (root_) screenWidget(root_, LAYOUT, "GrpCenter");  // shown by the timeline
    // Both start invisible so that the fade to 255 in showStart has something to raise.
    if (start) start->setOpacity(0);
    if (startBack) startBack->setOpacity(0);

    logo_ = ResourceManager::instance().makeSkeletonAnimation(asset::SKEL_TITLE_LOGO);
    if (logo_) {
        logo_->setAnimation(0, "flyin", false);
        logo_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        logo_->setPosition(eng::Vec2(design.width * 0.5f, design.height * 0.5f));
        addChild(logo_, 1);
    } else {
        ENG_ERROR("skeleton \"gameLogin\" missing: the title shows no logo");
    }
    if (root_) {
        addChild(root_, 1);
        root_->setContentSize(VisibleRect::getVisibleRect().size);
    }
    particles_ = eng::ParticleSystem::create("WelcomeLayerParticle.plist");
    if (particles_) {
        particles_->setPosition(eng::Vec2(640, 60));
        addChild(particles_, 1);
    }

    // The callbacks look at root_ and logo_ again when they run, since either may have failed to
    // load.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(SHOW_DELAY), eng::CallFunc::create([this] { showStart(); }),
        eng::DelayTime::create(COVER_DELAY), eng::CallFunc::create([this] {
            if (auto* cover = root_ ? screenWidget(root_, LAYOUT, "GrpCover") : nullptr) cover->removeFromParent();
        }),
        eng::DelayTime::create(LOOP_DELAY), eng::CallFunc::create([this] {
            if (logo_) logo_->setAnimation(0, "loopplay", true);
        })));

    initWelcomeAction();
    if (start) start->addTouchEventListener([this](eng::Ref* s, int phase) { startHandler(s, phase); });
}

// The fade takes 2.5 s from the 2.5 s mark, so the button is fully visible at 5 s, just as the
// cover is removed.
void WelcomeLayer::showStart() {
    if (!root_) return;
    if (auto* center = eng::ui::findWidget(root_, "GrpCenter")) center->setVisible(true);
    for (eng::Node* n : {static_cast<eng::Node*>(eng::ui::findWidgetByTag(root_, START_BUTTON_TAG)),
                         static_cast<eng::Node*>(eng::ui::findWidget(root_, "ImgStartBack"))})
        if (n) n->runAction(eng::FadeTo::create(BUTTON_FADE, 255));
}

// Stops the previous run first, so action_ never loses track of an animation still playing.
void WelcomeLayer::initWelcomeAction() {
    resetUIAction();
    if (!root_) return;
    action_ = root_->playLayoutAnimation("RotBtnBack");
    if (!action_) ENG_ERROR("%s: animation RotBtnBack missing", LAYOUT);
}

void WelcomeLayer::resetUIAction() {
    if (!action_) return;
    action_->stop();
    action_.reset();
}

void WelcomeLayer::startHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    // The first tap starts the game; later taps during the fade would start it again.
    if (starting_ || welcomeType != WELCOME_TITLE) return;
    // Stays set until startWelcome builds the title anew.
    starting_ = true;
    Audio::playEffect(sound::BTN_ENTER_GAME);
    resetUIAction();
    GameContext::initSelectedChar(0);
    startLoadingGame();
}

void WelcomeLayer::startLoadingGame() {
    if (fade_) fade_->removeFromParent();
    fade_ = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    fade_->setScale(1.5f);
    // Above the logo, layout and particles, which are all at 1.
    addChild(fade_, 2);
    fade_->runAction(eng::FadeTo::create(START_FADE, 255));
    // The wait runs on this layer and lasts as long as the fade on the fade layer, so the scene
    // changes when the screen has just gone black.
    runAction(eng::Sequence::create(eng::DelayTime::create(START_FADE), eng::CallFunc::create([this] {
        eng::RefPtr<WelcomeLayer> keep(this);  // leaving the title may release it
        if (PlotManager::instance().isPloted(CHAPTER_BEFORE_MENU) || option::hasGuide == 0) GameContext::switchToMenuScene(-1);
        else gotoGuideScene();
    })));
}

void WelcomeLayer::gotoGuideScene() {
    // A story still flagged as playing would keep the tutorial from starting and leave the
    // title black: the player goes to the menu instead.
    if (GameContext::isPloting) {
        GameContext::switchToMenuScene(-1);
        return;
    }
    // A tutorial the tables cannot build would leave the title black under its fade: the
    // player goes to the menu instead.
    if (!GameContext::canEnterLevel(GameContext::TUTORIAL_LEVEL)) {
        ENG_ERROR("level %d: the tutorial cannot be entered; the menu opens instead", GameContext::TUTORIAL_LEVEL);
        GameContext::switchToMenuScene(-1);
        return;
    }
    GameContext::switchToBattleScene(GameContext::TUTORIAL_LEVEL, false);
}

}  // namespace zel
