#pragma once
// Process-wide tuning values with built-in defaults. When their file parses to an array
// whose first element is an object, every key below is taken from that object (absent or
// null: 0); a missing, unparsable or empty file keeps the built-ins.
namespace zel {

namespace physics::combat {
extern float zTolerance;        // "zTolerance" 10
extern float floatHitVx;        // "floatHitVx" 100
extern float floatHitVy;        // "floatHitVy" 200
extern float floatDieVx;        // "floatDieVx" 450
extern float floatDieVy;        // "floatDieVy" 600
extern float shiftDieVx;        // "shiftDieVx" 100
extern float zTolerancePickup;  // "zTolerancePickup" 50
}  // namespace physics::combat

namespace physics::env {
extern float walkSpeed;       // "walkSpeed" 100
extern float frictionGround;  // "frictionGround" 10
extern float frictionAir;     // "frictionAir" 10
extern float gravity;         // "gravity" 800
extern float maxYVelocity;    // "maxYVelocity" 100
extern float joystickAngle;   // "joystickAngle" 22.5
extern float minAirXVelocity; // 150, never read from the file
}  // namespace physics::env

namespace option {
extern int visualbox;          // 0
extern int disableSound;       // 0
extern int disableLevel;       // 0
extern int disableCD;          // 0
extern int disableSP;          // 0
extern int spRefillRate;       // 10
extern int spRefillPerAttack;  // 0
extern int petSpecEnableLv;    // 10
extern float incExpRatio;      // 0.1
extern float decDamageRatio;   // 0.05
extern float incAttackRatio;   // 0.05
extern float recoverHpSpRatio; // 0.05
extern int dgnFree;            // 0
extern int dgnLockID;          // 5
extern int levelEnergy;        // 10
extern int hasGuide;           // 1
extern int multiThread;        // 1
}  // namespace option

// Back to the built-in values of all three groups.
void resetTuningGlobals();
// Reads the physics files ("physicsCombat.json", "physicsEnv.json") / "option.json".
void loadPhysicsGlobals();
void loadOptionGlobals();

}  // namespace zel
