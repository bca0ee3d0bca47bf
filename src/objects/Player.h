#pragma once
// The battle hero.
//
// Stand-in: a unit of the hero's type and camp that enters and leaves the battle model; its
// input, combos, skills, items, level and skins come with the hero.
#include "objects/Unit.h"

namespace zel {

class CharInfo;

class Player : public Unit {
public:
    explicit Player(unsigned serial = 0);

    void onEnterScene(const Vec3& position) override;
    void preExitScene() override;
    void update(float dt) override;

    // Takes attack, defence, HP, SP and critical rate again from the hero record.
    virtual void refreshProps() {}
    // Re-skins the figure for a fashion.
    virtual void swapFashionById(int /*id*/) {}
    // Changes the weapon the figure holds.
    virtual void swapWeaponById(int /*id*/) {}

    int jobId = 0;  // the profession
};

}  // namespace zel
