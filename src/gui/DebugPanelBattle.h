#pragma once
// What the developer panel asks of a running battle: a mob at the hero's view position (z 0,
// delay 0.2 s, entry effect 1), an item for the hero, a battle buff on the hero from the hero,
// and a pickup drop {id, count, chance 10} at the hero (100 up, 0 across).
//
// The battle model's hero, spawning, pickups and buffs come with the battle world; until then
// these write a log line and change nothing.
namespace zel {

class GameScene;

namespace debugbattle {

void spawnMob(GameScene& battle, int mobId);
void giveItem(GameScene& battle, int itemId, int count);
void giveBuff(GameScene& battle, int buffId, int level);
void dropPickup(GameScene& battle, int itemId, int count);

}  // namespace debugbattle
}  // namespace zel
