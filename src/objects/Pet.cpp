/*
 * Runs a pet that follows its owner and casts its skill when a target is in reach. Pet::update
 * drives PetAI once a frame; PetAI::update picks the skill and target or a follow point, then
 * moves or attacks according to its state. The end of an attack comes back to the AI through
 * finishAttack.
 */
#include "objects/Pet.h"

#include <cmath>

#include "battle/GameScene.h"
#include "objects/Initialized.h"
#include "objects/Skill.h"
#include "resource/CombatTables.h"
#include "resource/ItemData.h"
#include "resource/ResourceManager.h"
#include "sprites/KindSprites.h"

namespace zel {

namespace {
unsigned g_petSerial = 0;
}  // namespace

Pet::Pet(unsigned id, unsigned serial) : Unit(TYPE_PET, serial), petId(id) {
    camp = CAMP_HERO;
    setPhysics(std::make_unique<PetUnitPhysics>(this));
}

Pet::~Pet() = default;

Pet* Pet::create(int id) {
    if (id < 0) return nullptr;
    // The serial is raised before use, so the first pet gets 1, and a pet whose init fails has
    // still used one up.
    return initialized(std::make_unique<Pet>(static_cast<unsigned>(id), ++g_petSerial),
                       [](Pet& pet) { return pet.init(); });
}

void Pet::resetSerials() { g_petSerial = 0; }

std::vector<std::string> Pet::playedAnimations(const PetPropData& row) {
    std::vector<std::string> names = {BaseSprite::ANIM_NAME_IDLE, BaseSprite::ANIM_NAME_WALK};
    if (const SkillData* skill = ResourceManager::instance().getSkillData(row.skillId)) skill->appendActs(names);
    return names;
}

bool Pet::init() {
    petData = ResourceManager::instance().getPetPropData(static_cast<int>(petId));
    // Without a data row init stops before sprite, AI or skill exist.
    if (!petData) return false;
    scale = petData->scale > 0.f ? petData->scale : 1.f;
    auto data = ResourceManager::instance().getSkeletonData(petData->sprite.str(), -1);
    // A pet whose skeleton is missing still follows and casts, unseen.
    if (PetSprite* s = data ? PetSprite::createWithData(data, scale, this) : nullptr) {
        setSprite(s);
        s->initShadow(0);
    }
    ai = std::make_unique<PetAI>(this);
    addSkill(petData->skillId);
    return true;
}

void Pet::onEnterScene(const Vec3& position) {
    placeAt(position);
    if (scene) scene->enter(this);
}

void Pet::preExitScene() {
    if (scene) scene->exit(this);
}

void Pet::setOwner(Unit* unit) {
    // Null leaves the earlier owner and camp in place. The camp is copied here once, not read from
    // the owner later.
    if (!unit) return;
    owner = unit;
    camp = unit->camp;
}

void Pet::finishAttack() {
    Unit::finishAttack();
    if (ai) ai->actionFinish();
}

void Pet::update(float dt) {
    Unit::update(dt);
    physics->refresh(dt);
    if (ai) ai->update(dt);
    updateStateAnimation();
    refreshDisplay(dt);
}

// ---- PetAI ----------------------------------------------------------------------------------

Object* PetAI::target() const {
    // Looked up by guid on each call, so a target that has left the scene is not reached through
    // an old pointer. A zero key means no target.
    if (!pet || !pet->scene || !targetId.key()) return nullptr;
    return pet->scene->findObject(targetId);
}

void PetAI::enterActionState(Object* t) {
    targetId = t ? t->guid : GUID();
    state = ACTION;
}

void PetAI::update(float) {
    Unit* owner = pet->owner;
    if (state == IDLE || state == FOLLOW) {
        pendingSkill = pet->getCastableSkill();
        if (Skill* s = pendingSkill) {
            // Clamped at zero first, since converting a negative float to unsigned is undefined.
            const auto range = static_cast<unsigned>(std::max(0.f, s->range()));
            const auto tol = static_cast<unsigned>(std::max(0.f, s->zTolerance()));
            if (Unit* t = pet->getNearestTarget(s->targetType(), range, tol)) {
                const bool heal = s->effect() == 1;
                // A heal waits until the target lacks more than it restores: with 1000 maximum hp
                // and a heal of 200 it is cast at 799 but not at 800.
                if (!heal || t->hp < t->maxHp() - s->calcHeal(t)) enterActionState(t);
            }
        }
    }
    // The state is tested again because the search above may just have switched to ACTION, which
    // must not be overwritten by FOLLOW.
    if ((state == IDLE || state == FOLLOW) && owner) {
        followPoint.x = owner->pos.x + (owner->facing == Object::FACING_LEFT ? FOLLOW_BEHIND : -FOLLOW_BEHIND);
        followPoint.y = 0.f;
        followPoint.z = owner->pos.z;
        const float dx = pet->pos.x - followPoint.x, dz = pet->pos.z - followPoint.z;
        // Compares squares, so following starts beyond 2 units. At 3 units the pet is already
        // within updateWander's tolerance of 5: it goes back to IDLE in the same update and only
        // takes on the owner's facing.
        if (dx * dx + dz * dz > 4.f) state = FOLLOW;
    }
    if (state == FOLLOW) updateWander();
    else if (state == ACTION) updateAction();
}

void PetAI::updateWander() {
    if (moveToPoint(false, followPoint.x, followPoint.z, 5.f, 5.f)) {
        state = IDLE;
        if (pet->owner) pet->setFacing(pet->owner->facing);
    }
}

bool PetAI::moveToPoint(bool oneAxis, float x, float z, float tx, float tz) {
    UnitPhysics& p = *pet->physics;
    p.stopPositive();
    if (std::fabs(pet->pos.z - z) > tz) {
        (z > pet->pos.z ? p.keyUp : p.keyDown) = true;
        // With oneAxis the depth is settled before x is touched; otherwise both intents can be set
        // together for a diagonal move.
        if (oneAxis) return false;
    }
    if (std::fabs(pet->pos.x - x) > tx) {
        (x > pet->pos.x ? p.keyRight : p.keyLeft) = true;
        return false;
    }
    return std::fabs(pet->pos.z - z) <= tz;
}

void PetAI::updateAction() {
    Object* t = target();
    // Reactors, projectiles and pickups are not cast to Unit; they count as gone only once the
    // lookup fails.
    const bool gone = !t || (t->type != Object::TYPE_REACTOR && t->type != Object::TYPE_PROJECTILE &&
                             t->type != Object::TYPE_PICKUP && !static_cast<Unit*>(t)->isAlive());
    if (gone) {
        enterIdleState();
        return;
    }
    if (Skill* s = pendingSkill) {
        // Cleared before the cast so that later frames in ACTION don't start the attack again.
        pendingSkill = nullptr;
        pet->setFacingTo(t);
        pet->startAttack(s);
    }
}

}  // namespace zel
