/*
 * Moves a summoned unit through its states by events: the first landing starts the skill, the end
 * of its animation starts the jump out, and the landing after that ends the unit's life. init must
 * return true before the unit enters.
 */
#include "objects/Aid.h"

#include "battle/Camera.h"
#include "battle/GameScene.h"
#include "objects/Skill.h"
#include "resource/CombatTables.h"
#include "resource/ResourceManager.h"
#include "sprites/UnitSprite.h"

namespace zel {

Aid::Aid(int aidId) : Unit(TYPE_AID, static_cast<unsigned>(aidId)) { camp = CAMP_AID; }

Aid::~Aid() = default;

bool Aid::init(int level, Unit* owner) {
    const AidData* row = ResourceManager::instance().getAidData(instanceId);
    if (!row) return false;
    auto data = ResourceManager::instance().getSkeletonData(row->avatar.str(), -1);
    UnitSprite* s = UnitSprite::createWithData(data, 1.f, this);
    if (!s) return false;
    setSprite(s);
    s->setFacing(FACING_LEFT);
    facing = FACING_LEFT;
    s->initShadow(1);
    baseAtk = owner ? owner->attack() : 0;
    // The level is added to the base id, so base 100 at level 3 asks for skill 103.
    skill = Unit::addSkill(level + row->skillId);
    return skill != nullptr;
}

void Aid::onEnterScene(const Vec3&) {
    if (scene && scene->camera) scene->camera->getViewportGroundCenter(centerX, centerZ);
    const Vec3 start{centerX - 800.f, 0.f, centerZ};
    setPos(start);
    // The physics body is put at the same start point before the jump is set off.
    physics->reset(start.x, start.y, start.z);
    if (scene) scene->enter(this);
    jumpTo(centerX, centerZ, 200.f);
}

void Aid::preExitScene() {
    if (scene) scene->exit(this);
}

void Aid::land() {
    Unit::land();
    if (aidState == AID_LEAVING) {
        setLiveState(LIVE_CORPSE);
        setLiveState(LIVE_DEAD);
        return;
    }
    if (aidState == AID_ENTERING && skill) {
        startAttack(skill);
        aidState = AID_CASTING;
    }
}

void Aid::handleAnimationComplete(const SpriteEvent& e) {
    Unit::handleAnimationComplete(e);
    // An animation may end while the skill still runs; the aid leaves only when the attack and
    // curSkill are both over.
    if (aidState == AID_CASTING && !isAttacking() && !curSkill) {
        aidState = AID_LEAVING;
        setBattleState(BATTLE_NONE);
        jumpTo(-400.f, centerZ, 200.f);
    }
}

void Aid::update(float dt) {
    Unit::update(dt);
    updateBody(dt);
}

}  // namespace zel
