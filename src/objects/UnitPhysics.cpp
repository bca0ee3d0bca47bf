/*
 * Moves a unit one frame at a time. Commands such as jump, fall, shift and blink set speeds and a
 * forced stance, and refresh reads the keys, picks one kind of movement from stance and height,
 * applies the bounds and writes the result to the unit. The position is held here, so a value put
 * straight into the unit's pos is replaced at the next refresh. A height of exactly 0 means
 * grounded, and take-offs lift it slightly for that reason.
 */
#include "objects/UnitPhysics.h"

#include <cmath>

#include "battle/GameScene.h"
#include "battle/Map.h"
#include "objects/Unit.h"
#include "resource/TuningGlobals.h"
#include "sprites/UnitSprite.h"

namespace zel {

float calcParabolicTime(float apex, float g) {
    // The negated comparisons also turn away NaN, which a plain g >= 0 test would let through.
    if (!(g < 0.f) || !(apex > 0.f)) return 0.f;
    const double t = 2.0 * std::sqrt(-2.0 * static_cast<double>(apex) / static_cast<double>(g));
    return std::isfinite(t) && t > 0.0 ? static_cast<float>(t) : 0.f;
}

float calcParabolicCurveY(float total, float travelled, float apex, float g) {
    if (g > 0.f || total < 0.001f) return 0.f;
    const double T = calcParabolicTime(apex, g);
    if (T <= 0.0) return 0.f;
    // Distance stands in for time, as the ground speed is constant. With apex 100 and g -200, T is
    // 2; half way t is 1 and the height is 200 - 100 = 100, and at the end t is 2 and gives 400 -
    // 400 = 0. Beyond total the result is negative, which refresh takes as a landing.
    const double t = T * travelled / total;
    return static_cast<float>(-static_cast<double>(g) * T * 0.5 * t + static_cast<double>(g) * 0.5 * t * t);
}

UnitPhysics::UnitPhysics(Unit* owner) : unit(owner) { reset(0.f, 0.f, 0.f); }

int UnitPhysics::stance() const {
    // A forced stance hides both flight and walking until something clears it.
    if (forcedStance != STANCE_NONE) return forcedStance;
    if (height != 0.f) return STANCE_JUMP;
    if (movingX || movingZ) return STANCE_WALK;
    return STANCE_STAND;
}

void UnitPhysics::reset(float px, float ph, float pd) {
    x = px;
    height = ph;
    depth = pd;
    vx = vy = vz = 0.f;
    blinkTarget = {};
    dirX = dirZ = 1;
    stopPositive();
    forcedStance = STANCE_NONE;
}

void UnitPhysics::stop() {
    vx = vz = 0.f;
    stopPositive();
    forcedStance = STANCE_NONE;
}

bool UnitPhysics::jump(float jvx, float jvy, float jvz, bool pre) {
    // Without this, a flight after an earlier jumpTo would follow the old arc instead of vy and
    // gravity.
    jumpToTarget = false;
    vx = jvx;
    vy = jvy;
    vz = jvz;
    startJump(pre);
    return true;
}

bool UnitPhysics::jumpTo(float targetX, float targetDepth, float apexHeight, bool pre) {
    const float dx = targetX - x, dz = targetDepth - depth;
    const float dist = std::sqrt(dx * dx + dz * dz);
    // Written so that a NaN distance is refused too. It also keeps jumpDistance well above the
    // limit below which the curve returns 0.
    if (!(dist >= 1.f)) return false;
    // Gravity 0 or an apex at or below the ground gives no finite flight.
    const float T = calcParabolicTime(apexHeight, -physics::env::gravity);
    if (T <= 0.f) return false;
    jumpFrom = {x, 0.f, depth};
    jumpTarget = {targetX, 0.f, targetDepth};
    jumpApex = apexHeight;
    jumpDistance = dist;
    jumpToTarget = true;
    // Constant ground speeds that cover the distance in the flight time: for dx 30, dz 40 and T 2
    // they are 15 and 20. vy is not needed, since the curve gives the height.
    vx = dx / T;
    vz = dz / T;
    startJump(pre);
    return true;
}

void UnitPhysics::startJump(bool pre) {
    // In the pre-jump stance the speeds wait unused, because refresh does not move the unit until
    // doJump changes the stance.
    if (pre)
        forcedStance = STANCE_JUMP_PRE;
    else
        doJump();
}

void UnitPhysics::doJump() {
    forcedStance = STANCE_JUMP;
    // Refresh and stance() take a height of 0 as standing, so without this lift the flight would
    // never begin.
    height += 0.1f;
}

void UnitPhysics::fall(float fvx, float fvy) {
    // This stance also takes the unit off a jumpTo arc: refresh follows the arc only in
    // STANCE_JUMP.
    forcedStance = STANCE_FALL;
    vx = fvx;
    vy = fvy;
    vz = 0.f;
    height += 0.1f;
}

void UnitPhysics::stopInterruptableStance() {
    switch (forcedStance) {
        // The stored speeds belong to a jump that has not begun, so they go with it. A jump
        // already in the air keeps its speeds and goes on under gravity in refreshJump.
        case STANCE_JUMP_PRE:
            forcedStance = STANCE_NONE;
            vx = vy = vz = 0.f;
            break;
        case STANCE_JUMP:
        case STANCE_LAND:
        case STANCE_BLINK: forcedStance = STANCE_NONE; break;
        default: break;
    }
}

bool UnitPhysics::blink(float bx, float bh, float bd) {
    // Any forced stance, including a running blink, refuses a new one, so blinkTarget cannot
    // change before relocate uses it.
    if (forcedStance != STANCE_NONE) return false;
    forcedStance = STANCE_BLINK;
    blinkTarget = {bx, bh, bd};
    return true;
}

void UnitPhysics::relocate() {
    x = blinkTarget.x;
    height = blinkTarget.y;
    depth = blinkTarget.z;
}

void UnitPhysics::setPause(bool on) {
    paused = on;
    if (!on) return;
    vx = vy = 0.f;
    forcedStance = STANCE_NONE;
}

void UnitPhysics::trimXZ(float* px, float* pdepth) const {
    if (unit && unit->scene) unit->scene->trimXZ(px, pdepth);
}

void UnitPhysics::readKeys() {
    // Opposite keys held together cancel out, and the last direction is kept.
    if (keyLeft != keyRight) dirX = keyLeft ? -1 : 1;
    if (keyUp != keyDown) dirZ = keyUp ? 1 : -1;
    movingX = keyLeft != keyRight;
    movingZ = keyUp != keyDown;
}

void UnitPhysics::applyRootMotion() {
    if (!unit || !unit->sprite) return;
    const eng::Vec2 d = unit->sprite->getDeltaRootPos();
    x += d.x * static_cast<float>(unit->facingSign());
    height += d.y;
}

void UnitPhysics::applyShift(float dt) {
    x += vx * dt;
    const float f = dt * physics::env::frictionGround;
    // Less than one friction step is left, so the slide ends here; subtracting would turn vx
    // round. With a step of 4, a speed of 10 goes to 6, then 2, then stops.
    if (std::fabs(vx) < f) {
        vx = 0.f;
        forcedStance = STANCE_NONE;
    } else {
        vx -= std::copysign(f, vx);
    }
}

void UnitPhysics::applyWalk(float dt) {
    if (!unit || !unit->canWalk()) return;
    const double speed = (1.0 + unit->speedRatio) * unit->walkSpeed * dt;
    if (movingX && movingZ) {
        // 0.707 is about 1/sqrt(2), which keeps a diagonal walk as fast as a straight one: a step
        // of 15 becomes about 10.6 on each axis.
        x = static_cast<float>(x + speed * 0.707 * dirX);
        depth = static_cast<float>(depth + speed * 0.707 * dirZ);
    } else if (movingX) {
        x = static_cast<float>(x + speed * dirX);
    } else if (movingZ) {
        depth = static_cast<float>(depth + speed * dirZ);
    }
    unit->setFacing(dirX < 0 ? Object::FACING_LEFT : Object::FACING_RIGHT);
}

void UnitPhysics::writeBack() {
    if (unit) unit->pos = {x, height, depth};
}

void UnitPhysics::refresh(float dt) {
    readKeys();
    const float oldX = x, oldDepth = depth;
    if (paused) {
        writeBack();
        return;
    }
    // Taken before the movement, which may itself change forcedStance, for instance when a slide
    // ends.
    const int forced = forcedStance;
    if (forced == STANCE_BLINK || forced == STANCE_JUMP_PRE) {
        // No movement.
    } else if (unit && unit->specialState.hasState(SpecialState::ROOT_MOTION)) {
        applyRootMotion();
    } else if (height != 0.f) {
        if (jumpToTarget && forced == STANCE_JUMP)
            refreshJumpInterpParabola(dt);
        else
            refreshJump(dt);
        if (option::visualbox && unit && unit->scene)
            unit->scene->drawDebugPoint(static_cast<float>(unit->getViewX()), static_cast<float>(unit->getViewY()));
        // The height is set to exactly 0 because the checks for flight compare with 0; a small
        // remainder would keep the unit airborne.
        if (height < 0.0001f) {
            height = 0.f;
            if (unit) unit->land();
        }
    } else if (forced == STANCE_SHIFT) {
        applyShift(dt);
    } else {
        applyWalk(dt);
    }
    // Trimming comes before the borderline test, so the point tested is the one that would be
    // kept. A crossing undoes both x and depth but leaves the height.
    if (!unit || unit->type != Object::TYPE_AID) trimXZ(&x, &depth);
    if (unit && unit->scene && unit->scene->map && unit->scene->map->iscrossBorderline(oldX, oldDepth, x, depth)) {
        x = oldX;
        depth = oldDepth;
    }
    writeBack();
}

void UnitPhysics::refreshJump(float dt) {
    depth += vz * dt;
    x += vx * dt;
    const float minAir = physics::env::minAirXVelocity;
    const float speed = std::fabs(vx);
    if (speed > minAir) {
        // Air friction slows the unit only down to minAir. At speed 105 with a minimum of 100 and
        // a step of 8, the step is cut to 5.
        float f = physics::env::frictionAir * dt;
        if (speed < minAir + f) f = speed - minAir;
        vx = std::copysign(speed - f, vx);
    }
    // Repeated air hits make the unit drop faster: the factor is 1 at first, 1.2 at 32 hits and
    // 1.4 at 64. It scales both gravity and the limit on falling speed.
    const float s = 1.f + 0.2f * static_cast<float>((unit ? unit->airHitCount : 0) / 32);
    const float before = vy;
    vy += -physics::env::gravity * dt * s;
    const float floor = -(physics::env::maxYVelocity * s);
    if (vy < floor) vy = floor;
    if (forcedStance == STANCE_JUMP && before > 0.f && vy < 0.f && unit) unit->playStateAnimation("jump_down", 1, false);
    height += vy * dt;
}

void UnitPhysics::refreshJumpInterpParabola(float dt) {
    x += vx * dt;
    depth += vz * dt;
    // The height follows from the distance to the start point, not from adding up steps, so frame
    // length does not distort the arc.
    const float dx = x - jumpFrom.x, dz = depth - jumpFrom.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    height = calcParabolicCurveY(jumpDistance, d, jumpApex, -physics::env::gravity);
}

int PetUnitPhysics::stance() const {
    // Height plays no part for a pet, so it never reports a jump by itself.
    if (forcedStance != STANCE_NONE) return forcedStance;
    return movingX || movingZ ? STANCE_WALK : STANCE_STAND;
}

void PetUnitPhysics::refresh(float dt) {
    readKeys();
    if (unit && unit->specialState.hasState(SpecialState::ROOT_MOTION))
        applyRootMotion();
    else if (forcedStance == STANCE_SHIFT)
        applyShift(dt);
    else
        applyWalk(dt);
    writeBack();
}

}  // namespace zel
