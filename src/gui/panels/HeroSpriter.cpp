/*
 * Plays an animation on a skeleton preview and returns to the looped attack once the wanted loops
 * are done, with the latest preview shared through a static pointer for the weapon display.
 */
#include "gui/panels/HeroSpriter.h"

#include "app/GameContext.h"
#include "info/CharInfo.h"

namespace zel {

HeroSpriter* HeroSpriter::pSprite_ = nullptr;

HeroSpriter* HeroSpriter::createWithData(SkeletonDataPtr data, float scale) {
    if (!data) return nullptr;
    HeroSpriter* preview = eng::createWith(new HeroSpriter(), [&](HeroSpriter& h) {
        return h.init(std::move(data), scale) && h.getAnimation();
    });
    if (preview) pSprite_ = preview;
    return preview;
}

HeroSpriter::~HeroSpriter() {
    // An older preview that goes later must leave the pointer to a newer one alone.
    if (pSprite_ == this) pSprite_ = nullptr;
}

void HeroSpriter::playAnimation(const char* name, int times) {
    loopCount = 0;
    loopTimes = times;
    if (times <= 0)
        setAnimation(0, name, true, 1, true);
    else if (times == 1)
        setAnimation(0, name, false, 1, false);
    else
        setAnimation(0, name, true, times, false);
}

void HeroSpriter::eventCompleteListener(int, int) {
    if (loopTimes <= 0) return;
    // With times 3 the third completion starts the attack loop; loopTimes is zeroed first, so
    // completions of that loop return above.
    if (++loopCount >= loopTimes) {
        loopTimes = 0;
        setAnimation(0, ANIM_ATTACK, true, 1, true);
    }
}

void HeroSpriter::updateSwordView() {
    if (pSprite_ && GameContext::charInfo) pSprite_->setSlotVisible(GameContext::charInfo->weaponId);
}

}  // namespace zel
