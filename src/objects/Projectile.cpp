#include "objects/Projectile.h"

#include "battle/GameScene.h"
#include "objects/Unit.h"
#include "resource/ResourceManager.h"

namespace zel {

namespace {
unsigned g_projectileSerial = 0;
}  // namespace

Projectile::Projectile(const ProjectileData* row, unsigned serial) : Object(TYPE_PROJECTILE, serial), data(row) {}

void Projectile::onEnterScene(const Vec3& position) {
    setPos(position);
    if (scene) scene->enter(this);
}

void Projectile::preExitScene() {
    if (scene) scene->exit(this);
}

Projectile* ProjectileFactory::make(int id, Unit* owner, float x, float y, float z) {
    const ProjectileData* row = ResourceManager::instance().getProjectileData(id);
    if (!row || row->type < 0 || row->type > 2) return nullptr;
    auto* p = new Projectile(row, ++g_projectileSerial);
    if (owner) {
        p->owner = owner->guid;
        p->camp = owner->camp;
        p->facing = owner->facing;
    }
    p->setPos({x, y, z});
    return p;
}

void ProjectileFactory::resetSerials() { g_projectileSerial = 0; }

}  // namespace zel
