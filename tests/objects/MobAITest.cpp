// The enemy AI over the pack's enemies against a hero standing at scripted places: each kind's
// state sequence, the skill choice, the wander point on a narrow map and the fall reaction; and
// the enemy's loot, rolled once per death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameContext.h"
#include "objects/FightFixture.h"
#include "objects/MobAI.h"
#include "objects/PickupObj.h"
#include "progress/LottoManager.h"
#include "resource/LevelTables.h"
#include "resource/ResourceFixture.h"

namespace zel::test {
namespace {

using fight::Fight;

class MobAITest : public ResourceFixture {
protected:
    void SetUp() override {
        use(".");
        fight::loadPack();
        ResourceManager::instance().loadLottoData();
        f = std::make_unique<Fight>(5);
        hero = f->addHero(500, 100);
        hero->baseMaxHp = hero->hp = 1000000;
    }
    void TearDown() override {
        f.reset();
        ResourceFixture::TearDown();
    }
    // The states the AI passes through in n frames, each change once.
    std::string states(Mob* m, int n, const std::function<void(int)>& script = nullptr) {
        std::string seq;
        int last = -1;
        for (int i = 0; i < n; ++i) {
            if (script) script(i);
            f->step();
            if (m->ai->aiState != last) {
                last = m->ai->aiState;
                seq += std::to_string(last);
            }
        }
        return seq;
    }
    std::unique_ptr<Fight> f;
    Player* hero = nullptr;
};

TEST_F(MobAITest, EachKindsStateSequence) {
    struct Case {
        const char* name;
        int templateId;
        float heroX;         // where the hero stands
        const char* prefix;  // the sequence begins so
        const char* never;   // states never entered
    } cases[] = {
        {"base: idle, wander, chase, attack, idle", 1, 700, "01230", ""},
        {"boss: the base behaviour", 10, 700, "01230", ""},
        {"stand: idle and attack only", 4, 560, "03", "12"},
        {"archer out of range: idle for ever", 3, 1900, "0", "1237"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.reset();
        f = std::make_unique<Fight>(5);
        hero = f->addHero(c.heroX, 100);
        hero->baseMaxHp = hero->hp = 1000000;
        Mob* m = f->addEnemy(Fight::PUP, 500, 100);
        m->ai.reset(MobAI::createAI(c.templateId, m));
        const std::string seq = states(m, 600);
        EXPECT_EQ(seq.rfind(c.prefix, 0), 0u) << seq;
        for (const char* s = c.never; *s; ++s) EXPECT_EQ(seq.find(*s), std::string::npos) << seq;
        EXPECT_TRUE(m->isAlive());
    }
}

TEST_F(MobAITest, AnAttackOutOfReachWaitsTheRowsCooldownOrSixSecondsWithoutOne) {
    struct Case { int rowCd; float wait; };  // the row's attackCd in ms, the cooldown in s
    for (const Case c : {Case{0, 6.f}, Case{2500, 2.5f}, Case{-1, 6.f}}) {
        SCOPED_TRACE(c.rowCd);
        f.reset();
        f = std::make_unique<Fight>(5);
        hero = f->addHero(1500, 100);  // out of reach of a mob that stands at 500
        hero->baseMaxHp = hero->hp = 1000000;
        Mob* m = f->addEnemy(Fight::PUP, 500, 100);
        ASSERT_NE(m, nullptr);
        auto& row = const_cast<MobData&>(*m->mobData);  // the pack's row, put back below
        const int32_t rowCd = row.attackCd;
        row.attackCd = c.rowCd;
        m->ai.reset(MobAI::createAI(4, m));  // stands
        MobAI* ai = m->ai.get();
        bool attacked = false;
        for (int i = 0; i < 300 && !(attacked && ai->attackCooldown > 0.f); ++i) {
            f->step();
            attacked = attacked || ai->aiState == MobAI::ATTACK;
        }
        ASSERT_TRUE(attacked);
        EXPECT_NEAR(ai->attackCooldown, c.wait, 0.02f);
        EXPECT_EQ(ai->aiState, MobAI::IDLE);
        row.attackCd = rowCd;
    }
}

TEST_F(MobAITest, AnArcherShootsOnceInRangeThenVanishes) {
    Mob* m = f->addEnemy(Fight::PUP, 450, 100);
    m->ai.reset(MobAI::createAI(3, m));
    for (int i = 0; i < 3; ++i) f->step();
    int frames = 0;
    while (m->isAlive() && frames < 300) {
        f->step();
        ++frames;
    }
    EXPECT_FALSE(m->isAlive());
    EXPECT_EQ(static_cast<ArcherAI*>(m->ai.get())->fireCountdown, 0);
}

TEST_F(MobAITest, SkillChoiceQueueRandomAndTheCombo) {
    Mob* m = f->addEnemy(Fight::PUP, 900, 100);  // specials 41013, 41014; normals 41011, 41012
    m->ai->attackMode = 1;
    std::vector<int> got;
    for (int i = 0; i < 3; ++i) got.push_back(m->ai->getCurrentSkill()->id);
    EXPECT_EQ(got, (std::vector<int>{41013, 41014, 41013}));

    m->ai->attackMode = 0;  // random among the specials not cooling; none left: the normals in turn
    m->cooldowns.start(41013, 10000, 0);
    m->cooldowns.start(41014, 10000, 0);
    got.clear();
    for (int i = 0; i < 3; ++i) got.push_back(m->ai->getCurrentSkill()->id);
    EXPECT_EQ(got, (std::vector<int>{41011, 41012, 41011}));

    Mob* s = f->addEnemy(Fight::STALKER, 900, 100);  // a PlayerAI: the combo starts at its first normal
    ASSERT_NE(dynamic_cast<PlayerAI*>(s->ai.get()), nullptr);
    EXPECT_EQ(s->ai->getCurrentSkill()->id, 41021);
    EXPECT_TRUE(static_cast<PlayerAI*>(s->ai.get())->inCombo);
}

TEST_F(MobAITest, TheWanderPointOfANarrowMapIsItsMiddle) {
    f->scene->map->actRect = eng::Rect(0, 0, 100, 30);
    Mob* m = f->addEnemy(Fight::PUP, 50, 10);
    m->ai->setTarget(hero);
    for (int i = 0; i < 20; ++i) {
        m->ai->enterWanderState();
        EXPECT_FLOAT_EQ(m->ai->chasePoint.x, 50.f);
        EXPECT_FLOAT_EQ(m->ai->chasePoint.z, 15.f);
    }
}

TEST_F(MobAITest, AFallGivesIronBodyByTheRowsChance) {
    Mob* m = f->addEnemy(Fight::PUP, 900, 100);
    struct Case {
        float percent;
        bool iron;
    } cases[] = {{0.f, false}, {100.f, true}};
    for (const Case& c : cases) {
        m->specialState.clearState(SpecialState::IRON_BODY);
        m->ai->superArmorPercent = c.percent;
        Event e{UNIT_EVENT_FALL_END, 0};
        m->dispatchEvent(e);
        EXPECT_EQ(m->specialState.hasState(SpecialState::IRON_BODY), c.iron);
    }
}

TEST_F(MobAITest, TheAIForgetsATargetThatLeft) {
    Mob* m = f->addEnemy(Fight::PUP, 900, 100);
    f->step();
    f->step();
    ASSERT_EQ(m->ai->target(), hero);
    f->scene->removeUnit(hero);
    f->step();
    f->step();
    EXPECT_EQ(m->ai->target(), nullptr);
}

TEST_F(MobAITest, TheFlankingMoveGoesBesideTheTargetThenOneRangeBeyondIt) {
    Mob* m = f->addEnemy(Fight::PUP, 300, 200);  // left of the hero and on its far-depth side
    m->ai->setTarget(hero);
    m->ai->currentSkill = m->getSkill(41011);
    ASSERT_NE(m->ai->currentSkill, nullptr);
    const float range = m->ai->getSkillRange();
    GameContext::isStopMobMove = true;  // only the move under test steers the mob
    bool arrived = false, besideFirst = false;
    for (int i = 0; i < 900 && !arrived; ++i) {
        arrived = m->ai->outflankTarget(5.f, 5.f);
        if (i == 0) {
            EXPECT_FLOAT_EQ(m->ai->flankX1, hero->pos.x);
            EXPECT_GE(m->ai->flankZ1, hero->pos.z + 50.f);
            EXPECT_LE(m->ai->flankZ1, hero->pos.z + 150.f);
            EXPECT_FLOAT_EQ(m->ai->flankX2, hero->pos.x + range);
            EXPECT_FLOAT_EQ(m->ai->flankZ2, hero->pos.z);
        }
        if (m->ai->flankFirstReached && !besideFirst) {
            besideFirst = true;
            EXPECT_NEAR(m->pos.x, hero->pos.x, 8.f);
            EXPECT_GT(m->pos.z, hero->pos.z + 40.f);
        }
        f->step();
    }
    GameContext::isStopMobMove = false;
    EXPECT_TRUE(besideFirst);
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(m->pos.x, hero->pos.x + range, 8.f);
    EXPECT_NEAR(m->pos.z, hero->pos.z, 8.f);
    EXPECT_FALSE(m->ai->outflanking);
}

TEST_F(MobAITest, RangeToleranceBoundaryAndTheJump) {
    Mob* m = f->addEnemy(Fight::PUP, 120, 100);
    m->ai->setTarget(hero);
    m->ai->currentSkill = m->getSkill(41011);
    const float range = m->ai->getSkillRange(), tol = m->ai->getSkillZtolerance();
    m->ai->chasePoint = {m->pos.x + range - 1.f, 0.f, m->pos.z + tol - 1.f};
    EXPECT_TRUE(m->ai->isSkillInRange());
    EXPECT_TRUE(m->ai->isSkillInTolerance());
    m->ai->chasePoint = {m->pos.x + range + 1.f, 0.f, m->pos.z + tol + 1.f};
    EXPECT_FALSE(m->ai->isSkillInRange());
    EXPECT_FALSE(m->ai->isSkillInTolerance());
    // The walkable area ends 80 inside the map's left edge: 40 from it at x 120.
    EXPECT_TRUE(m->ai->isNearBoundary(50.f));
    EXPECT_FALSE(m->ai->isNearBoundary(30.f));
    f->step();
    m->facing = Object::FACING_LEFT;
    ASSERT_TRUE(m->ai->jumpTo());
    EXPECT_EQ(m->facing, Object::FACING_RIGHT) << "it faces the hero first";
    EXPECT_TRUE(m->physics->jumpToTarget);
}

TEST_F(MobAITest, LootIsRolledOncePerDeath) {
    // The loaded row itself (the tables are loaded again for every test).
    auto& row = const_cast<MobData&>(*ResourceManager::instance().getMobData(Fight::PUP));
    row.lottoId1 = 4001;
    row.lottoProb1 = 101;  // always
    row.lottoId2 = row.lottoId3 = 0;
    row.lottoProb2 = row.lottoProb3 = 0;
    row.HP = 0;  // a bar percent of 0, not a division by zero
    Mob* m = f->addEnemy(Fight::PUP, 900, 100);
    m->baseMaxHp = 0;
    m->addHp(-5);
    EXPECT_FALSE(m->isAlive());
    const size_t drops = f->scene->pickups.entering.size();
    EXPECT_GE(drops, 1u);
    m->die();
    m->addHp(-5);
    EXPECT_EQ(f->scene->pickups.entering.size(), drops);
}

}  // namespace
}  // namespace zel::test
