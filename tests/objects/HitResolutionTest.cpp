// Hit resolution over fixture units of the pack: damage with and without critical, armour above
// damage, blocks, counters, iron body, invincibility, depth tolerance, one hit per attack
// number, targeting limits in entry order and an attacker that dies of counter-damage.
#include <gtest/gtest.h>

#include "objects/FightFixture.h"
#include "objects/Hit.h"
#include "objects/Reactor.h"
#include "objects/Skill.h"
#include "objects/SpriteEvent.h"
#include "resource/ResourceFixture.h"
#include "sprites/SpriteEventTypes.h"

namespace zel::test {
namespace {

using fight::Fight;

class HitResolution : public ResourceFixture {
protected:
    void SetUp() override {
        use(".");
        fight::loadPack();
        f = std::make_unique<Fight>(11);
        hero = f->addHero(500, 100);
        hero->baseCrtRate = 0;
    }
    void TearDown() override {
        f.reset();
        ResourceFixture::TearDown();
    }
    Mob* enemyAt(float x, float depth) {
        Mob* m = f->addEnemy(Fight::PUP, x, depth);
        m->setFacing(Object::FACING_LEFT);
        return m;
    }
    // Everything entered joins the live lists.
    void join() { f->scene->update(0); }
    // The hero starts skill 10001 afresh (its damage goes to its first window only) and opens
    // an attack window with a box reaching 100 ahead.
    void openWindow() {
        hero->finishAttack();
        hero->startAttack(hero->getSkill(10001));
        SpriteEvent e;
        e.type = SpriteEventType::ATTACK_BEGIN;
        e.box = {0, 0, 100, 100};
        hero->handleAnimationEvent(e);
    }
    int strike(Mob* target) {
        const int before = target->hp;
        openWindow();
        hero->updateAttack();
        return before - target->hp;
    }

    std::unique_ptr<Fight> f;
    Player* hero = nullptr;
};

TEST_F(HitResolution, DamageRollsAroundTheHitShareAndCriticalsAddHalf) {
    // perHit = 60 * 1.05 + 5 = 68 over one window; the pup's armour 3: base 65, rolls 90..110 %.
    struct Case {
        int crtRate;
        int lo, hi;
    } cases[] = {{0, 58, 71}, {100, 87, 106}};
    for (const auto& c : cases) {
        Mob* pup = enemyAt(560, 100);
        pup->hp = pup->baseMaxHp = 100000;
        join();
        hero->baseCrtRate = c.crtRate;
        for (int i = 0; i < 20; ++i) {
            const int d = strike(pup);
            EXPECT_GE(d, c.lo) << c.crtRate;
            EXPECT_LE(d, c.hi) << c.crtRate;
        }
        hero->finishAttack();
        pup->die();
    }
}

TEST_F(HitResolution, ArmourAboveDamageKeepsTheTenthAndNeverWraps) {
    struct Case {
        int atk, def;
        int lo, hi;
    } cases[] = {
        {60, 1000000, 5, 6},   // base floored at 68 / 10 = 6, then rolled
        {-1000, 3, 1, 1},      // a negative cast value deals the least damage, 1
        {60, -50, 106, 130},   // negative armour adds: 68 + 50 = 118
    };
    for (const auto& c : cases) {
        Mob* pup = enemyAt(560, 100);
        pup->hp = pup->baseMaxHp = 100000;
        pup->baseDef = c.def;
        join();
        hero->baseAtk = c.atk;
        hero->finishAttack();
        const int d = strike(pup);
        EXPECT_GE(d, c.lo) << c.atk << "/" << c.def;
        EXPECT_LE(d, c.hi) << c.atk << "/" << c.def;
        hero->finishAttack();
        pup->die();
    }
}

TEST_F(HitResolution, OneHitPerAttackNumber) {
    Mob* pup = enemyAt(560, 100);
    pup->hp = pup->baseMaxHp = 100000;
    join();
    EXPECT_GT(strike(pup), 0);
    const int hp = pup->hp;
    hero->updateAttack();  // the same window again
    EXPECT_EQ(pup->hp, hp);
    EXPECT_GT(strike(pup), 0);  // a new window of a new cast strikes again
    // A second window of the same one-window cast touches but deals nothing.
    SpriteEvent again;
    again.type = SpriteEventType::ATTACK_BEGIN;
    again.box = {0, 0, 100, 100};
    hero->handleAnimationEvent(again);
    const int before = pup->hp;
    const unsigned seqno = hero->attackSeqno;
    hero->updateAttack();
    EXPECT_EQ(pup->hp, before);
    EXPECT_EQ(pup->hitRecords[hero->guid.key()], seqno);
}

// A struck unit does not keep a record of every attacker for ever: the records of windows that
// closed go, the record of a window still open stays and still blocks its second hit.
TEST_F(HitResolution, SpentHitRecordsGoAndAnOpenWindowKeepsItsRecord) {
    Mob* pup = enemyAt(560, 100);
    pup->hp = pup->baseMaxHp = 100000;
    std::vector<Player*> others;
    for (int i = 0; i < 12; ++i) others.push_back(f->addHero(500, 100));
    join();
    ASSERT_GT(strike(pup), 0);
    const uint64_t key = hero->guid.key();
    for (Player* o : others) {
        o->setFacing(Object::FACING_RIGHT);
        o->startAttack(o->getSkill(10001));
        SpriteEvent begin;
        begin.type = SpriteEventType::ATTACK_BEGIN;
        begin.box = {0, 0, 100, 100};
        o->handleAnimationEvent(begin);
        const int before = pup->hp;
        o->updateAttack();
        EXPECT_LT(pup->hp, before);
        SpriteEvent end;
        end.type = SpriteEventType::ATTACK_END;
        o->handleAnimationEvent(end);
    }
    EXPECT_LE(pup->hitRecords.size(), 4u);
    EXPECT_EQ(pup->hitRecords.count(key), 1u);
    const int hp = pup->hp;
    hero->updateAttack();  // its window is still open: no second hit
    EXPECT_EQ(pup->hp, hp);
}

TEST_F(HitResolution, DepthToleranceAndTouchingEdges) {
    struct Case {
        float x, depth;
        bool struck;
    } cases[] = {
        {560, 110, true},     // |depth| 10: the tolerance
        {560, 110.5f, false},
        {560, 89.5f, false},
        {618.5f, 100, true},  // the pup's body (19 to each side) overlaps the box's far edge
        {619, 100, false},    // ... only touching it: no strike
    };
    for (const auto& c : cases) {
        Mob* pup = enemyAt(c.x, c.depth);
        pup->hp = pup->baseMaxHp = 100000;
        join();
        pup->physics->reset(c.x, 0, c.depth);
        pup->pos = {c.x, 0, c.depth};
        EXPECT_EQ(strike(pup) > 0, c.struck) << c.x << "," << c.depth;
        hero->finishAttack();
        pup->die();
    }
}

TEST_F(HitResolution, AReactorIsStruckOnlyWithinTheSkillsDepthTolerance) {
    ResourceManager::instance().loadReactorData();
    const float tol = hero->getSkill(10001)->zTolerance();
    struct Case { float depth; bool struck; } cases[] = {
        {100 + tol, true}, {100 - tol, true}, {100, true},  // up to the skill's tolerance from the hero's 100
        {100 + tol + 0.5f, false}, {100 - tol - 0.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        Reactor* crate = f->scene->addReactor(3001, 560, 0, c.depth, false);
        ASSERT_NE(crate, nullptr);
        crate->bodyBox = {-30, 0, 30, 100};  // the pack's pictures are not loaded headless
        join();
        openWindow();
        hero->updateAttack();
        EXPECT_EQ(crate->hitRecords.count(hero->guid.key()) > 0, c.struck);
        hero->finishAttack();
        f->scene->removeReactor(crate);
        join();
    }
}

TEST_F(HitResolution, TargetLimitStrikesTheFirstEnteredOnly) {
    // Skill 10001 strikes at most 3 targets per window, in the order the enemies entered.
    std::vector<Mob*> pups;
    for (int i = 0; i < 4; ++i) {
        pups.push_back(enemyAt(560, 100));
        pups.back()->hp = pups.back()->baseMaxHp = 100000;
    }
    join();
    openWindow();
    hero->updateAttack();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pups[i]->hp < 100000, i < 3) << i;
}

TEST_F(HitResolution, IronBodyTakesDamageWithoutReaction) {
    struct Case {
        bool iron;
        int stance;
    } cases[] = {{false, STANCE_SHIFT}, {true, STANCE_STAND}};
    for (const auto& c : cases) {
        Mob* pup = enemyAt(560, 100);
        pup->hp = pup->baseMaxHp = 100000;
        if (c.iron) pup->specialState.setState(SpecialState::BUFF_IRON_BODY);
        join();
        EXPECT_GT(strike(pup), 0);
        EXPECT_EQ(pup->curStance(), c.stance) << c.iron;  // the strike's force 40 slides it
        hero->finishAttack();
        pup->die();
    }
}

TEST_F(HitResolution, InvincibleByBuffIsNeverStruck) {
    Mob* pup = enemyAt(560, 100);
    pup->hp = pup->baseMaxHp = 100000;
    pup->specialState.setState(SpecialState::BUFF_INVINCIBLE);
    join();
    EXPECT_EQ(strike(pup), 0);
}

TEST_F(HitResolution, CountersHitBackOnceAndNeverCounterTheCounter) {
    Mob* pup = enemyAt(560, 100);
    pup->hp = pup->baseMaxHp = 100000;
    pup->baseAntiPer = 100;
    pup->baseAntiDamage = 7;
    hero->baseAntiPer = 100;  // the counter itself is never countered
    hero->baseAntiDamage = 1000;
    join();
    const int heroHp = hero->hp;
    const int d = strike(pup);
    EXPECT_GT(d, 0);
    EXPECT_EQ(heroHp - hero->hp, 7);
    EXPECT_GE(pup->hp, 100000 - 71);
}

TEST_F(HitResolution, AnAttackerKilledByACounterStrikesNoMore) {
    std::vector<Mob*> pups;
    for (int i = 0; i < 2; ++i) {
        pups.push_back(enemyAt(560, 100));
        pups.back()->hp = pups.back()->baseMaxHp = 100000;
        pups.back()->baseAntiPer = 100;
        pups.back()->baseAntiDamage = 50;
    }
    join();
    hero->hp = 10;
    openWindow();
    hero->updateAttack();
    EXPECT_FALSE(hero->isAlive());
    EXPECT_LT(pups[0]->hp, 100000);
    EXPECT_EQ(pups[1]->hp, 100000);
}

TEST_F(HitResolution, OnlyAnEnemyFacingTheHeroBlocks) {
    // A hero of no power in a level of no power: a block chance of 2 %.
    struct Case {
        Object::Facing facing;
        bool blocks;
    } cases[] = {{Object::FACING_LEFT, true}, {Object::FACING_RIGHT, false}};
    for (const auto& c : cases) {
        Mob* pup = enemyAt(560, 100);
        pup->hp = pup->baseMaxHp = 1000000;
        join();
        int blocked = 0;
        for (int i = 0; i < 400; ++i) {
            pup->setFacing(c.facing);
            pup->specialState.clearState(SpecialState::DEFENDING);
            pup->battleState = BATTLE_NONE;
            if (strike(pup) == 0) ++blocked;
        }
        EXPECT_EQ(blocked > 0, c.blocks) << c.facing;
        hero->finishAttack();
        pup->die();
    }
}

TEST(BlockChance, ByHeroAndLevelPower) {
    const struct {
        int hero, level, chance;
    } cases[] = {{1000, 1000, 2}, {1200, 1000, 2}, {1000, 1300, 8}, {1000, 1500, 8}, {1000, 1049, 2}, {1000, 1100, 4}};
    for (const auto& c : cases) EXPECT_EQ(blockChance(c.hero, c.level), c.chance) << c.hero << "/" << c.level;
}

TEST(HitRotation, ByAttackNumber) {
    const float expected[] = {-40, -30, -20, -10, 0, 10, 20, 30, 40, -40};
    for (unsigned n = 0; n < 10; ++n) EXPECT_EQ(Hit::calcRotate(5, n), expected[n]) << n;
    EXPECT_EQ(Hit::bloodFirstIndex(1), 0);
    EXPECT_EQ(Hit::bloodFirstIndex(4), 6);
    EXPECT_EQ(Hit::bloodFirstIndex(0), -1);
    EXPECT_EQ(Hit::bloodFirstIndex(5), -1);
}

}  // namespace
}  // namespace zel::test
