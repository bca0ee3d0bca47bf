/*
 * Holds what fighting units share: stats, HP and SP, the life cycle, movement verbs, the choice of
 * state animation, pets and buffs. A verb such as jump or provoke first checks the live and battle
 * state, then drives the physics and the animation together. updateBody is the per-frame path for
 * the body: physics, attack, animation, display. update runs the cooldowns and buffs instead.
 * Death goes from alive to corpse to dead, and the fade's end hands the unit back to the scene.
 * Buffs can remove themselves or kill the unit while they run, so removed ones are kept until no
 * buff call is in progress.
 */
#include "objects/Unit.h"

#include <cmath>
#include <cstdio>

#include "app/Audio.h"
#include "battle/BattleSounds.h"
#include "battle/GameScene.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "objects/BattleRandom.h"
#include "objects/Buff.h"
#include "objects/GroupBuff.h"
#include "objects/Skill.h"
#include "objects/Mob.h"
#include "objects/MobAI.h"
#include "objects/Pet.h"
#include "objects/UpdateEach.h"
#include "resource/CombatTables.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"
#include "sprites/UnitSprite.h"

namespace zel {

namespace {

// The fade of a dead unit's body, stopped when the unit goes first.
constexpr int DEATH_FADE_TAG = 0x5a0d;
constexpr float DEATH_FADE_SECONDS = 1.5f;

// The fraction is cut off, so 1 of 300 gives 0 although the value is not zero. A maximum of 0
// gives 0 instead of dividing by it.
int percentOf(int value, int max) {
    if (max == 0) return 0;
    return static_cast<int>(static_cast<double>(value) * 100.0 / static_cast<double>(max));
}

}  // namespace

const char* getStanceName(int stance) {
    switch (stance) {
        case STANCE_STAND: return "stand";
        case STANCE_WALK: return "walk";
        case STANCE_SHIFT: return "shift";
        case STANCE_GRAB: return "grab";
        case STANCE_GRABBED: return "grabbed";
        case STANCE_JUMP: return "jump";
        case STANCE_FALL: return "fall";
        case STANCE_LIE: return "lie";
        case STANCE_RISE: return "rise";
        default: return "unknown";
    }
}

const char* getLiveSateName(int state) {
    static const char* const names[] = {"alive", "corpse", "dead"};
    return state >= 0 && state < 3 ? names[state] : "unknown";
}

const char* getBattleStateName(int state) {
    static const char* const names[] = {"none", "attack", "hurt"};
    return state >= 0 && state < 3 ? names[state] : "unknown";
}

Unit::Unit(unsigned t, unsigned serial)
    : Object(t, serial), physics(std::make_unique<UnitPhysics>(this)),
      walkSpeed(static_cast<int>(physics::env::walkSpeed)) {}

// Dropping the sprite first stops a death fade still running on its body and detaches the sprite
// from this unit.
Unit::~Unit() {
    setSprite(nullptr);
    clearSkills();
    // Buffs go with their unit, without undoing their effects.
    buffs.clear();
    // Buffs removed since the last sweep are still waiting here and go with the unit.
    retiredBuffs_.clear();
}

// ---- Object -------------------------------------------------------------------------------

void Unit::setFacing(Facing f) {
    // The facing is kept in three places, the object, the physics and the sprite; setting it here
    // keeps them in step.
    Object::setFacing(f);
    physics->setDirX(f);
    if (sprite) sprite->setFacing(f);
}

void Unit::update(float dt) {
    cooldowns.update(CooldownManager::toMs(dt));
    // A buff may remove itself, or kill this unit, while the buffs are walked: removed buffs
    // are deleted after the walk.
    updateEach(buffs, buffWalk_, dt);
    sweepBuffs();
}

// The sprite's box is taken as facing right and is mirrored before scaling. A span of -10 to 30
// facing left becomes -30 to 10; with scale 2 at x 100 it ends as 40 to 120. Without a sprite the
// box shrinks to the unit's position.
Rect2D Unit::getBodyBox() const {
    Rect2D r;
    if (sprite) sprite->getBodyBox(r);
    if (facing == FACING_LEFT) {
        const float minX = r.minX;
        r.minX = -r.maxX;
        r.maxX = -minX;
    }
    r.minX = r.minX * scale + pos.x;
    r.maxX = r.maxX * scale + pos.x;
    r.minY = r.minY * scale + pos.y;
    r.maxY = r.maxY * scale + pos.y;
    return r;
}

// ---- Stats, HP, SP ------------------------------------------------------------------------

int Unit::attack() const {
    // The percentage applies to the base alone, not to the flat bonus: base 200, bonus 30 and 10
    // percent give 250. armor and maxHp follow the same formula.
    return static_cast<int>(baseAtk + bonusAtk + static_cast<double>(baseAtk) * atkPercent / 100.0);
}

int Unit::armor() const {
    return static_cast<int>(baseDef + bonusDef + static_cast<double>(baseDef) * defPercent / 100.0);
}

int Unit::maxHp() const {
    return static_cast<int>(baseMaxHp + bonusMaxHp + static_cast<double>(baseMaxHp) * maxHpPercent / 100.0);
}

int Unit::hpPercent() const { return percentOf(hp, maxHp()); }
int Unit::spPercent() const { return percentOf(sp, maxSp); }

// Takes damage as a negative delta and healing as a positive one. The sum is made in 64 bits and
// clamped to 0 and the maximum, so an extreme delta cannot overflow. Reaching 0 kills the unit
// before the scene's bar is updated.
void Unit::addHp(int delta) {
    const int max = maxHp();
    const double before = max == 0 ? 0.0 : hp * 100.0 / max;
    const int beforePct = hpPercent();
    const long long v = static_cast<long long>(hp) + delta;
    hp = static_cast<int>(std::clamp<long long>(v, 0, std::max(max, 0)));
    if (hp < 1) die();
    const double after = max == 0 ? 0.0 : hp * 100.0 / max;
    if (!scene) return;
    scene->updateBloodBar(type, beforePct, hpPercent());
    // The low-HP warning belongs to the player alone. It compares unrounded percentages, since
    // hpPercent cuts off the fraction.
    if (type == TYPE_PLAYER) {
        if (before > WARNING_PERCENT && after < WARNING_PERCENT)
            scene->enableWarning(true);
        else if (before < WARNING_PERCENT && after > WARNING_PERCENT)
            scene->enableWarning(false);
    }
}

void Unit::addSp(int delta) {
    const int before = spPercent();
    const long long v = static_cast<long long>(sp) + delta;
    sp = static_cast<int>(std::clamp<long long>(v, 0, std::max(maxSp, 0)));
    if (!scene) return;
    scene->updateSpBar(before, spPercent());
    scene->updateSpBtn(sp);
}

// ---- Life and movement verbs ----------------------------------------------------------------

void Unit::die() {
    // The unit turns into a corpse before its buffs are removed, so a buff whose removal calls die
    // again stops at this check.
    if (liveState != LIVE_ALIVE) return;
    physics->stopPositive();
    setLiveState(LIVE_CORPSE);
    dieRemoveBuff();
}

// Moves forward one step at a time: corpse is accepted from alive only, dead from corpse only, and
// other requests for them are ignored. Alive is accepted from any state.
void Unit::setLiveState(LiveState s) {
    switch (s) {
        case LIVE_ALIVE:
            if (liveState == LIVE_DEAD && sprite) {
                eng::skel::SkeletonAnimation* body = sprite->getAnimation();
                // A unit revived during its fade must lose the pending action, or the callback at
                // its end would remove the living unit from the scene. The opacity is restored
                // because the fade has already lowered it.
                if (body && body->getActionByTag(DEATH_FADE_TAG)) {
                    body->stopActionByTag(DEATH_FADE_TAG);
                    body->setOpacity(255);
                }
            }
            liveState = s;
            return;
        case LIVE_CORPSE:
            if (liveState != LIVE_ALIVE) return;
            liveState = s;
            // Death may cut an attack short, so the states tied to its window and root motion are
            // ended here.
            specialState.clearState(SpecialState::ATTACK_WINDOW);
            specialState.clearState(SpecialState::ROOT_MOTION);
            if (scene) scene->unitDie(this);
            return;
        case LIVE_DEAD: {
            if (liveState != LIVE_CORPSE) return;
            liveState = s;
            GameScene* model = scene;
            if (!model) return;
            eng::skel::SkeletonAnimation* body = sprite ? sprite->getAnimation() : nullptr;
            // With no body there is nothing to fade, so the unit leaves the scene at once.
            if (!body) {
                model->removeUnit(this);
                return;
            }
            // The unit is looked up when the fade ends: it may have gone meanwhile.
            const GUID id = guid;
            auto* fade = eng::Sequence::create(eng::FadeOut::create(DEATH_FADE_SECONDS), eng::CallFunc::create([model, id] {
                                                   if (Unit* u = model->findUnit(id)) model->removeUnit(u);
                                               }));
            // The tag lets setLiveState and setSprite find this action and stop it.
            fade->setTag(DEATH_FADE_TAG);
            body->runAction(fade);
            return;
        }
    }
}

bool Unit::hasAnimation(const std::string& name) const { return sprite && sprite->hasAnimation(name); }

// The physics is asked last, so a refused blink leaves the animation untouched and a missing
// animation leaves the position untouched.
bool Unit::blink(float x, float height, float depth) {
    if (battleState != BATTLE_NONE || liveState != LIVE_ALIVE) return false;
    if (!hasAnimation("blink") || !physics->blink(x, height, depth)) return false;
    playStateAnimation("blink", 1, true);
    return true;
}

bool Unit::jump(float vx, float vy, float vz) {
    if (battleState != BATTLE_NONE || liveState != LIVE_ALIVE) return false;
    if (!hasAnimation("jump_up")) return false;
    // The wind-up animation is optional. The physics is told whether it plays, so that both start
    // with the same phase.
    const bool pre = hasAnimation("jump_pre");
    playStateAnimation(pre ? "jump_pre" : "jump_up", 1, true);
    return physics->jump(vx, vy, vz, pre);
}

// Works only from the ground. The animation starts after the physics has accepted the target, so a
// refused jump changes nothing on screen.
bool Unit::jumpTo(float x, float depth, float apex) {
    if (battleState != BATTLE_NONE || liveState != LIVE_ALIVE) return false;
    if (physics->height != 0.f) return false;
    const bool pre = hasAnimation("jump_pre");
    if (!physics->jumpTo(x, depth, apex, pre)) return false;
    playStateAnimation(pre ? "jump_pre" : "jump_up", 1, true);
    return true;
}

bool Unit::provoke() {
    if (battleState != BATTLE_NONE || liveState != LIVE_ALIVE || physics->height != 0.f) return false;
    // A unit without this animation reports success but does not enter PROVOKING, so nothing holds
    // its animation.
    if (!hasAnimation("provoke")) return true;
    playStateAnimation("provoke", 1, true);
    // Must follow playStateAnimation: its changeState clears PROVOKING, so setting it earlier
    // would be undone.
    specialState.setState(SpecialState::PROVOKING);
    return true;
}

// Unlike the other verbs it is allowed during an attack or a hurt state, since a block can come at
// any moment. It still needs a living unit on the ground.
bool Unit::defend() {
    if (liveState != LIVE_ALIVE || physics->height != 0.f) return false;
    if (!hasAnimation("defend")) return true;
    if (type == TYPE_MOB) {
        auto* mob = static_cast<Mob*>(this);
        if (mob->ai) mob->ai->startDefend();
    }
    playStateAnimation("defend", 1, true);
    // Keeps updateStateAnimation from replacing the defend animation. changeState clears PROVOKING
    // but not this state.
    specialState.setState(SpecialState::DEFENDING);
    stateAnim = "defend";
    return true;
}

bool Unit::canWalk() {
    // An attack pins the unit unless moveInAttack is set; even then the stances below forbid
    // walking.
    if (battleState != BATTLE_NONE && !moveInAttack) return false;
    switch (curStance()) {
        case STANCE_JUMP_PRE:
        case STANCE_JUMP:
        case STANCE_FALL:
        case STANCE_LIE:
        case STANCE_RISE: return false;
        default: return true;
    }
}

// Chooses what follows a touchdown; the sound plays in every case. A corpse stays lying in a loop,
// a falling unit lies down once and starts a new count of air hits, and other units play their
// landing or go straight back to a free stance.
void Unit::land() {
    Audio::playEffect(getFallSound(), false, 1.f, 0.f, 1.f);
    if (unitFlags & 1) return;
    // Tested before the stance, because a unit killed in the air must not go through the fall of a
    // living one.
    if (liveState == LIVE_CORPSE) {
        physics->lie();
        playStateAnimation("lie", -1, true);
        return;
    }
    if (curStance() == STANCE_FALL) {
        playStateAnimation(hasAnimation("downlie") ? "downlie" : "lie", 1, true);
        physics->vy = 0.f;
        physics->lie();
        airHitCount = 0;
        return;
    }
    if (hasAnimation("land")) {
        playStateAnimation("land", 1, true);
        physics->land();
    } else {
        physics->stopForcedStance();
    }
}

void Unit::rise() {
    physics->rise();
    playStateAnimation("rise", 1, true);
}

void Unit::stand() { physics->stopForcedStance(); }

// ---- State animation ------------------------------------------------------------------------

std::string Unit::getStateName() {
    // Outside normal movement the animation was set by whatever started the attack, hurt or death,
    // so the current name is kept and updateStateAnimation sees no change.
    if (liveState != LIVE_ALIVE || battleState != BATTLE_NONE) return stateAnim;
    switch (curStance()) {
        case STANCE_STAND: return specialState.hasState(SpecialState::PROVOKING) ? stateAnim : idleAnim;
        case STANCE_WALK: return walkAnim;
        case STANCE_JUMP: return jumpUpAnim;
        case STANCE_LAND: return landAnim;
        case STANCE_RISE: return riseAnim;
        // Stances without a case, such as falling or lying, keep the animation that was played
        // when they began.
        default: return stateAnim;
    }
}

void Unit::updateStateAnimation() {
    // These two animations play while the unit may be standing; without this return the idle
    // animation would replace them on the next update.
    if (specialState.hasState(SpecialState::PROVOKING) || specialState.hasState(SpecialState::DEFENDING)) return;
    if (sprite) sprite->setFacing(facing);
    // Restarts the current animation once, in a loop. The name comparison below would skip it
    // because the name has not changed.
    if (replayState) {
        replayState = false;
        playStateAnimation(stateAnim, -1, true);
        return;
    }
    const std::string name = getStateName();
    if (name != stateAnim) playStateAnimation(name, -1, true);
}

// Ends what belonged to the previous animation: provoking, root motion and the sprite's hold on
// the root bone. It does so even when the name stays the same.
void Unit::changeState(const std::string& name) {
    stateAnim = name;
    specialState.clearState(SpecialState::PROVOKING);
    specialState.clearState(SpecialState::ROOT_MOTION);
    if (sprite) sprite->freeRootBone();
}

// With change false the sprite plays the animation but stateAnim keeps its old value, so the
// states tied to that name are not reset either.
void Unit::playStateAnimation(const std::string& name, int loop, bool change) {
    if (change) changeState(name);
    if (sprite) sprite->playStateAnimation(name, loop);
}

// A running skill is finished while battleState still holds its old value. BUSY is set exactly
// when the new state is not BATTLE_NONE.
void Unit::setBattleState(int s) {
    if (curSkill) finishAttack();
    if (s == BATTLE_NONE)
        specialState.clearState(SpecialState::BUSY);
    else
        specialState.setState(SpecialState::BUSY);
    battleState = s;
}

// ---- Display --------------------------------------------------------------------------------

void Unit::setSprite(UnitSprite* s) {
    if (sprite == s) return;
    if (sprite) {
        // The body may outlive this link, so the fade is stopped before the sprite is detached;
        // its callback would otherwise still fire.
        if (eng::skel::SkeletonAnimation* body = sprite->getAnimation()) body->stopActionByTag(DEATH_FADE_TAG);
        sprite->detachUnit();
    }
    sprite = s;
}

void Unit::setPhysics(std::unique_ptr<UnitPhysics> p) {
    // A null argument is ignored, because the other methods use physics without checking it.
    if (p) physics = std::move(p);
}

void Unit::refreshDisplay(float dt) {
    float sx = 0.f, sy = 0.f;
    // Runs before the sprite check so that a shake also runs out on a unit without a sprite.
    updateShake(dt, sx, sy);
    if (!sprite) return;
    sprite->setPos(static_cast<float>(getViewX()) + sx, static_cast<float>(getViewY()) + sy);
    sprite->updateShadow(pos.x, pos.y, pos.z);
    sprite->setDepth(physics->depth);
}

// The order matters: the physics sets the stance and position, the attack may change the battle
// state, the animation is chosen from both, and the display then shows the result of this frame.
void Unit::updateBody(float dt) {
    physics->refresh(dt);
    updateAttack();
    updateStateAnimation();
    refreshDisplay(dt);
}

// The position and the physics are set together; otherwise the physics would go on from the old
// place.
void Unit::placeAt(const Vec3& at) {
    setPos(at);
    physics->reset(at.x, at.y, at.z);
    if (sprite) sprite->setPos(static_cast<float>(getViewX()), static_cast<float>(getViewY()));
}

void Unit::shake(float ampX, float ampY, float duration) {
    shaking = true;
    shakeX = ampX;
    shakeY = ampY;
    shakeDuration = duration;
    shakeTime = 0.f;
}

// Adds to x and y rather than setting them. The strength fades with the cube of the elapsed share:
// 0.875 at half time and 0 at the end. Both axes use the same random factor, so the unit shakes
// along one line. A duration of zero or less gives no offset.
void Unit::updateShake(float dt, float& x, float& y) {
    if (!shaking) return;
    shakeTime += dt;
    if (shakeTime > shakeDuration) {
        shaking = false;
        shakeTime = shakeDuration;
    }
    const float ratio = shakeDuration > 0.f ? shakeTime / shakeDuration : 1.f;
    const float k = 1.f - ratio * ratio * ratio;
    const float r = cosmeticSigned();
    x += shakeX * k * r;
    y += shakeY * k * r;
}

int Unit::getCoverZOrder() const { return static_cast<int>(physics->depth - physics::combat::zTolerance); }

bool Unit::checkNearest(float x, float height, float depth, float radius) const {
    const float dx = pos.x - x, dy = pos.y - height, dz = pos.z - depth;
    // Compares squares to avoid a root, and the edge is outside: offsets of 3 and 4 with radius 5
    // give 25 < 25, which is false.
    return dx * dx + dy * dy + dz * dz < radius * radius;
}

// ---- Pets -----------------------------------------------------------------------------------

void Unit::addPet(Pet* pet) {
    // Pets are keyed by instance id. A pet whose id is already listed is ignored and its owner is
    // not changed.
    if (!pet || pets.count(pet->instanceId)) return;
    pet->setOwner(this);
    pets.emplace(pet->instanceId, pet);
}

void Unit::removePet(Pet* pet) {
    if (!pet) return;
    auto it = pets.find(pet->instanceId);
    // The entry is erased only if it holds this very pet, so another one under the same id stays
    // listed.
    if (it != pets.end() && it->second == pet) pets.erase(it);
    // The link back is cut before the pet is handed on or deleted. Callers must not use the
    // pointer after this call.
    if (pet->owner == this) pet->owner = nullptr;
    // A pet in a battle belongs to the battle model; one that never entered, to its owner.
    if (pet->scene)
        pet->scene->removePet(pet);
    else
        delete pet;
}

void Unit::removePet(int id) {
    auto it = pets.find(id);
    if (it != pets.end()) removePet(it->second);
}

void Unit::removeAllPets() {
    // Walks a copy, because removePet erases from the map itself.
    const std::map<int, Pet*> all = pets;
    for (auto& [id, pet] : all) removePet(pet);
    pets.clear();
}

bool Unit::spawnPet(int petKind, int petLevel) {
    Pet* pet = Pet::create(petKind);
    if (!pet) return false;
    // The pet gets its owner before it enters the scene.
    addPet(pet);
    if (scene)
        pet->enterScene(scene, {pos.x, 100.f, pos.z});
    else
        pet->setPos({pos.x, 100.f, pos.z});
    // From the required level on, exactly the flag matching the kind is set and the others are
    // cleared; kind 2 sets petSpecial2, which raises the attack value in Skill::startCast. Below
    // that level the flags keep their earlier values.
    if (petLevel >= option::petSpecEnableLv) {
        petSpecial0 = petKind == 0;
        petSpecial1 = petKind == 1;
        petSpecial2 = petKind == 2;
        petSpecial3 = petKind == 3;
    }
    return true;
}

// ---- Buffs ----------------------------------------------------------------------------------

namespace {

void showBuffText(Unit* unit, const char* verb, const Buff* buff) {
    if (!unit->scene) return;
    char text[256];
    std::snprintf(text, sizeof text, " %ld %s buff %s\n", static_cast<long>(unit->instanceId), verb,
                  buff->getBuffName().c_str());
    unit->scene->updateBuffString(text);
}

}  // namespace

// The buff is stored before add runs, so it can already be found by its id. add may remove the
// buff again, so the iterator must not be used afterwards; the raw pointer stays valid because a
// removed buff is only retired while buffWalk_ is above zero.
void Unit::addBuff(std::unique_ptr<Buff> owned) {
    if (!owned) return;
    Buff* const buff = owned.get();
    auto [it, stored] = buffs.try_emplace(buff->id);
    if (stored) it->second = std::move(owned);
    ++buffWalk_;
    buff->add();
    showBuffText(this, "add", buff);
    --buffWalk_;
    // A buff of a stored id has been applied; it is not kept.
    if (!stored) releaseBuff(std::move(owned));
}

// The entry leaves the map before remove runs, so a nested removal of the same id finds nothing
// and the effects are undone once.
void Unit::removeBuff(int id) {
    auto it = buffs.find(id);
    if (it == buffs.end()) return;
    std::unique_ptr<Buff> owned = std::move(it->second);
    buffs.erase(it);
    Buff* const buff = owned.get();
    ++buffWalk_;
    buff->remove();
    showBuffText(this, "remove", buff);
    --buffWalk_;
    releaseBuff(std::move(owned));
}

Buff* Unit::getBuff(int id) const {
    auto it = buffs.find(id);
    return it == buffs.end() ? nullptr : it->second.get();
}

std::vector<Buff*> Unit::getBuffsByType(int kind) const {
    std::vector<Buff*> out;
    for (const auto& [id, buff] : buffs)
        if (buff->type == kind) out.push_back(buff.get());
    return out;
}

// The ids are collected first because removeBuff erases from the map. If one removal takes another
// listed buff with it, the later call for that id does nothing.
void Unit::removeAllBuff(bool onlyClass2) {
    std::vector<int> ids;
    for (const auto& [id, buff] : buffs)
        if (!onlyClass2 || buff->sType == Buff::CLASS_REMOVABLE) ids.push_back(id);
    for (int id : ids) removeBuff(id);
}

std::vector<int> Unit::getGroupBuffIdsByType(int kind) const {
    std::vector<int> out;
    for (int id : groupBuffsIn) {
        const BuffData* row = ResourceManager::instance().getBuffData(id);
        if (row && row->type == kind) out.push_back(id);
    }
    return out;
}

// Works on a copy of the ids, since removeTarget may change the unit's set while it is walked. The
// scene holds the group buffs, so without one nothing is done.
void Unit::removeAllGroupBuff(bool onlyClass2) {
    if (!scene) return;
    const std::set<int> ids = groupBuffsIn;
    for (int id : ids) {
        GroupBuff* gb = scene->getGroupBuff(id);
        if (gb && (!onlyClass2 || gb->sType == Buff::CLASS_REMOVABLE)) gb->removeTarget(this);
    }
}

// Ends every link to buffs at death, whatever their class: the unit's own, the group buffs it
// sends to others and those it receives.
void Unit::dieRemoveBuff() {
    removeAllBuff(false);
    if (scene) {
        const std::set<int> ids = groupBuffsOut;
        for (int id : ids)
            if (GroupBuff* gb = scene->getGroupBuff(id)) gb->removeSender(this);
    }
    removeAllGroupBuff(false);
}

// Removed buffs are deleted at the end of the unit's update (or with the unit), so a buff may
// go on after its own removal until it returns.
void Unit::releaseBuff(std::unique_ptr<Buff> buff) { retiredBuffs_.push_back(std::move(buff)); }

void Unit::sweepBuffs() {
    // Nothing is freed while a buff call is on the stack, since that buff may be among the retired
    // ones.
    if (buffWalk_ > 0 || retiredBuffs_.empty()) return;
    std::vector<std::unique_ptr<Buff>> retired;
    // The list is moved out before the buffs are destroyed at the end of the scope, so a buff
    // retired by one of their destructors goes into the emptied member, not into the vector being
    // torn down.
    retired.swap(retiredBuffs_);
}

}  // namespace zel
