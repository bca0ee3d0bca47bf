/*
 * Slides a lobby's ranking list in and out over a dark layer. bind must come first, since open and
 * close do nothing without a list. Two flags guard the movement: one says the list is open, the
 * other blocks a new opening until the current slide has finished.
 */
#include "gui/panels/SlidingList.h"

#include "app/Audio.h"
#include "app/SoundNames.h"
#include "engine/scene/Actions.h"
#include "engine/scene/EventListener.h"

namespace zel::modes {

void SlidingList::bind(eng::Node* c, eng::ui::Widget* l) {
    center = c;
    list = l;
}

bool SlidingList::open(float dimY) {
    if (!canOpenRankList || !list || !center) return false;
    Audio::playEffect(sound::BTN_CLICK);
    canOpenRankList = false;
    isRankListOpen = true;
    // Opening is allowed again while the list is still shown, so the layer of the earlier opening
    // may still be here.
    if (dimLayer) dimLayer->removeFromParent();
    dimLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 210));
    dimLayer->setPosition(0, dimY);
    dimLayer->setScale(1.5f);
    center->addChild(dimLayer, 3);
    auto* touch = eng::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    touch->onTouchEnded = [this](eng::Touch*, eng::Event*) { close(); };
    dimTouch = ListenerHandle::addForNode(touch, dimLayer);
    list->setVisible(true);
    Audio::playEffect(sound::OPEN_PANEL_WITH_SLIDE);
    list->stopAllActions();
    eng::FiniteTimeAction* slide = nullptr;
    // A list parked at 480 or higher moves down by 480, so 500 ends at 20. A lower one is taken to
    // be at its resting place: from 100 it jumps to 580 and slides back to 100.
    if (list->getPositionY() >= 480) {
        slide = eng::MoveBy::create(SLIDE, eng::Vec2(0, -480));
    } else {
        const eng::Vec2 p = list->getPosition();
        list->setPosition(p.x, p.y + 480);
        slide = eng::MoveTo::create(SLIDE, p);
    }
    list->runAction(eng::Sequence::create(slide, eng::DelayTime::create(REOPEN_DELAY),
                                          eng::CallFunc::create([this] { canOpenRankList = true; })));
    return true;
}

void SlidingList::close(float wait) {
    if (!isRankListOpen || !list) return;
    isRankListOpen = false;
    dimTouch.reset();
    // This also cancels the callback of open that allows reopening, so the sequence below has to
    // set canOpenRankList itself.
    list->stopAllActions();
    list->runAction(eng::MoveBy::create(SLIDE, eng::Vec2(0, 480)));
    // Runs beside the slide, not after it: a wait shorter than SLIDE hides the list while it still
    // moves.
    list->runAction(eng::Sequence::create(eng::DelayTime::create(wait), eng::CallFunc::create([this] {
        if (dimLayer) dimLayer->removeFromParent();
        dimLayer = nullptr;
        list->setVisible(false);
        canOpenRankList = true;
    })));
}

}  // namespace zel::modes
