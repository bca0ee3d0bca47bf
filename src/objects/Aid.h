#pragma once
// A summoned ally: it jumps into the middle of the view, casts its one skill and jumps out off
// the left of the field, where it leaves the battle.
#include "objects/Unit.h"

namespace zel {

class Aid : public Unit {
public:
    enum AidState : int { AID_ENTERING = 0, AID_CASTING = 1, AID_LEAVING = 3 };

    explicit Aid(int aidId);
    ~Aid() override;
    // False when the row, its sprite or its skill is missing: such an aid must not enter.
    bool init(int level, Unit* owner);
    void onEnterScene(const Vec3& position) override;
    void preExitScene() override;
    void update(float dt) override;
    void land() override;
    void handleAnimationComplete(const SpriteEvent& e) override;

    int aidState = AID_ENTERING;
    Skill* skill = nullptr;  // one of the unit's skills
    float centerX = 0.f, centerZ = 0.f;
};

}  // namespace zel
