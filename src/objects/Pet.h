#pragma once
// A companion built from a row of the pet table: it follows its owner and casts its pet skill
// through the small state machine PetAI. A pet never dies.
#include <memory>
#include <string>
#include <vector>

#include "objects/GUID.h"
#include "objects/Unit.h"
#include "objects/Vec3.h"

namespace zel {

class Pet;
class PetSprite;
struct PetPropData;

class PetAI {
public:
    enum State : int { IDLE = 0, FOLLOW = 1, ACTION = 2 };
    static constexpr float FOLLOW_BEHIND = 80.f;

    explicit PetAI(Pet* pet) : pet(pet) {}
    virtual ~PetAI() = default;
    virtual void update(float dt);
    virtual void updateWander();
    virtual void updateAction();

    bool canDoAction() const { return state < ACTION; }
    void enterIdleState() { state = IDLE; }
    void enterWanderState() {}
    void enterActionState(Object* t);
    void actionFinish() { enterIdleState(); }
    bool moveToPoint(bool oneAxis, float x, float depth, float toleranceX, float toleranceZ);
    // The target while it is in the battle (a handle, never a stale pointer).
    Object* target() const;

    int state = IDLE;
    Vec3 followPoint;
    Pet* pet = nullptr;
    GUID targetId;
    Skill* pendingSkill = nullptr;  // one of the pet's skills
};

class Pet : public Unit {
public:
    explicit Pet(unsigned petId, unsigned instanceId);
    ~Pet() override;
    // A pet with the next pet instance id, initialised; null when its row or sprite is missing.
    static Pet* create(int petId);
    static void resetSerials();
    // The animations a pet of the row plays: standing, walking and the actions of its skill.
    static std::vector<std::string> playedAnimations(const PetPropData& row);
    bool init();

    void onEnterScene(const Vec3& position) override;
    void preExitScene() override;
    void postExitScene() override {}
    void update(float dt) override;
    void die() override {}
    void setLiveState(LiveState) override {}
    void finishAttack() override;
    // Copies the owner's camp and keeps the owner (null is ignored).
    void setOwner(Unit* owner);

    unsigned petId = 0;
    const PetPropData* petData = nullptr;
    std::unique_ptr<PetAI> ai;
    Unit* owner = nullptr;  // cleared by the battle model and the owner when either leaves
};

}  // namespace zel
