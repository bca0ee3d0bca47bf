#pragma once
// Ranged attacks, thrown weapons and strikes from above.
//
// Stand-in: an object of the projectile type in its caster's camp that carries its damage
// and registers with the battle model; flight, hits and the three kinds come with the
// projectiles.
#include "objects/Object.h"

namespace zel {

class Unit;
struct ProjectileData;

class Projectile : public Object {
public:
    Projectile(const ProjectileData* row, unsigned instanceId);
    void onEnterScene(const Vec3& position) override;
    void preExitScene() override;
    void setDamage(int d) { damage = d; }

    const ProjectileData* data = nullptr;
    GUID owner;  // the caster, looked up through the battle model
    int damage = 0;
};

class ProjectileFactory {
public:
    // Null when the id is missing or its type is not 0, 1 or 2.
    static Projectile* make(int id, Unit* owner, float x, float y, float z);
    static void resetSerials();
};

}  // namespace zel
