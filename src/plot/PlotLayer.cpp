/*
 * Keeps the story's screen pieces as children that are made once in init() and then shown, hidden
 * and reset. The talk scene and the transition share the black cover, so each stops the cover's
 * running actions before using it. Taps go from the listener through onTouchBegan() to
 * actionHandler(), which posts the next-section event only between sectionEnd() and
 * sectionStart().
 */
#include "plot/PlotLayer.h"

#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/VisibleRect.h"
#include "battle/BattleScene.h"
#include "engine/core/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"
#include "gui/ShadowLayer.h"
#include "plot/ScrollDailog.h"
#include "plot/TalkDialog.h"
#include "resource/ResourceManager.h"

namespace zel {

bool PlotLayer::init() {
    if (!eng::Layer::init()) return false;
    const eng::Rect vis = VisibleRect::getVisibleRect();
    setContentSize(vis.size);
    talkDialog = TalkDialog::create();
    if (talkDialog) {
        talkDialog->setPosition(VisibleRect::bottom() + eng::Vec2(0.f, 50.f));
        addChild(talkDialog, 0);
    } else {
        ENG_ERROR("story layer: the talk dialog could not be made; dialogue steps are skipped");
    }
    blackCover = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255), vis.size.width, vis.size.height);
    blackCover->setVisible(false);
    addChild(blackCover, 0);
    flashLayer = eng::LayerColor::create(eng::Color4B(255, 0, 0, 0), vis.size.width, vis.size.height);
    flashLayer->setVisible(false);
    addChild(flashLayer, 0);
    FontConfig font = ResourceManager::instance().getFontConfig();
    font.fontSize = 24;
    font.outlineSize = 1;
    talkScene = ScrollDailog::createWithParam(font, 35.f);
    // Unlike the talk dialog, the talk scene is required: later methods use it without a check.
    if (!talkScene) return false;
    talkScene->setVisible(false);
    addChild(talkScene, 0);

    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Swallowing is off; stopPropagation() holds back just the taps that onTouchBegan() claims,
    // and the others travel on.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](eng::Touch*, eng::Event* event) {
        if (!onTouchBegan()) return false;
        if (event) event->stopPropagation();
        return true;
    };
    touchListener = ListenerHandle::addForNode(listener, this);
    return true;
}

bool PlotLayer::resultOverlayUp() {
    const BattleScene* battle = GameContext::battleScene;
    const ShadowLayer* overlay = battle ? battle->overlay : nullptr;
    if (!overlay) return false;
    const int t = overlay->shadowType;
    return t == ShadowLayer::SHADOW_FAILED || t == ShadowLayer::SHADOW_SUCCESS || t == ShadowLayer::SHADOW_TIMEOUT ||
           t == ShadowLayer::SHADOW_ACCOUNT;
}

bool PlotLayer::onTouchBegan() {
    if (!GameContext::isPloting || resultOverlayUp()) return false;
    // A handler of the posted event may remove this layer; the reference keeps it alive until the
    // call returns.
    eng::RefPtr<PlotLayer> hold(this);
    actionHandler();
    return true;
}

void PlotLayer::actionHandler() {
    // A tap in a running section is taken but has no effect. The flag is cleared by
    // sectionStart(), not here.
    if (sectionEnded) event::post(event::SECTION_NEXT);
}

void PlotLayer::sectionStart() {
    sectionEnded = false;
    talkScene->setVisible(false);
    blackCover->setVisible(false);
}

void PlotLayer::showTalkDialog(const std::string& side, const std::string& content, const std::string& name,
                               const std::string& portrait, int portraitScaleX, std::function<void()> onStart) {
    // Without a dialog, onStart is dropped uncalled.
    if (!talkDialog) {
        ENG_ERROR("story layer: no talk dialog; the line \"%s\" is skipped", content.c_str());
        return;
    }
    talkDialog->setVisible(true);
    // A side other than "left", even an empty one, shows on the right.
    talkDialog->show(side == "left" ? TALK_DIALOG_LEFT : TALK_DIALOG_RIGHT, content, name, portrait, portraitScaleX,
                     std::move(onStart));
}

void PlotLayer::hideTalkDialog() {
    if (talkDialog) talkDialog->setVisible(false);
}

void PlotLayer::showTalkScene(const std::string& text, int dx, int dy, float lineDuration,
                              std::function<void()> callback) {
    // A fade left over from hideTalkScene() would end by hiding the cover behind the new text.
    blackCover->stopAllActions();
    blackCover->setOpacity(255);
    blackCover->setVisible(true);
    talkScene->setVisible(true);
    talkScene->setPosition(VisibleRect::center() + eng::Vec2(static_cast<float>(dx), static_cast<float>(dy)));
    talkScene->resetDailog();
    talkScene->setContent(text, TALK_SCENE_BYTES_PER_LINE, lineDuration);
    talkScene->startDailog();
    talkScene->setCallBackFunc(std::move(callback));
}

// The text goes at once and its callback is dropped, while the cover fades over 1.5 seconds. After
// the fade the cover gets its opacity of 255 back while hidden, so it is opaque when next made
// visible.
void PlotLayer::hideTalkScene() {
    talkScene->setVisible(false);
    talkScene->setCallBackFunc(nullptr);
    // The lambda can hold a plain pointer because the action runs on the cover itself.
    eng::LayerColor* cover = blackCover;
    cover->stopAllActions();
    cover->runAction(eng::Sequence::create(eng::FadeTo::create(1.5f, 0), eng::CallFunc::create([cover] {
                                               cover->setOpacity(255);
                                               cover->setVisible(false);
                                           })));
}

// The red rises for 1 second, holds for 0.5 and fades for 1, so 2.5 seconds in all. The black
// cover comes up at 1 second, when the red is opaque, and stays after the flash until
// sectionStart(), hideTalkScene() or destroy() hides it.
void PlotLayer::playTransitionEffect() {
    flashLayer->stopAllActions();
    flashLayer->setOpacity(0);
    flashLayer->setVisible(true);
    eng::LayerColor* cover = blackCover;
    eng::LayerColor* flash = flashLayer;
    flash->runAction(eng::Sequence::create(eng::FadeTo::create(1.f, 255), eng::CallFunc::create([cover] {
                                               // Stops a fade from hideTalkScene() that would
                                               // otherwise hide the cover again.
                                               cover->stopAllActions();
                                               cover->setOpacity(255);
                                               cover->setVisible(true);
                                           }),
                                           eng::DelayTime::create(0.5f), eng::FadeTo::create(1.f, 0)));
}

// Only hides and resets: the nodes stay children, so the layer can show another story afterwards.
// The talk scene's callback is dropped so that it does not outlast the story that set it.
void PlotLayer::destroy() {
    if (talkDialog) talkDialog->setVisible(false);
    blackCover->setVisible(false);
    flashLayer->setVisible(false);
    talkScene->setVisible(false);
    talkScene->resetDailog();
    talkScene->setCallBackFunc(nullptr);
}

}  // namespace zel
