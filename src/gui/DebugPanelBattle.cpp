/*
 * Writes one log line for each request, with its numbers and the battle's level, and leaves the
 * battle unchanged.
 */
#include "gui/DebugPanelBattle.h"

#include "battle/GameScene.h"
#include "engine/core/Log.h"

namespace zel::debugbattle {

// The battle comes by reference, so a caller must have one: DebugPanel tests
// GameContext::gameScene before it dereferences it.
void spawnMob(GameScene& battle, int mobId) {
    ENG_LOG("debug: mob %d for level %d waits for the battle model", mobId, battle.levelId);
}

void giveItem(GameScene& battle, int itemId, int count) {
    ENG_LOG("debug: item %d x%d for level %d waits for the battle hero", itemId, count, battle.levelId);
}

void giveBuff(GameScene& battle, int buffId, int level) {
    ENG_LOG("debug: buff %d level %d for level %d waits for the battle buffs", buffId, level, battle.levelId);
}

void dropPickup(GameScene& battle, int itemId, int count) {
    ENG_LOG("debug: pickup %d x%d for level %d waits for the battle pickups", itemId, count, battle.levelId);
}

}  // namespace zel::debugbattle
