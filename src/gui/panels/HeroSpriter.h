#pragma once
// The hero's skeleton preview on the menu panels: a base sprite that plays an animation a
// number of times, then "attack" looped, with the weapon slot of the current hero's weapon
// shown. The latest preview made by any panel is kept as pSprite_ until its node goes.
#include "sprites/BaseSprite.h"

namespace zel {

class HeroSpriter : public BaseSprite {
public:
    static constexpr const char* ANIM_IDLE = ANIM_NAME_IDLE;
    static constexpr const char* ANIM_ATTACK = ANIM_NAME_ATTACK;
    static constexpr const char* ANIM_PROVOKE = ANIM_NAME_PROVOKE;

    // Null without skeleton data.
    static HeroSpriter* createWithData(SkeletonDataPtr data, float scale);
    ~HeroSpriter() override;

    // times <= 0: forever; 1: once; more: that many loops, then "attack" looped.
    void playAnimation(const char* name, int times);
    // Shows on the latest preview only the weapon slot ("101" to "106") of the current hero.
    static void updateSwordView();

    static HeroSpriter* pSprite_;  // the latest preview, cleared when its node goes

    int getLoopCount() const { return loopCount; }

protected:
    void eventCompleteListener(int track, int loops) override;

private:
    int loopCount = 0;
    int loopTimes = 0;
};

}  // namespace zel
