#pragma once
// An enemy built from a row of the mob table and driven by its AI: its sprite with a health bar
// or the boss bar, its skill lists and own buff, its loot rolls, the experience it gives the
// hero, its quest and achievement counts, its death on the ground or in the air, and the endless
// boss's reward reactor.
#include <memory>
#include <string>
#include <vector>

#include "objects/Unit.h"

namespace zel {

class MobAI;
class MobSprite;
struct MobData;

class Mob : public Unit {
public:
    static constexpr int TUTORIAL_BOSS = 900010;
    static constexpr int SWORD_ONLY_MOB = 160001;

    Mob(unsigned mobId, unsigned instanceId);
    ~Mob() override;

    // False when the mob id is missing from the table or its skeleton cannot be loaded.
    virtual bool init();
    // The animations an enemy of the row plays: its states and the actions of its skills.
    static std::vector<std::string> playedAnimations(const MobData& row);
    void loadSkillIds(const MobData& row);
    // Made on first use and cached; null when the skill table lacks the id.
    Skill* getSkill(int skillId) override;
    void setAIFireTime(int ms);

    void update(float dt) override;
    void onEnterScene(const Vec3& position) override;
    void preExitScene() override;
    void postExitScene() override {}
    void addHp(int delta) override;
    void die() override;
    void setLiveState(LiveState s) override;
    Unit* findNearestEnemy() override;
    using Unit::beAttacked;
    void beAttacked(Object* attacker, int damage, float forceX, float forceY, int skillType, float offsetX,
                    float offsetY, int interrupt, bool sound);

    bool canotFall() const;
    bool isBoss() const { return rank == 2; }
    bool isElite() const { return rank == 1; }

    unsigned mobId = 0;
    const MobData* mobData = nullptr;
    // The unit's sprite as the enemy's kind of sprite (null for another kind).
    MobSprite* mobSprite() const;
    std::vector<int> specialSkillIds, normalSkillIds, specialSkillPercents;
    std::unique_ptr<MobAI> ai;
    int rank = 0;

private:
    void dropLoot();
    bool isEndlessLevel() const;
};

}  // namespace zel
