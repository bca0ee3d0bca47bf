#include "objects/Player.h"

#include "battle/GameScene.h"

namespace zel {

Player::Player(unsigned serial) : Unit(TYPE_PLAYER, serial) { camp = CAMP_HERO; }

void Player::onEnterScene(const Vec3& position) {
    setPos(position);
    physics->reset(position.x, position.y, position.z);
    if (scene) scene->enter(this);
}

void Player::preExitScene() {
    if (scene) scene->exit(this);
}

void Player::update(float dt) {
    Unit::update(dt);
    updateBody(dt);
}

}  // namespace zel
