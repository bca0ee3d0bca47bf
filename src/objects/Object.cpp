/*
 * Implements what battle objects share: entering and leaving a scene, distances, the camp test and
 * the hit records. Several hooks are empty here, and enterScene and exitScene call theirs in a
 * fixed order around the scene pointer. Each new object takes its first attack number from one
 * process-wide counter and then counts up on its own.
 */
#include "objects/Object.h"

#include <algorithm>
#include <cmath>

#include "app/Audio.h"
#include "battle/BattleSounds.h"
#include "battle/GameScene.h"
#include "objects/SpriteEvent.h"

namespace zel {

namespace {
// The first attack number of the next object.
unsigned g_attackSeqno = 1;
}  // namespace

void Object::resetAttackSeqnoCounter() { g_attackSeqno = 1; }

Object::Object(unsigned t, unsigned serial) : guid{t, serial}, type(static_cast<int>(t)), instanceId(static_cast<int>(serial)) {
    attackSeqno = g_attackSeqno++;
}

Object::~Object() = default;

void Object::recordHit(uint64_t key, unsigned seqno) {
    hitRecords[key] = seqno;
    // Outside a scene nothing is swept, because the attackers are looked up there.
    if (hitRecords.size() < hitRecordsSweepAt || !scene) return;
    for (auto it = hitRecords.begin(); it != hitRecords.end();) {
        const Object* attacker = scene->findHeld(it->first);
        if (!attacker || !attacker->mayStrikeIn(it->second))
            it = hitRecords.erase(it);
        else
            ++it;
    }
    // Waiting for twice the survivors keeps sweeps rare: 5 records left put the next at size 10, 1
    // left at the minimum of 4.
    hitRecordsSweepAt = std::max<size_t>(4, 2 * hitRecords.size());
}

void Object::setFacing(Facing f) { facing = f; }
void Object::beAttacked(Object*) {}
void Object::update(float) {}
void Object::onEnterScene(const Vec3&) {}
void Object::preExitScene() {}
void Object::postExitScene() {}

void Object::initPos(float x, float y) {
    pos.x = x;
    pos.y = y;
}

Rect2D Object::getBodyBox() const { return {}; }
void Object::moveForward(float) {}
void Object::moveBackward(float) {}
void Object::moveX(float) {}
void Object::moveY(float) {}
void Object::moveZ(float) {}

void Object::addInRangeObject(Object* other) {
    if (other) inRangeObjects.insert(other->guid);
}

void Object::removeInRangeObject(Object* other) {
    if (other) inRangeObjects.erase(other->guid);
}

void Object::handleSound(const SpriteEvent& e) {
    Audio::playEffect(pickGroupSound(e.strValue), false, 1.f, 0.f, 1.f);
}

void Object::enterScene(GameScene* s, const Vec3& position) {
    scene = s;
    onEnterScene(position);
}

// preExitScene still sees the scene, which Pet's override needs to sign off; postExitScene already
// finds null.
void Object::exitScene() {
    preExitScene();
    scene = nullptr;
    postExitScene();
}

float Object::distance(const Object* o) const {
    const double dx = pos.x - o->pos.x, dy = pos.y - o->pos.y, dz = pos.z - o->pos.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

float Object::distanceX(const Object* o) const { return std::fabs(pos.x - o->pos.x); }
float Object::distanceZ(const Object* o) const { return std::fabs(pos.z - o->pos.z); }

void Object::setFacingTo(const Object* o) {
    // At equal x the object turns right.
    if (o) setFacing(o->pos.x < pos.x ? FACING_LEFT : FACING_RIGHT);
}

// Not symmetric: nobody is hostile to CAMP_AID, yet an aid object is hostile to CAMP_MOB. Null is
// never hostile.
bool Object::isHostile(const Object* o) const {
    if (!o || o->camp == CAMP_AID) return false;
    if (camp == CAMP_AID && o->camp == CAMP_HERO) return false;
    return camp != o->camp;
}

bool Object::isInDungeon() const { return scene && GameScene::isDungeon(); }

}  // namespace zel
