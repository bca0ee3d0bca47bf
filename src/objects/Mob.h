#pragma once
// An enemy built from a row of the mob table.
//
// Stand-in: takes its stats, scale, flags, rank, hit animations and own buff from the row and
// registers with the battle model; its sprite, health bar, AI behaviour, loot, experience and
// counts come with the enemies.
#include <memory>
#include <string>
#include <vector>

#include "objects/Unit.h"

namespace zel {

class MobAI;
struct MobData;

class Mob : public Unit {
public:
    Mob(unsigned mobId, unsigned instanceId);
    ~Mob() override;

    // False when the mob id is missing from the table.
    virtual bool init();
    void onEnterScene(const Vec3& position) override;
    void preExitScene() override;
    void update(float dt) override;

    bool canotFall() const;
    bool isBoss() const { return rank == 2; }
    bool isElite() const { return rank == 1; }

    unsigned mobId = 0;
    const MobData* mobData = nullptr;
    std::vector<int> specialSkillIds, normalSkillIds, specialSkillPercents;
    std::unique_ptr<MobAI> ai;
    int rank = 0;
};

}  // namespace zel
