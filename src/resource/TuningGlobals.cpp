/*
 * Defines the global tuning values and fills them from JSON files. Tables tie each file key to the
 * address of its variable and its built-in value; the loaders and the reset both walk these
 * tables, so a setting missing from them is neither loaded nor reset by the loops. The values are
 * plain globals without locking.
 */
#include "resource/TuningGlobals.h"

#include <iterator>

#include <rapidjson/document.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "resource/ConfigReader.h"

namespace zel {

namespace physics::combat {
// These starting values are repeated in the builtIn column of the tables below. Change both
// together, or resetTuningGlobals will restore something other than the value at program start.
float zTolerance = 10;
float floatHitVx = 100;
float floatHitVy = 200;
float floatDieVx = 450;
float floatDieVy = 600;
float shiftDieVx = 100;
float zTolerancePickup = 50;
}  // namespace physics::combat

namespace physics::env {
float walkSpeed = 100;
float frictionGround = 10;
float frictionAir = 10;
float gravity = 800;
float maxYVelocity = 100;
float joystickAngle = 22.5f;
// Has no entry in kEnv, so loading leaves it alone and resetTuningGlobals sets it by hand.
float minAirXVelocity = 150;
}  // namespace physics::env

namespace option {
int visualbox = 0;
int disableSound = 0;
int disableLevel = 0;
int disableCD = 0;
int disableSP = 0;
int spRefillRate = 10;
int spRefillPerAttack = 0;
int petSpecEnableLv = 10;
float incExpRatio = 0.1f;
float decDamageRatio = 0.05f;
float incAttackRatio = 0.05f;
float recoverHpSpRatio = 0.05f;
int dgnFree = 0;
int dgnLockID = 5;
int levelEnergy = 10;
int hasGuide = 1;
int multiThread = 1;
}  // namespace option

namespace {

// The table entries are const, but var points to a mutable global, and loading and resetting write
// through it.
struct FloatKey {
    const char* key;
    float* var;
    float builtIn;
};
// Kept apart from FloatKey because the type of var decides how the value is read: getInt here,
// getFloat there.
struct IntKey {
    const char* key;
    int* var;
    int builtIn;
};

namespace pc = physics::combat;
namespace pe = physics::env;
namespace op = option;

// A new combat value needs its definition, its extern declaration and a line here; the loader and
// the reset pick it up through the array size.
const FloatKey kCombat[] = {
    {"zTolerance", &pc::zTolerance, 10},   {"floatHitVx", &pc::floatHitVx, 100},
    {"floatHitVy", &pc::floatHitVy, 200},  {"floatDieVx", &pc::floatDieVx, 450},
    {"floatDieVy", &pc::floatDieVy, 600},  {"shiftDieVx", &pc::shiftDieVx, 100},
    {"zTolerancePickup", &pc::zTolerancePickup, 50},
};
const FloatKey kEnv[] = {
    {"walkSpeed", &pe::walkSpeed, 100},   {"frictionGround", &pe::frictionGround, 10},
    {"frictionAir", &pe::frictionAir, 10}, {"gravity", &pe::gravity, 800},
    {"maxYVelocity", &pe::maxYVelocity, 100}, {"joystickAngle", &pe::joystickAngle, 22.5f},
};
// The integer half of option.json; the fractional settings are in kOptionFloats, and
// loadOptionGlobals passes both tables for the same file.
const IntKey kOptionInts[] = {
    {"visualbox", &op::visualbox, 0},
    {"disableSound", &op::disableSound, 0},
    {"disableLevel", &op::disableLevel, 0},
    {"disableCD", &op::disableCD, 0},
    {"disableSP", &op::disableSP, 0},
    {"spRefillRate", &op::spRefillRate, 10},
    {"spRefillPerAttack", &op::spRefillPerAttack, 0},
    {"petSpecEnableLv", &op::petSpecEnableLv, 10},
    {"dgnFree", &op::dgnFree, 0},
    {"dgnLockID", &op::dgnLockID, 5},
    {"levelEnergy", &op::levelEnergy, 10},
    {"hasGuide", &op::hasGuide, 1},
    {"multiThread", &op::multiThread, 1},
};
const FloatKey kOptionFloats[] = {
    {"incExpRatio", &op::incExpRatio, 0.1f},
    {"decDamageRatio", &op::decDamageRatio, 0.05f},
    {"incAttackRatio", &op::incAttackRatio, 0.05f},
    {"recoverHpSpRatio", &op::recoverHpSpRatio, 0.05f},
};

// The object holding the keys: the first element of the file's array, or null (built-ins stay).
const JValue* settingsObject(const char* file, rapidjson::Document& doc) {
    // The emptiness test has to come before doc[0], since RapidJSON does not allow indexing past
    // the end of an array.
    if (!parseTable(file, doc) || doc.Empty()) return nullptr;
    const JValue& first = doc[0];
    if (!first.IsObject()) {
        ENG_ERROR("config %s: first element is not an object, built-in values kept", file);
        return nullptr;
    }
    // Points into doc, so the caller must keep the document alive while it reads the settings.
    return &first;
}

// Without a settings object nothing is written, and the variables keep what they held before,
// which is the built-in value unless an earlier load changed it.
void readFile(const char* file, const FloatKey* floats, size_t nf, const IntKey* ints, size_t ni) {
    rapidjson::Document doc;
    const JValue* obj = settingsObject(file, doc);
    if (!obj) return;
    // The fallback is 0, not builtIn: a physicsEnv.json whose object holds just "gravity": 900
    // sets gravity to 900 and walkSpeed, friction and the rest of kEnv to 0. A file that is
    // present must therefore list all its keys.
    for (size_t i = 0; i < nf; ++i) *floats[i].var = eng::json::getFloat(*obj, floats[i].key, 0.0f);
    for (size_t i = 0; i < ni; ++i) *ints[i].var = eng::json::getInt(*obj, ints[i].key, 0);
}

}  // namespace

void resetTuningGlobals() {
    for (const auto& k : kCombat) *k.var = k.builtIn;
    for (const auto& k : kEnv) *k.var = k.builtIn;
    for (const auto& k : kOptionInts) *k.var = k.builtIn;
    for (const auto& k : kOptionFloats) *k.var = k.builtIn;
    pe::minAirXVelocity = 150;
}

// The two files are independent: if one can't be used, the other is still applied.
void loadPhysicsGlobals() {
    readFile("physicsCombat.json", kCombat, std::size(kCombat), nullptr, 0);
    readFile("physicsEnv.json", kEnv, std::size(kEnv), nullptr, 0);
}

void loadOptionGlobals() {
    readFile("option.json", kOptionFloats, std::size(kOptionFloats), kOptionInts, std::size(kOptionInts));
}

}  // namespace zel
