// A unit's stats, HP and SP with their bars, states, movement verbs, shake, pets and death,
// on fixture units of a headless battle model.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "objects/Pet.h"

namespace zel::test {

namespace {

// Checks a unit through its hero: each test sets fields straight on it, calls one of its methods,
// then reads back the unit, the HUD, the button layer or the battle model. Damage, for instance,
// goes in through addHp() and comes out as hp, a warning flag on the battle, a bar percentage and
// a live state. SetUp() gives each test a fresh hero, and it must run the base SetUp() first
// because the hero is spawned into the battle built there. Within a test the steps build on one
// another, so their order matters.
class UnitTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        hero_ = spawnHero();
        frame(0.f);
    }
    Player* hero_ = nullptr;
};

}  // namespace

TEST_F(UnitTest, StatsCombineBaseAndBonuses) {
    hero_->baseAtk = 99;
    hero_->bonusAtk = 10;
    hero_->atkPercent = 10;  // 9.9 truncated with the rest
    hero_->baseDef = 40;
    hero_->defPercent = -50;
    hero_->baseMaxHp = 1000;
    hero_->maxHpPercent = 5;
    hero_->baseAntiPer = 3;
    hero_->bonusAntiPer = 4;
    EXPECT_EQ(hero_->attack(), 118);
    EXPECT_EQ(hero_->armor(), 20);
    EXPECT_EQ(hero_->maxHp(), 1050);
    EXPECT_EQ(hero_->antiPer(), 7);
}

TEST_F(UnitTest, HpClampsAndTheLowHealthWarning) {
    struct Step {
        int toHp;
        bool warning;
    };
    hero_->hp = 250;
    // The warning has two thresholds, so it doesn't flicker around one value. It is on at 150,
    // stays on at 200 and goes off at 210, and coming back down to 200 leaves it off. The two
    // steps to 200 expect different answers because only the path there differs.
    for (const Step& s : {Step{150, true}, Step{200, true}, Step{150, true}, Step{210, false}, Step{200, false}}) {
        SCOPED_TRACE(s.toHp);
        hero_->addHp(s.toHp - hero_->hp);
        EXPECT_EQ(hero_->hp, s.toHp);
        EXPECT_EQ(battle_.warningOn, s.warning);
    }
    // Healing stops at the maximum of 1000, and the HUD gets a percentage (100), not the raw hp.
    hero_->addHp(5000);
    EXPECT_EQ(hero_->hp, 1000);
    EXPECT_EQ(hud().heroHp, 100);
    // The two hits add up to -4000000000, more than a 32-bit int can hold. Hp has to stop at 0 and
    // not come round to a positive number, and reaching 0 turns the hero into a corpse.
    hero_->addHp(-2000000000);
    hero_->addHp(-2000000000);  // no wrap
    EXPECT_EQ(hero_->hp, 0);
    EXPECT_EQ(hero_->liveState, LIVE_CORPSE);
}

TEST_F(UnitTest, SpGoesToTheBarAndTheButtons) {
    hero_->maxSp = 200;
    hero_->addSp(150);
    EXPECT_EQ(hero_->sp, 150);
    // The bar takes a percentage, 150 of 200 = 75, while the button layer takes the raw 150.
    EXPECT_EQ(hud().heroSp, 75);
    EXPECT_EQ(input_->spView, 150);
    hero_->addSp(1000);
    EXPECT_EQ(hero_->sp, 200);
    hero_->addSp(-500);
    EXPECT_EQ(hero_->sp, 0);
    // With a maximum of 0 the percentage would divide by zero, so the bar must simply read 0.
    hero_->maxSp = 0;
    hero_->addSp(10);
    EXPECT_EQ(hud().heroSp, 0);
}

TEST_F(UnitTest, WalkingByStance) {
    struct Case {
        int stance;
        int battleState;
        bool moveInAttack;
        bool canWalk;
    };
    for (const Case& c : {Case{STANCE_NONE, BATTLE_NONE, false, true}, Case{STANCE_LAND, BATTLE_NONE, false, true},
                          Case{STANCE_BLINK, BATTLE_NONE, false, true}, Case{STANCE_LIE, BATTLE_NONE, false, false},
                          Case{STANCE_RISE, BATTLE_NONE, false, false}, Case{STANCE_JUMP_PRE, BATTLE_NONE, false, false},
                          Case{STANCE_FALL, BATTLE_NONE, false, false}, Case{STANCE_NONE, BATTLE_ATTACK, false, false},
                          Case{STANCE_NONE, BATTLE_ATTACK, true, true}}) {
        SCOPED_TRACE(testing::Message() << "stance " << c.stance << " battle " << c.battleState);
        // All three inputs are set anew for each case, so nothing carries over from the one
        // before. The last two rows differ only in moveInAttack: an attack blocks walking unless
        // that flag allows it.
        hero_->physics->forcedStance = c.stance;
        hero_->battleState = c.battleState;
        hero_->moveInAttack = c.moveInAttack;
        EXPECT_EQ(hero_->canWalk(), c.canWalk);
    }
}

TEST_F(UnitTest, VerbsWithoutAnimations) {
    EXPECT_TRUE(hero_->provoke());  // no "provoke" animation: true, nothing done
    EXPECT_FALSE(hero_->specialState.hasState(SpecialState::PROVOKING));
    // Entering the attack state also sets BUSY, and going back to BATTLE_NONE clears it. That is
    // why provoke() now fails although it succeeded a moment ago.
    hero_->setBattleState(BATTLE_ATTACK);
    EXPECT_TRUE(hero_->specialState.hasState(SpecialState::BUSY));
    EXPECT_FALSE(hero_->provoke());
    EXPECT_TRUE(hero_->defend());  // defending ignores the battle state
    EXPECT_FALSE(hero_->jump(0.f, 300.f, 0.f));
    hero_->setBattleState(BATTLE_NONE);
    EXPECT_FALSE(hero_->specialState.hasState(SpecialState::BUSY));
    // A missing animation makes blink() fail, whereas provoke() reports success in the same
    // situation. Callers can't treat the two results alike.
    EXPECT_FALSE(hero_->blink(600.f, 0.f, 200.f));  // no "blink" animation
    EXPECT_TRUE(hero_->jumpTo(700.f, 200.f, 60.f));
    EXPECT_FALSE(hero_->jumpTo(800.f, 200.f, 60.f));  // in the air
}

TEST_F(UnitTest, StateAnimationNames) {
    // "attack" serves as a marker here: a stance with no animation name of its own hands back the
    // current stateAnim, which is how STANCE_LIE comes to give "attack".
    hero_->stateAnim = "attack";
    struct Case {
        int stance;
        const char* name;
    };
    for (const Case& c : {Case{STANCE_NONE, "idle"}, Case{STANCE_WALK, "walk"}, Case{STANCE_JUMP, "jump_up"},
                          Case{STANCE_LAND, "land"}, Case{STANCE_RISE, "rise"}, Case{STANCE_LIE, "attack"}}) {
        hero_->physics->forcedStance = c.stance;
        EXPECT_EQ(hero_->getStateName(), c.name) << c.stance;
    }
    // The loop leaves the hero in STANCE_LIE. Without this reset, the next check would get
    // "attack" from the stance and prove nothing about BATTLE_HURT.
    hero_->physics->forcedStance = STANCE_NONE;
    hero_->battleState = BATTLE_HURT;
    EXPECT_EQ(hero_->getStateName(), "attack");
    hero_->battleState = BATTLE_NONE;
    hero_->updateStateAnimation();
    EXPECT_EQ(hero_->stateAnim, "idle");
    EXPECT_STREQ(getStanceName(STANCE_GRABBED), "grabbed");
    EXPECT_STREQ(getStanceName(STANCE_JUMP_PRE), "unknown");
    EXPECT_STREQ(getLiveSateName(LIVE_CORPSE), "corpse");
    EXPECT_STREQ(getBattleStateName(3), "unknown");
}

TEST_F(UnitTest, ShakeEndsAfterItsDuration) {
    hero_->shake(0.f, 5.f, 0.3f);
    float x = 0.f, y = 0.f;
    for (int i = 0; i < 3; ++i) hero_->updateShake(0.1f, x, y);
    // Three steps of 0.1 add up to about 0.3, and float rounding decides on which side of the end
    // they fall, so both outcomes are accepted. The fourth step is clearly past the end.
    EXPECT_TRUE(hero_->shaking || hero_->shakeTime >= 0.3f);
    hero_->updateShake(0.1f, x, y);
    EXPECT_FALSE(hero_->shaking);
    // The time is held at the duration and does not run on to 0.4.
    EXPECT_FLOAT_EQ(hero_->shakeTime, 0.3f);
    EXPECT_EQ(x, 0.f);  // no horizontal amplitude
    const float before = y;
    hero_->updateShake(0.1f, x, y);
    EXPECT_EQ(y, before);
}

TEST_F(UnitTest, PetSpecialsByLevel) {
    struct Case {
        int kind, level;
        bool s0, s1, s2, s3;
    };
    hero_->petSpecial3 = true;
    // Below level 10 a pet leaves the flags alone, so the petSpecial3 set above survives the first
    // row. From level 10 on the flags are rewritten: kind 1 sets petSpecial1 and clears
    // petSpecial3, and kind 7 clears all four.
    for (const Case& c : {Case{1, 9, false, false, false, true}, Case{1, 10, false, true, false, false},
                          Case{2, 12, false, false, true, false}, Case{7, 10, false, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
        ASSERT_TRUE(hero_->spawnPet(c.kind, c.level));
        EXPECT_EQ(hero_->petSpecial0, c.s0);
        EXPECT_EQ(hero_->petSpecial1, c.s1);
        EXPECT_EQ(hero_->petSpecial2, c.s2);
        EXPECT_EQ(hero_->petSpecial3, c.s3);
    }
    EXPECT_EQ(hero_->pets.size(), 4u);
    hero_->removeAllPets();
    EXPECT_TRUE(hero_->pets.empty());
    EXPECT_EQ(model().units.removed.size(), 4u);
    frame();
}

TEST_F(UnitTest, BodyBoxFollowsFacingScaleAndPosition) {
    hero_->scale = 2.f;
    hero_->pos = {100.f, 10.f, 0.f};
    // Scale 2 has nothing to enlarge without a sprite, so the checked edges fall exactly on the
    // position (100, 10).
    Rect2D r = hero_->getBodyBox();  // no sprite: an empty box at the unit
    EXPECT_FLOAT_EQ(r.minX, 100.f);
    EXPECT_FLOAT_EQ(r.maxY, 10.f);
}

TEST_F(UnitTest, DeathOnceAndItsBuffs) {
    hero_->die();
    hero_->die();
    EXPECT_EQ(hero_->liveState, LIVE_CORPSE);
    hero_->setLiveState(LIVE_DEAD);
    EXPECT_EQ(model().units.removed.size(), 1u);
    // Setting LIVE_DEAD a second time must not list the unit for removal again.
    hero_->setLiveState(LIVE_DEAD);
    EXPECT_EQ(model().units.removed.size(), 1u);
    hero_->setLiveState(LIVE_ALIVE);  // revive
    EXPECT_TRUE(hero_->isAlive());
    frame();
    // Reviving does not withdraw the removal already listed: after the next frame the model has no
    // hero, although the unit itself is alive.
    EXPECT_EQ(model().heroUnit(), nullptr);
}

TEST_F(UnitTest, GameDrawsReplayAndCosmeticDrawsStayApart) {
    // Reseeds, spawns twelve mobs and collects the buff each one drew. Equal seeds must repeat the
    // whole list; twelve draws make it unlikely that two different seeds agree by chance.
    auto picks = [this](uint32_t seed) {
        eng::seedAll(seed);
        std::vector<int> ids;
        for (int i = 0; i < 12; ++i) ids.push_back(spawnMob(1105)->mobBuffId);
        return ids;
    };
    const std::vector<int> first = picks(11);
    EXPECT_EQ(picks(11), first);
    EXPECT_NE(picks(12), first);

    // Shaking draws from the cosmetic stream only: the game generator does not move.
    const uint64_t game = eng::rand48().state();
    hero_->shake(4.f, 4.f, 1.f);
    float x = 0.f, y = 0.f;
    // Ten steps of 0.05 cover 0.5 s of a 1 s shake, so it is still running at the end. The nonzero
    // x shows that the shake really moved; otherwise an unchanged generator state would prove
    // nothing.
    for (int i = 0; i < 10; ++i) hero_->updateShake(0.05f, x, y);
    EXPECT_NE(x, 0.f);
    EXPECT_EQ(eng::rand48().state(), game);
}

}  // namespace zel::test
