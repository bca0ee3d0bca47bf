// Every enemy kind of the pack can be struck: spawned as a wave spawns it, with the hero lined
// up in depth beside it, the hero's basic attack hits it; standing off the hero's line by more
// than the common depth tolerance, it is not hit.
#include <gtest/gtest.h>

#include "app/GameContext.h"
#include "objects/FightFixture.h"
#include "resource/ResourceFixture.h"
#include "resource/TuningGlobals.h"

namespace zel::test {
namespace {

using fight::Fight;

class EnemyKinds : public ResourceFixture {
protected:
    void SetUp() override {
        use(".");
        fight::loadPack();
    }
    void TearDown() override {
        GameContext::isStopMobMove = false;
        ResourceFixture::TearDown();
    }

    // The damage the hero's first basic attack deals to an enemy of that kind at depthOff from
    // the hero's line, 60 px ahead of it; -1 when the enemy cannot be made.
    static int firstBlow(int mobId, float depthOff) {
        Fight f(5);
        GameContext::isStopMobMove = true;  // the enemy stands where it entered
        Player* hero = f.addHero(500, 120);
        hero->setFacing(Object::FACING_RIGHT);
        Mob* mob = f.scene->genMob(mobId, 560, (120 + depthOff) / 2, 0, 0, 0);
        if (!mob) return -1;
        f.step();
        EXPECT_FLOAT_EQ(mob->pos.z, 120 + depthOff);
        mob->hp = mob->baseMaxHp = 1000000;
        const int before = mob->hp;
        EXPECT_TRUE(fight::tryCast(hero, Fight::HERO_COMBO[0]));
        // The blow's windows come within its animation: a second's frames are plenty.
        for (int i = 0; i < 60 && mob->hp == before; ++i) f.step();
        return before - mob->hp;
    }
};

TEST_F(EnemyKinds, EveryKindIsStruckByAHeroOnItsLine) {
    const auto& table = ResourceManager::instance().mobTable();
    ASSERT_GT(table.size(), 20u);
    const float off = physics::combat::zTolerance + 5;
    for (const auto& [id, row] : table) {
        SCOPED_TRACE("enemy " + std::to_string(id) + " " + row->name.str());
        EXPECT_GT(firstBlow(id, 0), 0) << "not struck on the hero's line";
        EXPECT_EQ(firstBlow(id, off), 0) << "struck " << off << " off the hero's line";
        EXPECT_EQ(firstBlow(id, -off), 0) << "struck " << off << " off the hero's line";
    }
}

}  // namespace
}  // namespace zel::test
