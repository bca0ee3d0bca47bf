#pragma once
// The hero's skeleton preview on the menu panels: an animation played a number of times, then
// "attack" looped, and the weapon slot of the current hero's weapon shown. The latest preview
// made by any panel is kept as pSprite_ until its node goes.
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonAnimation.h"

namespace zel {

class HeroSpriter : public eng::skel::SkeletonAnimation {
public:
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_ATTACK = "attack";
    static constexpr const char* ANIM_PROVOKE = "provoke";

    static HeroSpriter* createWithData(std::shared_ptr<const eng::skel::SkeletonData> data, float scale);
    ~HeroSpriter() override;

    // times <= 0: forever; 1: once; more: that many loops, then "attack" looped.
    void playAnimation(const char* name, int times);
    // Shows on the latest preview only the weapon slot ("101" to "106") of the current hero.
    static void updateSwordView();
    // The weapon slot of weaponId at full alpha, the other weapon slots at zero.
    void showWeapon(int weaponId);

    static HeroSpriter* pSprite_;  // the latest preview, cleared when its node goes

    int getLoopCount() const { return loopCount; }

private:
    bool initPreview(std::shared_ptr<const eng::skel::SkeletonData> data, float scale);
    void onComplete();

    int loopCount = 0;
    int loopTimes = 0;
};

}  // namespace zel
