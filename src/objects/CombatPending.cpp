// filled by combat: temporary bodies of the combat operations and of the unit sprite until
// the combat branch is merged (the merge deletes this file).
#include "objects/Unit.h"
#include "sprites/UnitSprite.h"

namespace zel {

bool Unit::canAttack(int) { return false; }
bool Unit::canBeAttacked() { return false; }
// Mob has its own version that returns the living hero, so this null does not apply to enemies.
Unit* Unit::findNearestEnemy() { return nullptr; }
// The vector is left as passed in, so a caller sees whatever it held before.
void Unit::getTargets(TargetType, std::vector<Unit*>&, unsigned, unsigned) {}
Unit* Unit::getNearestTarget(TargetType, unsigned, unsigned) { return nullptr; }
// Mob::update calls this each frame unless movement is stopped or physics is paused.
void Unit::updateAttack() {}
void Unit::doAttack(Unit*, Skill*) {}
// Mob::beAttacked forwards here, so a strike on an enemy changes neither HP nor state.
void Unit::beAttacked(Object*, int, float, float, int, float, float, int, bool, bool) {}
// addHp takes a change in HP, so the sign flips: damage of 30 becomes a delta of -30.
void Unit::takeDamage(Object*, int damage) { addHp(-damage); }
Skill* Unit::getSkill(int) { return nullptr; }
Skill* Unit::getCastableSkill() { return nullptr; }
void Unit::startAttack(Skill*) {}
void Unit::finishAttack() { curSkill = nullptr; }
void Unit::castProjectile(int, int, int, int) {}
void Unit::handleAnimationEvent(const SpriteEvent&) {}
void Unit::handleAnimationComplete(const SpriteEvent&) {}
void Unit::handleAnimationAttackBegin(const SpriteEvent&) {}
void Unit::handleAnimationAttackEnd(const SpriteEvent&) {}
void Unit::handleAnimationStunEnd(const SpriteEvent&) {}
void Unit::handleNextAttackAction(const SpriteEvent&) {}
void Unit::handleProjectile(const SpriteEvent&) {}
void Unit::handleRelocate(const SpriteEvent&) {}
void Unit::handleCameraShake(const SpriteEvent&) {}
void Unit::handleBuffEvent(const SpriteEvent&) {}
void Unit::handleAddHpEvent(const SpriteEvent&) {}
void Unit::handleCooldownCdEvent(const SpriteEvent&) {}
void Unit::handleGatherMobStart(const SpriteEvent&) {}
void Unit::handleSkillPause(const SpriteEvent&) {}
void Unit::handleAttackMove(const SpriteEvent&) {}
void Unit::handleBlinkCenter(const SpriteEvent&) {}
// Mob::getSkill falls back to this after Unit::getSkill finds nothing, so it returns null too and
// its callers must accept that.
Skill* Unit::addSkill(int) { return nullptr; }
void Unit::addSkill(Skill*) {}
bool Unit::isSkillCooling(int) const { return false; }
bool Unit::isAttacking() const { return false; }
Rect2D Unit::getAttackBox() const { return {}; }
void Unit::bePalsy() {}
void Unit::beGather(float, float, int) {}
// curSkill is cleared together with the list, so no skill stays current after the list has dropped
// it.
void Unit::clearSkills() {
    curSkill = nullptr;
    skills.clear();
}

void UnitSprite::freeRootBone() {}
// The rectangle keeps the caller's values, so it must be initialised before the call.
void UnitSprite::getBodyBox(Rect2D&) const {}
eng::Vec2 UnitSprite::getDeltaRootPos() const { return {}; }
void UnitSprite::playPicTips(int) {}
void UnitSprite::playStateAnimation(const std::string&, int) {}
void UnitSprite::updateShadow(float, float, float) {}

}  // namespace zel
