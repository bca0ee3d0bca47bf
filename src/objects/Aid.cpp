#include "objects/Aid.h"

#include "battle/GameScene.h"

namespace zel {

Aid::Aid(int aidId) : Unit(TYPE_AID, static_cast<unsigned>(aidId)) { camp = CAMP_AID; }

void Aid::onEnterScene(const Vec3& position) {
    setPos(position);
    physics->reset(position.x, position.y, position.z);
    if (scene) scene->enter(this);
}

void Aid::preExitScene() {
    if (scene) scene->exit(this);
}

void Aid::update(float dt) {
    Unit::update(dt);
    updateBody(dt);
}

}  // namespace zel
