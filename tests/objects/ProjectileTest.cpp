// Projectiles of the pack's rows: the damage split over the hit waves, no hit once the waves are
// spent, a row of zero hits counted as one, signed armour, and the flight's range.
#include <gtest/gtest.h>

#include "objects/FightFixture.h"
#include "objects/Projectile.h"
#include "resource/CombatTables.h"
#include "resource/ResourceFixture.h"

namespace zel::test {
namespace {

using fight::Fight;

// Each test launches a projectile made from one of the pack's rows and checks its damage parts,
// its hits or the length of its flight. The fixture sets a hero at x 500 and an enemy at x 560 on
// the same depth, with enough hit points to outlast every test. Tests that need a flight go
// through cast, which puts the projectile into the scene and leaves it there; tests that only need
// the numbers make one directly and delete it themselves.
class ProjectileTest : public ResourceFixture {
protected:
    void SetUp() override {
        use(".");
        fight::loadPack();
        f = std::make_unique<Fight>(3);
        hero = f->addHero(500, 100);
        hero->setFacing(Object::FACING_RIGHT);
        pup = f->addEnemy(Fight::PUP, 560, 100);
        pup->hp = pup->baseMaxHp = 100000;
        f->step();
    }
    void TearDown() override {
        // The fight goes first, while the resources it was built from are still loaded.
        f.reset();
        ResourceFixture::TearDown();
    }
    Projectile* cast(int id, int damage) {
        Projectile* p = ProjectileFactory::make(id, hero, 540, 0, 100);
        if (!p) return nullptr;
        p->setDamage(damage);
        // The box must be set before the projectile enters the scene, or it would have no area to
        // hit with.
        p->bodyBox = {-30, 0, 30, 120};  // the pack's pictures are not loaded headless
        p->enterScene(f->scene.get(), p->pos);
        return p;
    }
    std::unique_ptr<Fight> f;
    Player* hero = nullptr;
    Mob* pup = nullptr;
};

// 100 over three waves gives 33 each by whole division, and the last wave takes the remainder, 34,
// so the parts still add up to 100.
TEST_F(ProjectileTest, DamageSplitOverTheWavesAndNoHitOnceSpent) {
    Projectile* p = cast(2, 100);  // three waves, each hit starts the next
    ASSERT_TRUE(p);
    EXPECT_EQ(p->damagePerHit, (std::vector<int>{33, 33, 34}));
    int hits = 0;
    int last = pup->hp;
    for (int i = 0; i < 40 && f->scene->isLive(p); ++i) {
        f->step();
        // Hits are counted as frames in which the hit points changed.
        if (pup->hp != last) ++hits, last = pup->hp;
        pup->physics->reset(p->pos.x + 10, 0, 100);  // the target stays in the box
    }
    EXPECT_EQ(hits, 3);
    EXPECT_GE(p->waveIndex(), 3);  // the interval goes on starting waves
    EXPECT_EQ(p->calcDamage(pup), 0);
}

TEST_F(ProjectileTest, AProjectileStrikesOnlyWithinItsDepthTolerance) {
    // The tolerance itself still strikes: 0 beyond it hits, half a unit more misses, on both sides
    // of the projectile's depth.
    struct Case { float beyond; bool struck; } cases[] = {{0.f, true}, {-0.5f, true}, {0.5f, false}};
    for (const auto& c : cases) {
        for (const float side : {1.f, -1.f}) {
            SCOPED_TRACE(std::to_string(c.beyond) + " side " + std::to_string(side));
            Projectile* p = cast(2, 100);
            ASSERT_TRUE(p);
            const float depth = 100.f + side * (p->zTolerance + c.beyond);
            pup->physics->reset(p->pos.x + 10, 0, depth);
            pup->pos = {p->pos.x + 10, 0, depth};
            const int before = pup->hp;
            for (int i = 0; i < 3; ++i) {
                f->step();
                pup->physics->reset(p->pos.x + 10, 0, depth);
                pup->pos = {p->pos.x + 10, 0, depth};
            }
            EXPECT_EQ(pup->hp < before, c.struck);
            // The projectile is taken out before the next case, so that a later loss of hit points
            // can only come from that case's own.
            f->scene->removeProjectile(p);
            f->step();
        }
    }
}

TEST_F(ProjectileTest, CalcDamageCases) {
    struct Case {
        const char* name;
        // The bounds are a tenth either way: 100 gives 90 to 110, and armour of -300 makes it 400,
        // so 360 to 440.
        int damage, armour, lo, hi;
    } cases[] = {
        {"plain", 100, 0, 90, 110},
        {"armour above the part: a tenth, at least 1", 5, 300, 0, 1},
        {"negative armour adds, never wraps", 100, -300, 360, 440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Projectile* p = ProjectileFactory::make(1, hero, 540, 0, 100);
        ASSERT_TRUE(p);
        p->setDamage(c.damage);
        pup->baseDef = c.armour;
        // The damage varies within its bounds, so one draw would prove little.
        for (int i = 0; i < 30; ++i) {
            const int d = p->calcDamage(pup);
            EXPECT_GE(d, c.lo);
            EXPECT_LE(d, c.hi);
        }
        delete p;
    }
}

TEST_F(ProjectileTest, ZeroHitTimesCountsAsOne) {
    // The row is changed in the shared table before make, which builds the projectile from it.
    auto& row = const_cast<ProjectileData&>(*ResourceManager::instance().getProjectileData(1));
    row.hitTimes = 0;
    Projectile* p = ProjectileFactory::make(1, hero, 540, 0, 100);
    ASSERT_TRUE(p);
    p->setDamage(50);
    EXPECT_EQ(p->hitTimes, 1);
    EXPECT_EQ(p->damagePerHit, (std::vector<int>{50}));
    delete p;
}

TEST_F(ProjectileTest, AStraightFlightEndsAtItsRange) {
    // Far out of reach, so that no hit can end the flight before its range does.
    pup->physics->reset(3000, 0, 100);
    Projectile* p = cast(1, 10);  // 600 px/s over 500 px: 50 frames
    ASSERT_TRUE(p);
    int frames = 0;
    while (!p->removed && frames < 200) f->step(), ++frames;
    EXPECT_EQ(frames, 51);  // the frame it entered, then 50 of flight
    EXPECT_EQ(p->type, Object::TYPE_PROJECTILE);
}

}  // namespace
}  // namespace zel::test
