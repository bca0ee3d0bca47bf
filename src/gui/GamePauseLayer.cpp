/*
 * Runs the pause menu from its opening check to its removal. Opening adds the layer to the battle
 * scene, and init takes the menu pause. Widget touches go through onTouchTab to switchTab by
 * widget tag, so the layout's tags must match the Tab values. Continue and a confirmed quit both
 * set leaving_, release the pause and then remove the layer.
 */
#include "gui/GamePauseLayer.h"

#include "app/Audio.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gui/PayCheckPanel.h"
#include "gui/ResultLevel.h"
#include "gui/ScreenLabels.h"
#include "gui/WidgetTable.h"
#include "info/GlobalInfo.h"
#include "resource/ResourceManager.h"

namespace zel {
namespace {

constexpr int LANG_ON = 309, LANG_OFF = 310, LANG_QUIT = 290, LANG_QUIT_ENDLESS = 307;

void setText(eng::ui::Widget* w, const std::string& s) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(w)) t->setString(s);
}

}  // namespace

bool GamePauseLayer::canOpen() {
    BattleScene* battle = GameContext::battleScene;
    GameScene* model = GameContext::gameScene;
    // The tag lookup is what refuses a second menu, so open() must add the layer under this same
    // tag.
    return battle && model && model->battlePhase == 1 && battle->isEntered() && !GameContext::isPloting &&
           !battle->hasOverlay() && !battle->getChildByTag(GameContext::PAUSE_LAYER_TAG);
}

GamePauseLayer* GamePauseLayer::open() {
    if (!canOpen()) return nullptr;
    GamePauseLayer* layer = create();
    if (!layer) return nullptr;
    // canOpen has just proved battleScene non-null, so it is used here without another test.
    GameContext::battleScene->addChild(layer, Z_ORDER, GameContext::PAUSE_LAYER_TAG);
    return layer;
}

bool GamePauseLayer::init() {
    if (!eng::Node::init()) return false;
    dimLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 210));
    if (dimLayer) addChild(dimLayer);
    rootWidget = vorc::getLayoutCfg(LAYOUT);
    // Without the layout only the dimming shows; the knobs and texts stay null, which is why
    // showSwitch accepts null widgets.
    if (rootWidget) {
        addChild(rootWidget);
        for (const char* name : {"BtnContinue", "BtnReturn", "BtnEffectMusic", "BtnBackMusic"})
            if (auto* b = screenWidget(rootWidget, LAYOUT, name))
                b->addTouchEventListener([this](eng::Ref* s, int phase) { onTouchTab(s, phase); });
        outlineBlack(screenWidget(rootWidget, LAYOUT, "TxtTitle"));
        effectKnob = screenWidget(rootWidget, LAYOUT, "BtnEffectMusic");
        musicKnob = screenWidget(rootWidget, LAYOUT, "BtnBackMusic");
        effectText = screenWidget(rootWidget, LAYOUT, "TxtEffectMic");
        musicText = screenWidget(rootWidget, LAYOUT, "TxtBackMic");
    }
    // The menu's own pause, without the paused-view snapshot.
    if (BattleScene* battle = GameContext::battleScene) {
        battle->holdPause(BattleScene::PAUSE_MENU, false);
        holding_ = true;
    }
    // The layout places the knobs in their "on" position, and "off" lies 40 units to the right: a
    // knob at x 100 moves to 140. Both switches share the music knob's positions.
    if (musicKnob) knobOnPos = musicKnob->getPosition();
    knobOffPos = knobOnPos + eng::Vec2(KNOB_OFF_SHIFT, 0);
    const GlobalInfo* info = GameContext::globalInfo.get();
    // Without account data both switches start as off. The last argument places the knobs at once,
    // without the slide.
    showSwitch(false, info && info->audioOn, false);
    showSwitch(true, info && info->musicOn, false);
    return true;
}

GamePauseLayer::~GamePauseLayer() = default;

// After continue or quit the pause is already released and this call does nothing; it matters when
// the layer leaves the stage by another route.
void GamePauseLayer::onExit() {
    releaseMenuPause();
    eng::Node::onExit();
}

void GamePauseLayer::onTouchTab(eng::Ref* sender, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    if (auto* w = dynamic_cast<eng::ui::Widget*>(sender)) switchTab(w->getTag());
}

void GamePauseLayer::switchTab(int tag) {
    switch (tag) {
        case TAB_CONTINUE: gameContinue(); break;
        case TAB_MUSIC: backMusicChange(); break;
        case TAB_QUIT: gameOff(); break;
        case TAB_EFFECTS: effectMusicChange(); break;
        default: break;
    }
}

void GamePauseLayer::releaseMenuPause() {
    if (!holding_) return;
    // Cleared before the call, so a repeated release stops at the test above and the battle gets
    // its menu pause back once.
    holding_ = false;
    if (BattleScene* battle = GameContext::battleScene) battle->releasePause(BattleScene::PAUSE_MENU);
}

void GamePauseLayer::gameContinue() {
    if (leaving_) return;
    leaving_ = true;
    // Removal may drop the last other reference to the layer; this one keeps it alive until the
    // function returns.
    eng::RefPtr<GamePauseLayer> keep(this);
    releaseMenuPause();
    removeFromParent();  // last: the layer goes once its work is done
}

// Shows one switch's state. With a sliding knob the texts change on arrival, so they never run
// ahead of the knob.
void GamePauseLayer::showSwitch(bool isMusic, bool on, bool moveKnob) {
    eng::ui::Widget* knob = isMusic ? musicKnob : effectKnob;
    eng::ui::Widget* label = isMusic ? musicText : effectText;
    // Captures by value, because with a sliding knob it runs after showSwitch has returned.
    auto show = [knob, label, on] {
        if (auto* b = dynamic_cast<eng::ui::Button*>(knob)) b->setTitleText(on ? "ON" : "OFF");
        setText(label, ResourceManager::instance().getLangData(on ? LANG_ON : LANG_OFF));
    };
    if (!knob) {
        show();
        return;
    }
    const eng::Vec2 to = on ? knobOnPos : knobOffPos;
    // Also cancels the text change still waiting at the end of an earlier slide, so after quick
    // taps only the newest state is shown.
    knob->stopAllActions();
    if (!moveKnob) {
        knob->setPosition(to);
        show();
        return;
    }
    knob->runAction(eng::Sequence::create(eng::MoveTo::create(KNOB_MOVE_TIME, to), eng::CallFunc::create(show)));
}

// The current state is read from the account. Without one it counts as off, so a tap sets the
// volume to 1 and stores nothing.
void GamePauseLayer::toggle(bool isMusic) {
    GlobalInfo* info = GameContext::globalInfo.get();
    const bool wasOn = info && (isMusic ? info->musicOn : info->audioOn);
    const bool on = !wasOn;
    if (isMusic)
        Audio::setBackgroundMusicVolume(on ? 1.f : 0.f);
    else
        Audio::setEffectsVolume(on ? 1.f : 0.f);
    if (info) info->setSound(on, isMusic);
    showSwitch(isMusic, on, true);
}

// Borrows the purchase dialog for the quit question: the widgets that belong to a price are hidden
// and the text is replaced. An open question or a layer already leaving blocks another.
void GamePauseLayer::makeSure() {
    if (confirmDialog || leaving_) return;
    confirmDialog = PayCheckPanel::create();
    if (!confirmDialog) return;
    addChild(confirmDialog);
    eng::ui::Widget* root = confirmDialog->getRoot();
    const char* file = PayCheckPanel::LAYOUT;
    for (const char* name : {"TxtDiamon", "ImgDiamon", "TxtDes1"})
        if (auto* w = screenWidget(root, file, name)) w->setVisible(false);
    const bool endless = currentLevelId() == ENDLESS_LEVEL;
    if (endless) confirmDialog->scaleBack(1.1f);
    if (auto* des = screenWidgetAs<eng::ui::Text>(root, file, "Txt_Des")) {
        des->setString(ResourceManager::instance().getLangData(endless ? LANG_QUIT_ENDLESS : LANG_QUIT));
        outlineBlack(des);
        // The shift is relative to the layout's position; it adds up only once, as each question
        // builds a new dialog.
        des->setPositionX(des->getPositionX() + 80.f);
    }
    confirmDialog->setConfirmHandler([this](eng::Ref* s, int phase) { onTouchSureBtn(s, phase); });
    confirmDialog->setCancelHandler([this](eng::Ref* s, int phase) { onTouchCancelBtn(s, phase); });
}

// Leaves the battle for the menu. Slow motion and the pause are undone while the battle is still
// the current one, before the scene switch.
void GamePauseLayer::onTouchSureBtn(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || leaving_) return;
    leaving_ = true;
    eng::RefPtr<GamePauseLayer> keep(this);
    confirmDialog = nullptr;  // it removes itself after this handler
    if (GameContext::gameScene) GameContext::gameScene->resetSlowMotion();
    releaseMenuPause();
    GameContext::switchToMenuScene(-1);
    removeFromParent();  // last
}

void GamePauseLayer::onTouchCancelBtn(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    // Clearing the pointer lets makeSure ask again; the pause stays held, since the menu itself is
    // still open.
    confirmDialog = nullptr;  // it removes itself after this handler
}

}  // namespace zel
