/*
 * Runs the settings pop-up and the credits that replace it. init loads both layouts but shows only
 * the settings, then reads the stored switch states and draws the knobs from them. A swipe goes
 * through switchBegan and switchEnded to toggle, which moves the knob, sets the volume and stores
 * the choice. The about button slides the settings out and puts the credits in their place;
 * closing the credits ends the whole panel and does not return to the settings. Delayed steps run
 * as actions on the panel, since the layouts are swapped in between.
 */
#include "gui/panels/SetPanel.h"

#include "gui/TouchShield.h"
#include "app/Audio.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/PlatformInterface.h"
#include "app/SoundNames.h"
#include "app/VisibleRect.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "gui/WidgetTable.h"
#include "gui/WidgetTouch.h"
#include "info/GlobalInfo.h"
#include "resource/ResourceManager.h"

namespace zel {

namespace {

// Accepts a null root, so a lookup inside a group that was itself not found gives null instead of
// failing.
eng::ui::Widget* in(eng::Node* root, const char* file, const char* name) {
    return root ? screenWidget(root, file, name) : nullptr;
}

void outline(eng::ui::Widget* w) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(w)) t->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
}

}  // namespace

SetPanel::~SetPanel() = default;

bool SetPanel::init() {
    if (!eng::Node::init()) return false;
    touchListeners.add(addTouchShield(this));
    // Loaded now but not added to the tree; the RefPtr alone keeps it alive until aboutEnter adds
    // it.
    creditsLayout = vorc::getLayoutCfg(CREDITS_LAYOUT);
    layout = vorc::getLayoutCfg(LAYOUT);
    if (!layout) return true;
    addChild(layout.get());
    // Shifts the layout so that its x = 400 falls on the middle of the visible area: a width of
    // 960 gives 480 - 400 = 80.
    if (VisibleRect::s_isWide) layout->setPositionX(VisibleRect::getVisibleRect().size.width * 0.5f - 400);
    outline(in(layout.get(), LAYOUT, "TxtTitle"));
    grpAudio = in(layout.get(), LAYOUT, "GrpAudio");
    grpMusic = in(layout.get(), LAYOUT, "GrpMusic");
    // Both knobs have the same name in the layout, so each is looked up inside its own group.
    audioKnob = in(grpAudio, LAYOUT, "BtnOn");
    musicKnob = in(grpMusic, LAYOUT, "BtnOn");
    if (audioKnob) {
        audioKnob->addTouchEventListener([this](eng::Ref* s, int phase) { audioSwitchHandler(s, phase); });
        // The layout must place the knob in its "on" position; "off" is 40 to the right. The music
        // knob uses these same two positions, so both knobs need the same place within their
        // groups.
        knobOnPos = audioKnob->getPosition();
        knobOffPos = knobOnPos + eng::Vec2(KNOB_TRAVEL, 0);
    }
    if (musicKnob) musicKnob->addTouchEventListener([this](eng::Ref* s, int phase) { musicSwitchHandler(s, phase); });
    // Ties one touch listener to a switch area. The member pointers choose the audio or music
    // pair, and the result of the began handler decides whether the touch is claimed. A missing
    // area gets no listener.
    auto listenOn = [this](eng::ui::Widget* area, bool (SetPanel::*began)(eng::Touch*, eng::Event*),
                           void (SetPanel::*ended)(eng::Touch*, eng::Event*)) {
        if (!area) return;
        auto* touch = eng::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this, began](eng::Touch* t, eng::Event* e) { return (this->*began)(t, e); };
        touch->onTouchEnded = [this, ended](eng::Touch* t, eng::Event* e) { (this->*ended)(t, e); };
        touchListeners.add(ListenerHandle::addForNode(touch, area));
    };
    listenOn(grpAudio, &SetPanel::audioOnTouchBegan, &SetPanel::audioOnTouchEnded);
    listenOn(grpMusic, &SetPanel::musicOnTouchBegan, &SetPanel::musicOnTouchEnded);
    // Must come before the showSwitch calls below, which draw these flags. Without an account
    // record both stay off.
    if (const GlobalInfo* info = GameContext::globalInfo.get()) {
        isAudioOn = info->audioOn;
        isMusicOn = info->musicOn;
    }
    txtAudio = in(layout.get(), LAYOUT, "TxtAudio");
    txtMusic = in(layout.get(), LAYOUT, "TxtMusic");
    auto bind = [this](const char* name, void (SetPanel::*handler)(eng::Ref*, int)) {
        bindTouch(in(layout.get(), LAYOUT, name), this, handler);
    };
    bind("BtnAbout", &SetPanel::aboutHandler);
    bind("BtnExit", &SetPanel::exitHandler);
    bind("BtnClose", &SetPanel::closeHandler);
    showSwitch(isAudioOn, audioKnob, txtAudio);
    showSwitch(isMusicOn, musicKnob, txtMusic);
    enterAnimation();
    return true;
}

// Puts a switch into its state at once, without a slide. init uses it for the first drawing, and
// toggle calls it when the knob arrives, so the texts change after the movement.
void SetPanel::showSwitch(bool on, eng::ui::Widget* knobWidget, eng::ui::Widget* text) const {
    if (auto* t = dynamic_cast<eng::ui::Text*>(text)) t->setString(ResourceManager::instance().getLangData(on ? 309 : 310));
    if (knobWidget) knobWidget->setPosition(on ? knobOnPos : knobOffPos);
    if (auto* b = dynamic_cast<eng::ui::Button*>(knobWidget)) b->setTitleText(on ? "ON" : "OFF");
}

void SetPanel::enterAnimation() {
    eng::ui::Widget* center = in(layout.get(), LAYOUT, "GrpCenter");
    if (!center) return;
    // The layout's own position is the resting place: it is read first, then the group is raised
    // and slides back. A rest at y = 240 starts from 640.
    const eng::Vec2 p = center->getPosition();
    center->setPosition(p.x, p.y + RAISE);
    center->runAction(eng::EaseBackOut::create(eng::MoveTo::create(SLIDE, p)));
}

void SetPanel::exitAnimation() {
    eng::ui::Widget* center = in(layout.get(), LAYOUT, "GrpCenter");
    // With nothing to slide, the panel goes at once; otherwise it is removed when the slide ends.
    if (!center) {
        removeFromParent();
        return;
    }
    center->runAction(eng::Sequence::create(eng::EaseBackIn::create(eng::MoveBy::create(SLIDE, eng::Vec2(0, RAISE))),
                                            eng::CallFunc::create([this] { removeFromParent(); })));
}

bool SetPanel::switchBegan(eng::ui::Widget* area, eng::Touch* touch) {
    if (!area || !touch) return false;
    // The hit test uses the area's own coordinates, but swipeStart keeps the touch's location,
    // because switchEnded compares it with another touch location.
    const eng::Vec2 local = area->convertToNodeSpace(touch->getLocation());
    const eng::Size s = area->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > s.width || local.y > s.height) return false;
    swipeStart = touch->getLocation();
    return true;
}

void SetPanel::switchEnded(eng::Touch* touch, bool isOn, void (SetPanel::*toggleIt)()) {
    if (!touch) return;
    const float dx = touch->getLocation().x - swipeStart.x;
    // "On" lies to the left, so a swipe counts only when it goes towards the other side. From x =
    // 300 to 330 while on, dx is 30 and the switch turns off; the same swipe while off does
    // nothing, nor does a tap with dx = 0.
    if ((dx > 0 && isOn) || (dx < 0 && !isOn)) (this->*toggleIt)();
}

bool SetPanel::audioOnTouchBegan(eng::Touch* t, eng::Event*) { return switchBegan(grpAudio, t); }
void SetPanel::audioOnTouchEnded(eng::Touch* t, eng::Event*) { switchEnded(t, isAudioOn, &SetPanel::audioSwitch); }
bool SetPanel::musicOnTouchBegan(eng::Touch* t, eng::Event*) { return switchBegan(grpMusic, t); }
void SetPanel::musicOnTouchEnded(eng::Touch* t, eng::Event*) { switchEnded(t, isMusicOn, &SetPanel::musicSwitch); }

// flag refers to isAudioOn or isMusicOn, so flipping it changes the panel's state before the knob
// has moved. The click is played before the volume changes.
void SetPanel::toggle(bool& flag, eng::ui::Widget* knobWidget, eng::ui::Widget* text, bool isMusic) {
    Audio::playEffect(sound::BTN_CLICK);
    flag = !flag;
    const bool on = flag;
    if (knobWidget) {
        // Drops a slide still under way together with its callback, which would otherwise show the
        // older state after a quick second swipe.
        knobWidget->stopAllActions();
        knobWidget->runAction(eng::Sequence::create(eng::MoveTo::create(KNOB_MOVE, on ? knobOnPos : knobOffPos),
                                                    eng::CallFunc::create([this, on, knobWidget, text] {
                                                        showSwitch(on, knobWidget, text);
                                                    })));
    }
    if (isMusic)
        Audio::setBackgroundMusicVolume(on ? 1.0f : 0.0f);
    else
        Audio::setEffectsVolume(on ? 1.0f : 0.0f);
    if (GlobalInfo* info = GameContext::globalInfo.get()) info->setSound(on, isMusic);
}

void SetPanel::audioSwitch() { toggle(isAudioOn, audioKnob, txtAudio, false); }
void SetPanel::musicSwitch() { toggle(isMusicOn, musicKnob, txtMusic, true); }

void SetPanel::exitHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    PlatformInterface::quitRequest();
}

void SetPanel::closeHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLOSE);
    exitAnimation();
}

void SetPanel::aboutHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    aboutEnter();
    // The credits can be prepared here although they join the tree only after the slide, because
    // the layout already exists.
    outline(in(creditsLayout.get(), CREDITS_LAYOUT, "TxtTitle"));
    if (eng::ui::Widget* close = in(creditsLayout.get(), CREDITS_LAYOUT, "BtnClose"))
        close->addTouchEventListener([this](eng::Ref* s, int p) { aboutPanelExit(s, p); });
}

void SetPanel::aboutEnter() {
    if (eng::ui::Widget* center = in(layout.get(), LAYOUT, "GrpCenter"))
        center->runAction(eng::EaseBackIn::create(eng::MoveBy::create(SLIDE, eng::Vec2(0, RAISE))));
    // The swap waits as long as the slide lasts. It runs on the panel, so it happens even when the
    // settings have no centre group and it is not lost when their layout is removed.
    runAction(eng::Sequence::create(eng::DelayTime::create(SLIDE), eng::CallFunc::create([this] {
        if (layout) layout->removeFromParent();
        // A second press during the slide finds the credits already shown: added once.
        if (!creditsLayout || creditsLayout->getParent()) return;
        addChild(creditsLayout.get());
        if (eng::ui::Widget* center = in(creditsLayout.get(), CREDITS_LAYOUT, "GrpCenter"))
            center->setPositionY(center->getPositionY() + RAISE);
        auto* list = dynamic_cast<eng::ui::ScrollView*>(in(creditsLayout.get(), CREDITS_LAYOUT, "RGrpList"));
        if (!list) return;
        list->scrollToBottom(CREDITS_ROLL, true);
        // The player cannot drag the list while it rolls; touch comes back after the same 8
        // seconds.
        list->setTouchEnabled(false);
        // The credits may close before the timer fires, so the callback holds its own reference to
        // the list.
        eng::RefPtr<eng::ui::ScrollView> keep(list);
        runAction(eng::Sequence::create(eng::DelayTime::create(CREDITS_ROLL),
                                        eng::CallFunc::create([keep] { keep->setTouchEnabled(true); })));
    })));
}

void SetPanel::aboutPanelExit(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLOSE);
    aboutExit();
}

void SetPanel::aboutExit() {
    eng::ui::Widget* center = in(creditsLayout.get(), CREDITS_LAYOUT, "GrpCenter");
    auto finish = eng::CallFunc::create([this] {
        // Removing the panel may release its last reference while this callback is still running
        // on it.
        eng::RefPtr<SetPanel> keep(this);
        if (creditsLayout) creditsLayout->removeFromParent();
        creditsLayout = nullptr;
        removeFromParent();
    });
    if (center) center->runAction(eng::EaseBackIn::create(eng::MoveBy::create(SLIDE, eng::Vec2(0, RAISE))));
    // Without a centre group there is no slide to wait for, so the delay is 0.
    runAction(eng::Sequence::create(eng::DelayTime::create(center ? SLIDE : 0.f), finish));
}

}  // namespace zel
