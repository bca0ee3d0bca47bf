#pragma once
// A summoned ally.
//
// Stand-in: a unit of the aid type and camp that registers with the battle model; its jump
// in, cast and jump out come with the aids.
#include "objects/Unit.h"

namespace zel {

class Aid : public Unit {
public:
    explicit Aid(int aidId);
    void onEnterScene(const Vec3& position) override;
    void preExitScene() override;
    void update(float dt) override;

    int aidState = 0;
};

}  // namespace zel
