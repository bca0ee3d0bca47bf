/*
 * Plays skeleton animations for a menu preview and counts finished loops to know when to fall back
 * to the attack loop. playAnimation resets the counters and starts track 0, and the complete
 * listener set in initPreview feeds onComplete. The static pSprite_ lets updateSwordView reach the
 * newest preview without asking its owner.
 */
#include "gui/panels/HeroSpriter.h"

#include "app/GameContext.h"
#include "engine/skeleton/Skeleton.h"
#include "info/CharInfo.h"

namespace zel {

HeroSpriter* HeroSpriter::pSprite_ = nullptr;

HeroSpriter* HeroSpriter::createWithData(std::shared_ptr<const eng::skel::SkeletonData> data, float scale) {
    auto* preview = new HeroSpriter();
    if (!preview->initPreview(std::move(data), scale)) {
        delete preview;
        return nullptr;
    }
    // Set after initPreview has succeeded, so a failed build leaves the earlier preview
    // registered.
    pSprite_ = preview;
    preview->autorelease();
    return preview;
}

HeroSpriter::~HeroSpriter() {
    // An older preview may go after a newer one was made; the test keeps the newer pointer.
    if (pSprite_ == this) pSprite_ = nullptr;
}

bool HeroSpriter::initPreview(std::shared_ptr<const eng::skel::SkeletonData> data, float scale) {
    if (!data || !init(std::move(data))) return false;
    setScale(scale);
    setStartListener([](int) {});
    setEndListener([](int) {});
    setEventListener(nullptr);
    setCompleteListener([this](int, int) { onComplete(); });
    return true;
}

void HeroSpriter::playAnimation(const char* name, int times) {
    loopCount = 0;
    loopTimes = times;
    clearTracks();
    if (times <= 0) setAnimation(0, name, true, 1, true);
    else if (times == 1) setAnimation(0, name, false, 1, false);
    else setAnimation(0, name, true, times, false);
}

void HeroSpriter::onComplete() {
    if (loopTimes <= 0) return;
    if (++loopCount >= loopTimes) {
        // Zeroed so that completions of the endless attack loop return at the top.
        loopTimes = 0;
        setAnimation(0, ANIM_ATTACK, true, 1, true);
    }
}

void HeroSpriter::updateSwordView() {
    if (pSprite_ && GameContext::charInfo) pSprite_->showWeapon(GameContext::charInfo->weaponId);
}

void HeroSpriter::showWeapon(int weaponId) {
    const std::string weapon = std::to_string(weaponId);
    for (int n = 101; n <= 106; ++n) {
        const std::string name = std::to_string(n);
        if (eng::skel::Slot* s = findSlot(name)) s->color.a = name == weapon ? 1.f : 0.f;
    }
}

}  // namespace zel
