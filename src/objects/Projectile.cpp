/*
 * Builds projectiles from table rows and runs them through the battle. The factory picks the class
 * by the row's type and runs its init; startCast then splits the damage into one share per wave.
 * The attack sequence number ties the rest together: its distance from firstWave selects the
 * share, and targets remember the last number that struck them. Flags decide whether a hit, a
 * timer or a skeleton event moves it on. Skeleton callbacks are only queued while the skeleton
 * updates, then handled in order, where they may replace the hit box, advance the wave or end the
 * projectile.
 */
#include "objects/Projectile.h"

#include <algorithm>
#include <cmath>

#include "app/GameContext.h"
#include "battle/GameScene.h"
#include "engine/media/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "objects/BattleRandom.h"
#include "objects/Hit.h"
#include "objects/Initialized.h"
#include "objects/Player.h"
#include "objects/ShownInBattle.h"
#include "objects/Unit.h"
#include "resource/CombatTables.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"
#include "sprites/BaseSprite.h"
#include "sprites/SkeletonEvents.h"
#include "sprites/UnitSprite.h"

namespace zel {

namespace {
// Increased before use, so the first projectile after a reset gets serial 1.
unsigned g_projectileSerial = 0;

// The comparisons are strict: boxes that merely share an edge, such as 0 to 10 and 10 to 20, do
// not overlap.
bool overlaps(const Rect2D& a, const Rect2D& b) {
    return a.minX < b.maxX && a.minY < b.maxY && a.maxX > b.minX && a.maxY > b.minY;
}

}  // namespace

// "a/b/c" gives "a" and "b/c". Without a slash both outputs keep their former contents.
bool Projectile::splitState(const std::string& text, std::string& skeleton, std::string& anim) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    skeleton = text.substr(0, slash);
    anim = text.substr(slash + 1);
    return true;
}

// The row of a projectile made without one (tests): every value at its default.
const ProjectileData& noRow() {
    // Static because projectiles keep this row's address in data for as long as they live.
    static const ProjectileData row;
    return row;
}

Projectile::Projectile(const ProjectileData* r, unsigned serial)
    : Object(TYPE_PROJECTILE, serial), data(r ? r : &noRow()) {
    // From here on the row is never null. In speed, range and zTolerance a 0 means "not given" and
    // is replaced by a default, so a row cannot ask for a speed of 0 this way.
    const ProjectileData* row = data;
    projectileId = row->id;
    isBreak = row->isBreak;
    flags = row->flags;
    spriteName = row->sprite.str();
    kind = row->type;
    speedInt = row->speed != 0 ? row->speed : 100;
    yspeedInt = row->yspeed;
    range = row->range != 0 ? row->range : 200;
    zTolerance = row->zTolerance != 0.f ? row->zTolerance : physics::combat::zTolerance;
    speed = static_cast<float>(speedInt);
    yspeed = static_cast<float>(yspeedInt);
    // No split over zero hits: such a row counts as one.
    hitTimes = std::max(1, row->hitTimes);
    firstWave = attackSeqno;
}

Projectile::~Projectile() {
    // The parent node holds a reference of its own, so dropping ours alone would leave the picture
    // on screen.
    if (display) display->removeFromParent();
}

void Projectile::setDisplay(eng::Node* node) {
    if (display == node) return;
    // The new node is held before the old one is removed, in case it was kept alive only through
    // the old one.
    eng::RefPtr<eng::Node> next(node);
    if (display) display->removeFromParent();
    display = std::move(next);
}

// Looked up by id at each call instead of keeping a pointer, which would dangle once the caster
// has left.
Unit* Projectile::owner() const { return scene ? scene->findUnit(ownerId) : nullptr; }

bool Projectile::init(Unit* o, float x, float y, float z) {
    // Camp and facing are copied, so the projectile can still tell friend from foe after its
    // caster is gone.
    if (o) {
        ownerId = o->guid;
        camp = o->camp;
        facing = o->facing;
    }
    // With FROM_OWNER the given coordinates are replaced. Only the x offset is mirrored: an owner
    // at x 300 facing left with xoff 40 gives 260.
    if (hasFlag(FROM_OWNER) && o) {
        x = o->pos.x + static_cast<float>(data->xoff) * (facing == FACING_LEFT ? -1.f : 1.f);
        y = o->pos.y + static_cast<float>(data->yoff);
        z = o->pos.z + static_cast<float>(data->zoff);
    }
    setPos({x, y, z});
    firstWave = attackSeqno;
    return true;
}

// Must follow init, which may still change hitTimes. The shares add up to the full damage, the
// last one taking the remainder: 100 over 3 waves is 33, 33 and 34. An INERT projectile gets no
// shares.
void Projectile::startCast(int damage) {
    // init copies the facing before a display exists; this call applies the mirroring to the node
    // created since.
    setFacing(facing);
    if (hasFlag(INERT)) return;
    totalDamage = damage;
    damagePerHit.assign(static_cast<size_t>(hitTimes), damage / hitTimes);
    damagePerHit.back() += damage % hitTimes;
}

// Armour is divided by the number of waves, so a full series is charged for it about once. A share
// of 33 against armour 30 in 3 waves leaves 23; the floor is a tenth of the share, here 3, and at
// least 1. The random factor starts at 90 percent, which turns 23 into 20.
int Projectile::calcDamage(const Unit* target) const {
    const int i = waveIndex();
    // The size test also covers a projectile whose startCast has not filled the shares.
    if (i < 0 || i >= hitTimes || static_cast<size_t>(i) >= damagePerHit.size()) return 0;
    const int base = damagePerHit[static_cast<size_t>(i)];
    // Signed: a negative armour adds to the damage instead of wrapping around.
    const int reduced = base - (target ? target->armor() : 0) / hitTimes;
    const int floor = std::max(1, static_cast<int>(base * 0.1));
    return std::max(reduced, floor) * (90 + battleRandom(21)) / 100;
}

void Projectile::destroy() {
    if (removed) return;
    // Set before the scene is told, so a nested call returns at once and the projectile is handed
    // over for removal a single time.
    removed = true;
    if (scene) scene->removeProjectile(this);
}

void Projectile::setFacing(Facing f) {
    facing = f;
    // The absolute value keeps the size and changes only the sign, so setting the same facing
    // twice does not flip the picture back.
    if (display) display->setScaleX(f == FACING_LEFT ? -std::fabs(display->getScaleX()) : std::fabs(display->getScaleX()));
}

Rect2D Projectile::getBodyBox() const {
    Rect2D b = bodyBox;
    // Negating swaps the two edges, which keeps minX below maxX: 10 to 30 becomes -30 to -10.
    if (facing != FACING_RIGHT) b = {-bodyBox.maxX, bodyBox.minY, -bodyBox.minX, bodyBox.maxY};
    return {b.minX + pos.x, b.minY + pos.y, b.maxX + pos.x, b.maxY + pos.y};
}

// The wave advances first, then the projectile moves, and the hit test uses the new position.
void Projectile::update(float dt) {
    if (hasFlag(HIT_INTERVAL) && intervalRunning) {
        // At most one wave is advanced per update, however long dt is, and the timer restarts from
        // the full interval.
        if (dt >= intervalTimer) {
            incHitTimes();
            intervalTimer = data->interval;
        } else {
            intervalTimer -= dt;
        }
    }
    updatePhysics(dt);
    updateAttack();
    refreshDisplay();
}

void Projectile::updatePhysics(float) {}

void Projectile::updateAttack() {
    if (!scene || scene->battlePhase != 1 || hasFlag(INERT)) return;
    // A wave index at hitTimes is spent: no hit of damage 0.
    const int i = waveIndex();
    if (i < 0 || i >= hitTimes) return;
    const Rect2D box = getBodyBox();
    // A box with practically no area counts as no box, so nothing can be struck until a real one
    // is set.
    if ((box.maxX - box.minX) * (box.maxY - box.minY) < 0.1f) return;
    const uint64_t key = guid.key();
    bool hit = false;
    scene->forEachUnitMeeting(box, pos.z, zTolerance, [&](Unit* u) {
        if (std::fabs(u->pos.z - pos.z) > zTolerance || !isHostile(u)) return true;
        auto rec = u->hitRecords.find(key);
        const unsigned last = rec == u->hitRecords.end() ? 0 : rec->second;
        // Equal numbers mean this wave has already struck the unit. After a hit in wave 5 the unit
        // is passed over until the number reaches 6.
        if (last >= attackSeqno || !u->canBeAttacked() || !overlaps(box, u->getBodyBox())) return true;
        // Recorded before attack, which may advance the number. Recorded afterwards, the unit
        // would be marked for the coming wave and miss it.
        u->recordHit(key, attackSeqno);
        attack(u);
        hit = true;
        return !removed;
    });
    // The interval clock starts with the first hit, not with the launch.
    if (hit && hasFlag(HIT_INTERVAL) && !intervalRunning) {
        intervalRunning = true;
        intervalTimer = data->interval;
    }
}

void Projectile::attack(Unit* target) {
    const int damage = calcDamage(target);
    if (target->sprite && !data->hit.view().empty() && data->hit.view() != "none")
        target->sprite->playHit(data->hit.str(), 1.f, Hit::calcRotate(6, attackSeqno));
    if (scene) scene->incComboNumber(camp);
    if (target->sprite) target->sprite->playDamageNumber(damage, false);
    target->beAttacked(this, damage, static_cast<float>(data->xforce), static_cast<float>(data->yforce), 4, 0.f, 0.f,
                       isBreak, true, true);
    // Comes last because the damage above was taken from the current wave's share.
    if (hasFlag(HIT_ADVANCES)) incHitTimes();
}

// With 3 waves the third advance brings the index to 3 and ends the projectile. destroy is
// virtual, so an animated one explodes first.
void Projectile::incHitTimes() {
    nextAttackSeqno();
    if (hasFlag(DIE_AFTER_HITS) && waveIndex() >= hitTimes) destroy();
}

void Projectile::refreshDisplay() {
    if (!display) return;
    display->setPosition(static_cast<float>(getViewX()), static_cast<float>(getViewY()));
    // A smaller z gives a higher order and is drawn in front: z 200 becomes 800.
    display->setLocalZOrder(1000 - static_cast<int>(pos.z));
}

void Projectile::onEnterScene(const Vec3& position) { enterShown(*this, position); }

void Projectile::preExitScene() { exitShown(*this); }

// ---- Skeleton callbacks ---------------------------------------------------------------------

void Projectile::bindAnimation(eng::skel::SkeletonAnimation* anim, bool endDestroys) {
    // Fires inside anim->update, so it only stores the event. Type 1 marks an attack, 2 a sound,
    // and 0 is ignored later.
    anim->setEventListener([this](int, const eng::skel::SkeletonEvent& e) {
        queued_.push_back({0, e.stringValue, e.intValue, e.floatValue, {}});
        queued_.back().type = e.name() == BaseSprite::EVENT_NAME_ATTACK_BEGIN ? 1 : e.name() == "sound" ? 2 : 0;
    });
    if (endDestroys)
        anim->setCompleteListener([this](int, int) { endQueued_ = true; });
}

void Projectile::tickAnimation(eng::skel::SkeletonAnimation* anim, float dt) {
    if (!anim) return;
    anim->update(dt);
    std::vector<SpriteEvent> events;
    // The swap gives the loop a list of its own, so anything queued by a handler waits for the
    // next tick. Events run before the end, so an attack in the closing frame still counts.
    events.swap(queued_);
    for (const SpriteEvent& e : events) handleAnimEvent(e, anim);
    if (endQueued_) {
        endQueued_ = false;
        handleAnimEnd();
    }
}

void Projectile::handleAnimEvent(const SpriteEvent& e, eng::skel::SkeletonAnimation* anim) {
    if (e.type == 1) {
        // The event's text names the new hit box. It is in place before the wave advances, so the
        // new wave is tested with its own box.
        sp::getBoudingBox(bodyBox, anim, "ba", e.strValue);
        if (hasFlag(EVENT_ADVANCES)) incHitTimes();
    } else if (e.type == 2) {
        SpriteEvent sound = e;
        sound.type = 5;
        handleSound(sound);
    }
}

// ---- Straight -------------------------------------------------------------------------------

bool StraightProjectile::init(Unit* o, float x, float y, float z) {
    Projectile::init(o, x, y, z);
    // A missing picture does not fail init; the projectile then flies with the box it had.
    picture = eng::Sprite::create("projectile/" + spriteName + ".png");
    if (picture) {
        setDisplay(picture);
        const eng::Rect r = picture->getBoundingBox();
        bodyBox = {std::min(r.getMinX(), r.getMaxX()), std::min(r.getMinY(), r.getMaxY()), std::max(r.getMinX(), r.getMaxX()),
                   std::max(r.getMinY(), r.getMaxY())};
    }
    return true;
}

void StraightProjectile::updatePhysics(float dt) {
    const float step = dt * speed;
    travelled += step;
    // Only the horizontal way counts towards the range, and the move of this frame is still made.
    // At speed 100 and range 200 the flight lasts two seconds.
    if (travelled >= static_cast<float>(range)) destroy();
    pos.x += facing == FACING_RIGHT ? step : -step;
    pos.y = std::max(0.f, pos.y + dt * yspeed);
    // A ylimit of 0 means no ceiling; the ground at 0 holds in either case.
    if (data->ylimit != 0) pos.y = std::min(pos.y, static_cast<float>(data->ylimit));
}

// ---- Animated straight ----------------------------------------------------------------------

bool AnimStraightProjectile::init(Unit* o, float x, float y, float z) {
    // Calls the base init directly, past StraightProjectile's, because the display is a skeleton
    // here and no picture is loaded.
    Projectile::init(o, x, y, z);
    if (spriteName.empty()) return false;
    anim = ResourceManager::instance().makeSkeletonAnimation(spriteName);
    if (!anim) return false;
    anim->setUpdateSelf(false);  // advanced by update(), in the battle's frame
    setDisplay(anim);
    anim->setAnimation(0, FLY_ANIM_NAME, true);
    bindAnimation(anim, true);
    sp::getBoudingBox(bodyBox, anim, "bd", "bd");
    return true;
}

void AnimStraightProjectile::update(float dt) {
    // Ticked even while exploding, since the end of that animation is what removes the projectile.
    // Movement and hits stop at the line below.
    tickAnimation(anim, dt);
    if (exploding) return;
    StraightProjectile::update(dt);
}

// Ends in two steps. The first call starts the explosion and leaves removed false; handleAnimEnd
// then calls the base version. Without an explosion animation the removal is immediate.
void AnimStraightProjectile::destroy() {
    if (exploding || removed) return;
    exploding = true;
    if (anim && anim->hasAnimation(EXPLODE_ANIM_NAME)) {
        anim->setAnimation(0, EXPLODE_ANIM_NAME, false);
    } else {
        Projectile::destroy();
    }
}

void AnimStraightProjectile::handleAnimEnd() {
    // The looping flight animation also reports completions, which must not end the projectile.
    if (exploding) Projectile::destroy();
}

// ---- Skyfall --------------------------------------------------------------------------------

SkyfallProjectile::~SkyfallProjectile() {
    if (strike) strike->removeFromParent();
}

bool SkyfallProjectile::init(Unit* o, float x, float y, float z) {
    Projectile::init(o, x, y, z);
    auto& rm = ResourceManager::instance();
    std::string skel;
    const std::string state0 = data->state0.str();
    if (!state0.empty()) {
        if (!splitState(state0, skel, markerAnim)) return false;
        marker = rm.makeSkeletonAnimation(skel);
        if (!marker) return false;
        marker->setUpdateSelf(false);  // advanced by update(), as the strike is
        const float s = data->state0Scale != 0.f ? data->state0Scale : 1.f;
        marker->setScale(s);
        if (data->state0Flip) marker->setScaleX(-s);
    }
    if (!splitState(data->state1.str(), skel, strikeAnim)) return false;
    strike = rm.makeSkeletonAnimation(skel);
    if (!strike) return false;
    strike->setUpdateSelf(false);
    const float s = data->state1Scale != 0.f ? data->state1Scale : 1.f;
    strike->setScale(s);
    if (data->state1Flip) strike->setScaleX(-s);
    bindAnimation(strike.get(), true);
    // The strike's own "attack_begin" events replace the row's number of waves, so this has to
    // happen before startCast splits the damage.
    hitTimes = std::max(1, strike->getEventNumber(strikeAnim, BaseSprite::EVENT_NAME_ATTACK_BEGIN));
    firstWave = attackSeqno + 1;  // nothing is dealt before the strike's first "attack_begin"
    traceTimer = data->traceDur;
    fireTimer = data->fireDelay;
    setDisplay(eng::Node::create());
    if (marker) {
        display->addChild(marker);
        marker->setAnimation(0, markerAnim, true);
        // Phase 0 follows the hero, 1 waits out the fire delay and 2 strikes. With neither a
        // marker nor a delay the strike starts within init.
        phase = traceTimer > 0.f ? 0 : 1;
    } else if (fireTimer > 0.f) {
        phase = 1;
    } else {
        startStrike();
    }
    return true;
}

void SkyfallProjectile::startStrike() {
    if (marker) {
        marker->removeFromParent();
        // The display may have held the last reference, and update tests this pointer, so it is
        // cleared.
        marker = nullptr;
    }
    display->addChild(strike.get());
    strike->setAnimation(0, strikeAnim, false);
    phase = 2;
}

// Replaces the base update altogether, so the interval timer and updatePhysics play no part here.
// Hits are tested in phase 2 only.
void SkyfallProjectile::update(float dt) {
    if (phase == 0) {
        Player* hero = scene ? scene->heroUnit() : nullptr;
        if (dt < traceTimer) {
            traceTimer -= dt;
            if (hero) {
                pos.x = hero->pos.x;
                pos.z = hero->pos.z;
                // Following stops when the boxes meet or the time runs out. The fire delay begins
                // to count with the next update.
                if (overlaps(getBodyBox(), hero->getBodyBox())) phase = 1;
            }
        } else {
            phase = 1;
        }
    } else if (phase == 1) {
        if (dt < fireTimer)
            fireTimer -= dt;
        else
            startStrike();
    }
    if (marker) marker->update(dt);
    if (phase == 2) {
        tickAnimation(strike.get(), dt);
        updateAttack();
    }
    refreshDisplay();
    // One step lower than other objects at the same depth, so the marker lies beneath them: z 200
    // gives 799 instead of 800.
    if (phase != 2 && display) display->setLocalZOrder(1000 - static_cast<int>(pos.z + 1.f));
}

// ---- Factory --------------------------------------------------------------------------------

Projectile* ProjectileFactory::make(int id, Unit* owner, float x, float y, float z) {
    const ProjectileData* row = ResourceManager::instance().getProjectileData(id);
    if (!row) return nullptr;
    std::unique_ptr<Projectile> p;
    switch (row->type) {
        case Projectile::KIND_STRAIGHT: p = std::make_unique<StraightProjectile>(row, ++g_projectileSerial); break;
        case Projectile::KIND_SKYFALL: p = std::make_unique<SkyfallProjectile>(row, ++g_projectileSerial); break;
        case Projectile::KIND_ANIM_STRAIGHT: p = std::make_unique<AnimStraightProjectile>(row, ++g_projectileSerial); break;
        default: return nullptr;
    }
    // Replaces the 100 that the constructor puts in for a missing speed.
    if (row->type == Projectile::KIND_SKYFALL && row->speed == 0) p->speed = 6.f;
    return initialized(std::move(p), [&](Projectile& made) { return made.init(owner, x, y, z); });
}

void ProjectileFactory::resetSerials() { g_projectileSerial = 0; }

}  // namespace zel
