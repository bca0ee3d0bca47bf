#include "objects/MobAI.h"

#include "battle/GameScene.h"
#include "objects/Mob.h"
#include "objects/Player.h"

namespace zel {

MobAI* MobAI::createAI(int, Mob* mob) { return new MobAI(mob); }

bool MobAI::isFaceToHero() const {
    if (!mob || !mob->scene || !mob->scene->heroUnit()) return false;
    const Player* hero = mob->scene->heroUnit();
    return (hero->pos.x < mob->pos.x) == (mob->facing == Object::FACING_LEFT);
}

}  // namespace zel
