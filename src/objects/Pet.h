#pragma once
// A companion that follows its owner.
//
// Stand-in: a unit of the pet type with the pet's physics that takes its owner's camp and
// registers with the battle model; it never dies. Its row, AI and skill come with the pets.
#include "objects/Unit.h"

namespace zel {

class Pet : public Unit {
public:
    explicit Pet(unsigned petId, unsigned instanceId);
    ~Pet() override;
    // A pet with the next pet instance id, or null.
    static Pet* create(int petId);
    static void resetSerials();

    void onEnterScene(const Vec3& position) override;
    void preExitScene() override;
    void update(float dt) override;
    void die() override {}
    void setLiveState(LiveState) override {}
    // Copies the owner's camp and keeps the owner (null is ignored).
    void setOwner(Unit* owner);

    unsigned petId = 0;
    Unit* owner = nullptr;  // cleared when the owner is deleted
};

}  // namespace zel
