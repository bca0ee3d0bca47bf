/*
 * Connects the buttons of a test layout to a proxy the panel holds, where each handler with a body
 * acts only on the end of a touch, after a click sound.
 */
#include "gui/panels/KTPanel.h"

#include "gui/TouchShield.h"
#include "app/Audio.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "gui/WidgetTable.h"
#include "gui/WidgetTouch.h"

namespace zel {

namespace {
// The proxy's operations take the board's text only: the score and the range stay here.
bool clicked(int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return false;
    Audio::playEffect(sound::BTN_CLICK);
    return true;
}
}  // namespace

KTPanel::~KTPanel() = default;

bool KTPanel::init() {
    if (!eng::Node::init()) return false;
    shield_ = addTouchShield(this);
    proxy = KT::KTProxy::create();
    // The handlers use the proxy without a null check, so the panel must not come up without one;
    // setProxy() keeps that rule by ignoring null.
    if (!proxy || !proxy->init()) return false;
    eng::ui::Widget* layout = vorc::getLayoutCfg(LAYOUT);
    // A missing layout is not a failure: the panel then exists with its touch shield and proxy but
    // no buttons.
    if (!layout) return true;
    addChild(layout, 1);
    auto bind = [this, layout](const char* name, void (KTPanel::*handler)(eng::Ref*, int)) {
        bindTouch(screenWidget(layout, LAYOUT, name), this, handler);
    };
    bind("BtnUpLoad", &KTPanel::uploadScoreHandler);
    bind("BtnGetRank0", &KTPanel::getRankHandler);
    // Both rank buttons share one handler and so request the same board.
    bind("BtnGetRank1", &KTPanel::getRankHandler);
    bind("BtnAutoLogin", &KTPanel::autoLoginHandler);
    bind("BtnLogin", &KTPanel::handLoginHandler);
    bind("BtnIsLogin", &KTPanel::isLoginHandler);
    bind("BtnGetInfo", &KTPanel::getInfoHandler);
    return true;
}

void KTPanel::uploadScoreHandler(eng::Ref*, int phase) {
    if (clicked(phase)) proxy->reportScore(BOARD);
}

void KTPanel::getRankHandler(eng::Ref*, int phase) {
    if (clicked(phase)) proxy->getGlobalLeaderboard(BOARD);
}

void KTPanel::handLoginHandler(eng::Ref*, int phase) {
    if (clicked(phase)) proxy->showLoginView();
}

void KTPanel::isLoginHandler(eng::Ref*, int phase) {
    if (clicked(phase)) (void)proxy->isLogin();  // the answer is not shown
}

// Only the click sound results; the proxy is not called.
void KTPanel::getInfoHandler(eng::Ref*, int phase) { clicked(phase); }

}  // namespace zel
