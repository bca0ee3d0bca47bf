// Buffs and group buffs on units of a headless battle model: stacking, timers on the battle
// clock, buffs that remove themselves or kill their target, shields and group buffs removed
// while they are walked.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "objects/Buff.h"
#include "objects/BuffManager.h"
#include "objects/GroupBuff.h"

namespace zel::test {

namespace {

class BuffTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        hero_ = spawnHero();
        mob_ = spawnMob();
        frame(0.f);  // both live
    }
    // Advances whole frames until t seconds of buff time have passed.
    void run(float seconds, float dt = 0.05f) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) frame(dt);
    }
    Player* hero_ = nullptr;
    Mob* mob_ = nullptr;
};

}  // namespace

TEST_F(BuffTest, StackingByLevel) {
    struct Case {
        int held, given;
        bool replaced;
    };
    for (const Case& c : {Case{5, 3, false}, Case{5, 5, true}, Case{5, 7, true}}) {
        SCOPED_TRACE(testing::Message() << "held " << c.held << ", given " << c.given);
        mob_->removeAllBuff(false);
        ASSERT_EQ(mob_->bonusAtk, 0);
        Buff* first = BuffManager::addBattleBuff(2001, c.held, mob_, mob_);
        ASSERT_NE(first, nullptr);
        run(0.5f);
        Buff* second = BuffManager::addBattleBuff(2001, c.given, mob_, mob_);
        const Buff* held = mob_->getBuff(2001);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->level, c.replaced ? c.given : c.held);
        EXPECT_EQ(second != nullptr, c.replaced);
        // A replacement starts its timers again; the old amount was taken back.
        EXPECT_FLOAT_EQ(held->elapsed, c.replaced ? 0.f : 0.5f);
        EXPECT_EQ(mob_->bonusAtk, 50 + 10 * held->level);
    }
}

TEST_F(BuffTest, PropBuffTakesBackWhatItGave) {
    BuffManager::addBattleBuff(2001, 2, mob_, mob_);
    EXPECT_EQ(mob_->bonusAtk, 70);
    EXPECT_EQ(mob_->attack(), 10 + 70);
    mob_->removeBuff(2001);
    EXPECT_EQ(mob_->bonusAtk, 0);
    EXPECT_FALSE(mob_->hasBuff(2001));
}

TEST_F(BuffTest, AddingAStoredIdAppliesWithoutStoring) {
    mob_->addBuff(BuffManager::createBuff(2001, 2, mob_, mob_));
    const Buff* stored = mob_->getBuff(2001);
    // A second buff of the same id is applied, not kept (and not leaked).
    mob_->addBuff(BuffManager::createBuff(2001, 2, mob_, mob_));
    EXPECT_EQ(mob_->getBuff(2001), stored);
    EXPECT_EQ(mob_->buffs.size(), 1u);
    EXPECT_EQ(mob_->bonusAtk, 140);
    mob_->removeBuff(2001);
    EXPECT_EQ(mob_->bonusAtk, 70);
}

TEST_F(BuffTest, PeriodicTicksAndExpiryOnTheBattleClock) {
    // Period 1 s, three ticks of -10 HP, removed at the next period; frames of 0.25 s.
    BuffManager::addBattleBuff(2002, 1, mob_, mob_);
    struct Step {
        int frames;
        int hp;
        bool held;
    };
    int done = 0;
    for (const Step& s : {Step{3, 100, true}, Step{4, 90, true}, Step{8, 80, true}, Step{12, 70, true},
                          Step{15, 70, true}, Step{16, 70, false}}) {
        SCOPED_TRACE(testing::Message() << "after " << s.frames << " frames");
        for (; done < s.frames; ++done) frame(0.25f);
        EXPECT_EQ(mob_->hp, s.hp);
        EXPECT_EQ(mob_->hasBuff(2002), s.held);
    }
}

TEST_F(BuffTest, LifetimeEndsBeforeTheThirdTick) {
    mob_->hp = 50;
    BuffManager::addBattleBuff(2003, 1, mob_, mob_);  // 2.5 s, +5 HP each second
    run(2.45f);
    EXPECT_TRUE(mob_->hasBuff(2003));
    run(0.1f);
    EXPECT_FALSE(mob_->hasBuff(2003));
    EXPECT_EQ(mob_->hp, 60);
}

TEST_F(BuffTest, ABuffThatKillsItsTargetDiesOnce) {
    BuffManager::addBattleBuff(2001, 1, mob_, mob_);
    BuffManager::addBattleBuff(2004, 1, mob_, mob_);  // -1000 twice on its first tick
    run(1.05f);
    EXPECT_EQ(mob_->hp, 0);
    EXPECT_EQ(mob_->liveState, LIVE_CORPSE);
    // Death removed every buff, the killer among them, while the buffs were walked.
    EXPECT_TRUE(mob_->buffs.empty());
    EXPECT_EQ(mob_->bonusAtk, 0);
    EXPECT_EQ(model().battleStats.kills, 1);
    EXPECT_EQ(LevelManager::instance().mobDeaths, 1);
    run(2.f);
    EXPECT_EQ(model().battleStats.kills, 1);
}

TEST_F(BuffTest, ShieldAbsorbsThenReturnsTheRest) {
    auto* shield = static_cast<ShieldBuff*>(BuffManager::addBattleBuff(2005, 1, hero_, hero_));
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->shield, 100);
    EXPECT_EQ(shield->apply(30), 0);
    EXPECT_EQ(shield->shield, 70);
    EXPECT_EQ(shield->apply(90), 20);  // spent: removed, the rest passes
    EXPECT_FALSE(hero_->hasBuff(2005));
}

TEST_F(BuffTest, CountedStatesAndInvincibility) {
    BuffManager::addBattleBuff(2007, 1, hero_, hero_);  // invincible by buff, 2 s
    EXPECT_TRUE(hero_->specialState.isInvincible());
    EXPECT_EQ(BuffManager::addBattleBuff(2008, 1, hero_, hero_), nullptr);  // class 2 refused
    EXPECT_TRUE(BuffManager::hasStateBuff(hero_, SpecialState::BUFF_INVINCIBLE));
    run(2.05f);
    EXPECT_FALSE(hero_->specialState.isInvincible());
    EXPECT_NE(BuffManager::addBattleBuff(2008, 1, hero_, hero_), nullptr);
    EXPECT_EQ(hero_->bonusDef, -5);
    hero_->removeAllBuff(true);
    EXPECT_EQ(hero_->bonusDef, 0);
}

TEST_F(BuffTest, OneOnHitBuffAtATime) {
    BuffManager::addBattleBuff(2009, 3, hero_, hero_);
    EXPECT_EQ(hero_->onHitBuffId, 2002);
    EXPECT_EQ(hero_->onHitBuffLevel, 3);
    EXPECT_EQ(hero_->onHitBuffRate, 50);
    BuffManager::addBattleBuff(2010, 1, hero_, hero_);
    EXPECT_FALSE(hero_->hasBuff(2009));
    EXPECT_EQ(hero_->onHitBuffId, 2003);
    EXPECT_EQ(hero_->onHitBuffRate, 30);
    hero_->removeBuff(2010);
    EXPECT_EQ(hero_->onHitBuffId, 0);
}

TEST_F(BuffTest, MaxHpBuffsAndAZeroMaximum) {
    hero_->baseMaxHp = 200;
    hero_->hp = 200;
    BuffManager::addBattleBuff(2011, 1, hero_, hero_);  // +100, +50 %
    EXPECT_EQ(hero_->maxHp(), 200 + 100 + 100);
    hero_->baseMaxHp = 0;
    hero_->removeBuff(2011);
    hero_->addHp(-5);  // no division by zero: the percents are 0
    EXPECT_EQ(hero_->hpPercent(), 0);
    EXPECT_EQ(hud().heroHp, 0);
}

TEST_F(BuffTest, GroupBuffReachesLaterEnemiesAndGoesWithItsSender) {
    Mob* herald = spawnMob(1102);  // sends group buff 5001 at level 1 (+25 attack)
    frame(0.f);
    GroupBuff* rally = model().getGroupBuff(5001);
    ASSERT_NE(rally, nullptr);
    EXPECT_EQ(rally->targets.size(), 2u);  // the enemy there before, and the herald itself
    EXPECT_EQ(mob_->bonusAtk, 25);
    EXPECT_EQ(herald->bonusAtk, 25);
    EXPECT_EQ(mob_->bonusMaxHp, 0);  // max HP is not a group property
    Mob* late = spawnMob(1101);
    EXPECT_EQ(late->bonusAtk, 25);
    EXPECT_TRUE(late->hasGroupBuff(5001));
    EXPECT_TRUE(herald->groupBuffsOut.count(5001));

    herald->die();
    EXPECT_EQ(model().getGroupBuff(5001), nullptr);
    for (Mob* m : {mob_, herald, late}) {
        EXPECT_EQ(m->bonusAtk, 0);
        EXPECT_TRUE(m->groupBuffsIn.empty());
    }
    EXPECT_TRUE(herald->groupBuffsOut.empty());
    frame();
}

TEST_F(BuffTest, GroupBuffIsDeletedWithItsLastTarget) {
    Mob* other = spawnMob(1101);
    frame(0.f);
    BuffManager::addBattleGroupBuff(5001, 0, hero_, GroupBuff::KIND_BATTLE);
    EXPECT_EQ(other->bonusAtk, 20);
    EXPECT_EQ(hero_->bonusAtk, 0);  // only enemies
    other->die();
    EXPECT_NE(model().getGroupBuff(5001), nullptr);
    mob_->die();
    EXPECT_EQ(model().getGroupBuff(5001), nullptr);
    EXPECT_TRUE(hero_->groupBuffsOut.empty());
    frame();
}

// A second herald of a stored id joins it as a sender: the effect is on the enemies once, and
// it ends with the last of its senders, in either order of their deaths.
TEST_F(BuffTest, GroupBuffOfAStoredIdAppliesAndIsNotKept) {
    for (const bool firstDiesFirst : {true, false}) {
        SCOPED_TRACE(firstDiesFirst);
        Mob* first = spawnMob(1102);
        frame(0.f);
        GroupBuff* stored = model().getGroupBuff(5001);
        ASSERT_NE(stored, nullptr);
        const int once = mob_->bonusAtk;
        ASSERT_GT(once, 0);
        Mob* second = spawnMob(1102);  // a second herald: its 5001 joins the stored one
        EXPECT_EQ(model().getGroupBuff(5001), stored);
        EXPECT_EQ(model().groupBuffs.size(), 1u);
        EXPECT_EQ(mob_->bonusAtk, once);
        EXPECT_TRUE(second->groupBuffsOut.count(5001));
        (firstDiesFirst ? first : second)->die();
        EXPECT_EQ(model().getGroupBuff(5001), stored) << "one sender lives on";
        EXPECT_EQ(mob_->bonusAtk, once);
        (firstDiesFirst ? second : first)->die();
        EXPECT_EQ(model().getGroupBuff(5001), nullptr);
        EXPECT_EQ(mob_->bonusAtk, 0);
        EXPECT_TRUE(first->groupBuffsOut.empty());
        EXPECT_TRUE(second->groupBuffsOut.empty());
        frame();
    }
}

TEST_F(BuffTest, GroupBuffsRemovedWhileTheyAreWalked) {
    // Two group buffs: the first expires inside the walk, the second loses its last target
    // inside its own removeTarget; neither is deleted while it runs.
    BuffManager::addBattleGroupBuff(5002, 1, mob_, GroupBuff::KIND_BATTLE);
    BuffManager::addBattleGroupBuff(5003, 1, mob_, GroupBuff::KIND_BATTLE);
    ASSERT_EQ(model().groupBuffs.size(), 2u);
    EXPECT_EQ(mob_->bonusAtk, 10);
    EXPECT_TRUE(mob_->specialState.isIronBody());
    run(1.05f);
    EXPECT_EQ(model().getGroupBuff(5002), nullptr);
    EXPECT_EQ(mob_->bonusAtk, 0);
    model().getGroupBuff(5003)->removeTarget(mob_);
    EXPECT_TRUE(model().groupBuffs.empty());
    EXPECT_FALSE(mob_->specialState.isIronBody());
    frame();
}

TEST_F(BuffTest, AnEnemyOwnBuffAndTheArenaBuffs) {
    Mob* brute = spawnMob(1103);
    EXPECT_EQ(brute->getBuff(2001)->level, 2);
    struct Case {
        int rank, level;
    };
    for (const Case& c : {Case{5, 213}, Case{40, 202}, Case{150, 185}, Case{0, 200}, Case{-3, 200}}) {
        SCOPED_TRACE(c.rank);
        ArenaManager::getInstance().setArenaId(c.rank);
        Mob* champion = spawnMob(GameScene::ARENA_MOB_ID);
        for (int id : {1013, 1014, 1015}) EXPECT_EQ(champion->getBuff(id)->level, c.level);
    }
}

TEST_F(BuffTest, BattleEndDeletesEveryBuffAndGroupBuff) {
    BuffManager::addBattleBuff(2001, 1, mob_, mob_);
    BuffManager::addBattleBuff(2002, 1, hero_, hero_);
    spawnMob(1102);
    model().genMob(1103, 100.f, 100.f, 0.f, 5.f, 0);  // still pending
    // The sanitizer build reports anything the model leaves.
    model_.reset();
    SUCCEED();
}

}  // namespace zel::test
