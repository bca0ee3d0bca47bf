#pragma once
// The base of every battle object: identity, camp, facing, position in the three world
// coordinates, attack numbers and the hit records of the attacks that struck it.
#include <cstdint>
#include <map>
#include <set>

#include "objects/EventableObject.h"
#include "objects/GUID.h"
#include "objects/Rect2D.h"
#include "objects/Vec3.h"

namespace zel {

class GameScene;
struct SpriteEvent;

class Object : public EventableObject {
public:
    enum Facing : int { FACING_LEFT = -1, FACING_RIGHT = 1 };
    // Type codes.
    enum Type : int {
        TYPE_PLAYER = 3,
        TYPE_MOB = 4,
        TYPE_PROJECTILE = 5,
        TYPE_PICKUP = 6,
        TYPE_REACTOR = 7,
        TYPE_PET = 8,
        TYPE_AID = 9,
    };
    // Camps. A pet or a projectile takes its owner's.
    enum Camp : int { CAMP_NONE = 0, CAMP_HERO = 100, CAMP_MOB = 250, CAMP_AID = 999 };

    Object(unsigned type, unsigned serial);
    ~Object() override;

    virtual void setFacing(Facing f);
    virtual void beAttacked(Object* attacker);
    virtual void update(float dt);
    virtual void onEnterScene(const Vec3& position);
    virtual void preExitScene();
    virtual void postExitScene();
    virtual void initPos(float x, float y);
    virtual Rect2D getBodyBox() const;
    // Whether an attack of this number may still strike: the hit records it left still count.
    virtual bool mayStrikeIn(unsigned seqno) const { return attackSeqno <= seqno; }
    virtual void moveForward(float d);
    virtual void moveBackward(float d);
    virtual void moveX(float d);
    virtual void moveY(float d);
    virtual void moveZ(float d);
    virtual void addInRangeObject(Object* other);
    // Plays the sound an event names: a sound group picks one of its members.
    virtual void handleSound(const SpriteEvent& e);

    void setScene(GameScene* s) { scene = s; }
    void enterScene(GameScene* s, const Vec3& position);
    void exitScene();
    void initPos(const Vec3& position) { initPos(position.x, position.y); }
    void setX(float x) { pos.x = x; }
    void setY(float height) { pos.y = height; }
    void setPos(const Vec3& p) { pos = p; }
    // The drawn position: (x, height + depth * 0.5), formed in double precision.
    double getViewX() const { return pos.x; }
    double getViewY() const { return static_cast<double>(pos.y) + static_cast<double>(pos.z) * 0.5; }

    float distance(const Object* other) const;
    float distanceX(const Object* other) const;
    float distanceZ(const Object* other) const;
    void setFacingTo(const Object* other);
    bool isHostile(const Object* other) const;
    unsigned nextAttackSeqno() { return ++attackSeqno; }
    // Records that the attacker of guid key `key` struck this object in its attack number seqno.
    // Now and then the records no attack can consult again go: those of attackers no longer in
    // the battle and those whose attack may strike no more (an attacker's numbers only grow).
    void recordHit(uint64_t key, unsigned seqno);
    void removeInRangeObject(Object* other);
    bool isInDungeon() const;
    bool isInTown() const { return false; }
    bool isInField() const { return false; }

    // The process-wide counter of first attack numbers, back to 1 (a new battle, tests).
    static void resetAttackSeqnoCounter();

    GUID guid;
    int type = 0;        // guid.type
    int instanceId = 0;  // guid.serial
    GameScene* scene = nullptr;
    Vec3 pos;            // x, height, depth
    std::set<GUID> inRangeObjects;
    int camp = CAMP_NONE;
    Facing facing = FACING_RIGHT;
    unsigned attackSeqno = 0;
    // Attacker's guid key -> the number of that attacker's last attack that struck this object.
    std::map<uint64_t, unsigned> hitRecords;
    size_t hitRecordsSweepAt = 4;  // the size at which the spent records are looked for next

    // Set by the battle model when the object is put into its removed list (once).
    bool removedFromScene = false;
};

}  // namespace zel
