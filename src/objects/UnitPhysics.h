#pragma once
// The movement model of a unit: walking, sliding, blinks, jumps and arcs to a target,
// knock-up falls, gravity and friction, the walkable bounds and the map's borderlines.
#include "objects/Object.h"
#include "objects/Vec3.h"

namespace zel {

class Unit;

enum Stance : int {
    STANCE_NONE = 0,
    STANCE_STAND = 1,
    STANCE_WALK = 2,
    STANCE_SHIFT = 3,
    STANCE_GRAB = 4,
    STANCE_GRABBED = 5,
    STANCE_JUMP_PRE = 6,
    STANCE_JUMP = 7,
    STANCE_LAND = 8,
    STANCE_FALL = 9,
    STANCE_LIE = 10,
    STANCE_RISE = 11,
    STANCE_BLINK = 12,
};

// The flight time of a throw that peaks at apex under gravity g (negative): 2 * sqrt(-2 * apex / g).
// 0 when that is not a finite time above 0.
float calcParabolicTime(float apex, float g);
// The height after travelled of total of a throw peaking at apex at half way; 0 when g > 0,
// total < 0.001 or the flight time is not finite and above 0.
float calcParabolicCurveY(float total, float travelled, float apex, float g);

class UnitPhysics {
public:
    explicit UnitPhysics(Unit* unit);
    virtual ~UnitPhysics() = default;
    UnitPhysics(const UnitPhysics&) = delete;
    UnitPhysics& operator=(const UnitPhysics&) = delete;

    virtual int stance() const;
    virtual void refresh(float dt);

    void reset(float x, float height, float depth);
    void setDirX(Object::Facing f) { dirX = f == Object::FACING_LEFT ? -1 : 1; }
    void stop();
    void stopPositive() { keyLeft = keyRight = keyUp = keyDown = false; }
    bool jump(float vx, float vy, float vz, bool pre);
    // Refused (false) for a target closer than 1 or a flight time that is not finite and above 0.
    bool jumpTo(float targetX, float targetDepth, float apexHeight, bool pre);
    void doJump();
    void land() { forcedStance = STANCE_LAND; }
    void shift(float v) { vx = v; forcedStance = STANCE_SHIFT; }
    void fall(float fvx, float fvy);
    void lie() { forcedStance = STANCE_LIE; }
    void rise() { forcedStance = STANCE_RISE; }
    void stopForcedStance() { forcedStance = STANCE_NONE; }
    void stopInterruptableStance();
    bool blink(float x, float height, float depth);
    void relocate();
    void setPause(bool on);
    // Holds x inside the walkable area (80 from its edges) and the depth inside the scene's range.
    void trimXZ(float* px, float* pdepth) const;

    float x = 0.f, height = 0.f, depth = 0.f;
    float vx = 0.f, vy = 0.f, vz = 0.f;
    Vec3 blinkTarget;
    int dirX = 1, dirZ = 1;
    bool paused = false;
    Unit* unit = nullptr;  // the owner
    bool movingX = false, movingZ = false;
    int forcedStance = STANCE_NONE;
    bool jumpToTarget = false;
    Vec3 jumpFrom, jumpTarget;
    float jumpApex = 0.f;
    float jumpDistance = 0.f;
    bool keyLeft = false, keyRight = false, keyUp = false, keyDown = false;

protected:
    // A jump with its speeds set: held in the pre-jump stance (pre) or taken off now.
    void startJump(bool pre);
    // Step 1 of a refresh: the keys give the directions and whether the unit walks.
    void readKeys();
    void applyRootMotion();
    void applyWalk(float dt);
    void applyShift(float dt);
    void writeBack();
    void refreshJump(float dt);
    void refreshJumpInterpParabola(float dt);
};

// A pet's physics: keys, root motion, slides and walking only; it never leaves the ground and
// is never held inside the walkable area.
class PetUnitPhysics : public UnitPhysics {
public:
    using UnitPhysics::UnitPhysics;
    int stance() const override;
    void refresh(float dt) override;
};

}  // namespace zel
