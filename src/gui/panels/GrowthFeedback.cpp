/*
 * Gives the growth panels their shared answers to the player: language texts, toasts, the pay
 * dialog, the success burst and the slide-in. The functions keep no state; what they create is
 * handed to the scene graph, where timed actions move or remove it.
 */
#include "gui/panels/GrowthFeedback.h"

#include "app/ActionCaster.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"

namespace zel::growth {

std::string lang(int id) { return ResourceManager::instance().getLangData(id); }

void toast(const std::string& text) {
    ActionCaster::instance().castPrompt(text, eng::Director::instance().getRunningScene(), false);
}

PayCheckPanel* openPayDialog(eng::RefPtr<PayCheckPanel>& slot, eng::Node* parent, int price, int desText,
                             PayCheckPanel::Callback confirm, PayCheckPanel::Callback cancel) {
    constexpr int LANG_PAY_TITLE = 274;
    if (!PayCheckPanel::open(slot, std::move(confirm), std::move(cancel)) || !parent) return nullptr;
    // Runs after open has succeeded, since slot then holds the dialog to fill.
    slot->show(lang(LANG_PAY_TITLE), price, lang(desText), {10, 10, 10, 10});
    parent->addChild(slot.get(), 100);
    return slot.get();
}

void playSuccessEffect(eng::Node* parent) {
    if (!parent) return;
    eng::skel::SkeletonAnimation* burst = ResourceManager::instance().makeSkeletonAnimation(asset::SKEL_GROWTH_BURST);
    auto* holder = eng::Sprite::create();
    if (!holder) return;
    holder->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size visible = eng::Director::instance().getVisibleSize();
    holder->setPosition(eng::Vec2(visible.width * 0.5f, visible.height * 0.5f));
    // A missing skeleton leaves the holder empty, and it is still added and removed on time.
    if (burst) {
        burst->setAnchorPoint(eng::Vec2(0, 0));
        burst->setScale(0.5f);
        burst->setAnimation(0, "up", false);
        holder->addChild(burst);
    }
    parent->addChild(holder, Z_EFFECT);
    // The timer runs on the holder, so removing it takes the burst along.
    holder->runAction(eng::Sequence::create(eng::DelayTime::create(SUCCESS_TIME), eng::RemoveSelf::create()));
}

void slideDownFrom(eng::Node* node, float offset, float time) {
    if (!node) return;
    // The resting place is read before the shift, so the node must stand there when this is
    // called. From y 20 with offset 480 it starts at 500 and returns to 20.
    const eng::Vec2 home = node->getPosition();
    node->setPosition(home + eng::Vec2(0, offset));
    node->runAction(eng::MoveTo::create(time, home));
}

}  // namespace zel::growth
