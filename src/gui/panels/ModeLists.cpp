/*
 * Builds what two lobbies show and drives their sliding ranking list. The free functions return
 * new nodes or text, with null or a fallback when data is absent, and replaceContent takes such a
 * null. SlidingList works on two nodes handed over by bind: open adds a dark layer and slides the
 * list in, a touch on that layer calls close, and delayed callbacks finish the job. Two flags,
 * list open and may open, steer both methods.
 */
#include "gui/panels/ModeLists.h"

#include "app/Audio.h"
#include "app/GameContext.h"
#include "app/SoundNames.h"
#include "engine/scene/Actions.h"
#include "engine/scene/EventListener.h"
#include "gui/panels/HeroSpriter.h"
#include "info/CharInfo.h"
#include "resource/ResourceManager.h"

namespace zel::modes {

eng::Label* arenaNumber(long long value) {
    eng::Label* label = eng::Label::createWithCharMap(ARENA_DIGITS, 16, 19, '0');
    // The character map starts at "0", so a minus sign would have no glyph: -5 is shown as 0.
    if (label) label->setString(std::to_string(value < 0 ? 0 : value));
    return label;
}

std::string heroName(int prof, const std::string& fallback) {
    if (prof == 0) return ResourceManager::instance().getLangData(185);
    if (prof == 2) return ResourceManager::instance().getLangData(184);
    return fallback;
}

HeroSpriter* heroPreview() {
    const CharInfo* hero = GameContext::charInfo;
    auto data = hero ? ResourceManager::instance().getSkeletonData(hero->getAvatarName(), -1) : nullptr;
    HeroSpriter* sprite = data ? HeroSpriter::createWithData(data, 1.2f) : nullptr;
    if (!sprite) return nullptr;
    sprite->playAnimation(HeroSpriter::ANIM_IDLE, 0);
    HeroSpriter::updateSwordView();
    return sprite;
}

void replaceContent(eng::Node* group, eng::Node* node) {
    if (!group) return;
    group->removeAllChildren();
    if (node) group->addChild(node);
}

// Must come before open, which returns false until both nodes are set. The pointers are plain and
// the delayed callbacks capture this object, so nodes and object have to stay alive while actions
// run.
void SlidingList::bind(eng::Node* c, eng::ui::Widget* l) {
    center = c;
    list = l;
}

bool SlidingList::open(float dimY) {
    if (!canOpenRankList || !list || !center) return false;
    Audio::playEffect(sound::BTN_CLICK);
    canOpenRankList = false;
    isRankListOpen = true;
    // The list may be opened again while it is still open, once the delay has passed; removing the
    // old layer first keeps two from stacking.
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
    // A list resting at y 500 slides down to 20. One laid out at y 30 is first lifted to 510 and
    // then slid back to 30.
    if (list->getPositionY() >= 480) {
        slide = eng::MoveBy::create(SLIDE, eng::Vec2(0, -480));
    } else {
        const eng::Vec2 p = list->getPosition();
        list->setPosition(p.x, p.y + 480);
        slide = eng::MoveTo::create(SLIDE, p);
    }
    // The list may open again 0.61 s after this call: 0.3 s of slide and 0.31 s of delay.
    list->runAction(eng::Sequence::create(slide, eng::DelayTime::create(REOPEN_DELAY),
                                          eng::CallFunc::create([this] { canOpenRankList = true; })));
    return true;
}

void SlidingList::close(float wait) {
    if (!isRankListOpen || !list) return;
    isRankListOpen = false;
    dimTouch.reset();
    // This also stops the sequence of open that would set canOpenRankList, so the callback below
    // has to set it.
    list->stopAllActions();
    list->runAction(eng::MoveBy::create(SLIDE, eng::Vec2(0, 480)));
    // Runs beside the slide, not after it: a wait below 0.3 s hides the list before it has
    // arrived.
    list->runAction(eng::Sequence::create(eng::DelayTime::create(wait), eng::CallFunc::create([this] {
        if (dimLayer) dimLayer->removeFromParent();
        dimLayer = nullptr;
        list->setVisible(false);
        canOpenRankList = true;
    })));
}

}  // namespace zel::modes
