#include "objects/PickupObj.h"

#include "battle/GameScene.h"

namespace zel {

namespace {
unsigned g_pickupSerial = 0;
}  // namespace

PickupObj::PickupObj(int item, int n, unsigned serial) : Object(TYPE_PICKUP, serial), itemId(item), count(n) {}

void PickupObj::onEnterScene(const Vec3& position) {
    setPos(position);
    if (scene) scene->enter(this);
}

void PickupObj::preExitScene() {
    if (scene) scene->exit(this);
}

PickupObj* PickupObjFactory::make(int itemId, int count, float x, float y, float z) {
    auto* p = new PickupObj(itemId, count, ++g_pickupSerial);
    p->setPos({x, y, z});
    return p;
}

void PickupObjFactory::resetSerials() { g_pickupSerial = 0; }

}  // namespace zel
