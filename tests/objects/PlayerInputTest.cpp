// The hero's input side on the joystick: the combo and its window on the injected clock, skill
// costs and cooldowns, the aid that cannot be made, the potion against the hero's own bars,
// level-up in battle, and pauses held by reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/VisibleRect.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "gui/ShieldLayer.h"
#include "objects/Cooldown.h"
#include "objects/HeroFixture.h"
#include "objects/Aid.h"
#include "objects/Pet.h"
#include "progress/PetMgr.h"
#include "resource/ItemData.h"
#include "resource/TuningGlobals.h"

namespace zel::test {
namespace {

class PlayerInputTest : public HeroFixture {
protected:
    // Counts the prompts whose text equals language row id exactly. Prompts pile up, so a test
    // calls clearPrompts first when it wants only those of its next action.
    int langPrompts(int id) const {
        const std::string text = ResourceManager::instance().getLangData(id);
        const auto p = prompts();
        return static_cast<int>(std::count(p.begin(), p.end(), text));
    }
};

TEST_F(PlayerInputTest, ComboStepsInsideTheWindowAndRestartsOutsideIt) {
    ASSERT_TRUE(hero_->hasCombo);
    ASSERT_EQ(hero_->comboData.count, 4);
    struct Tap {
        double waitSeconds;  // after the previous attack let the hero act again
        int wantIndex;
    };
    // Inside 350 ms the chain advances, 400 ms after it starts again; after the last step, the first.
    const Tap taps[] = {{0.0, 0}, {0.30, 1}, {0.40, 0}, {0.1, 1}, {0.1, 2}, {0.1, 3}, {0.1, 0}};
    // The four steps have indexes 0 to 3. A wait of 0.30 s moves 0 on to 1, 0.40 s is past 350 ms
    // and falls back to 0, three short waits then climb to 3, and one more tap wraps to 0.
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.wantIndex);
        // The hero must be free before the clock moves: the wait counts from the end of the
        // previous attack, not from the key press that began it.
        stepUntilFree();
        clock.advanceSeconds(t.waitSeconds);
        press(Joystick::KEY_ATTACK);
        step();
        EXPECT_EQ(hero_->comboIndex, t.wantIndex);
        // A missing skill reads as id 0, so it fails as a mismatch and not as a null access.
        EXPECT_EQ(hero_->curSkill ? hero_->curSkill->id : 0, hero_->comboData.skill[t.wantIndex]);
    }
}

TEST_F(PlayerInputTest, ATapDuringAnAttackThatCannotBeCancelledLeavesTheCombo) {
    // The pack's basic attacks may cut into a busy hero (iron body): here the first one may not.
    hero_->getSkill(hero_->comboData.skill[0])->flags = 0;
    hero_->activitySkill(10100);
    hero_->skillStart(10100, 100);
    // The case needs a hero who is busy with 10100; if that cast had been refused, the tap below
    // would prove nothing.
    ASSERT_TRUE(hero_->specialState.hasState(SpecialState::BUSY));
    press(Joystick::KEY_ATTACK);
    // Input is handled directly, without a frame, so 10100 cannot advance or end before the
    // checks.
    hero_->handleInput();
    EXPECT_EQ(hero_->comboIndex, -1);
    EXPECT_EQ(hero_->curSkill ? hero_->curSkill->id : 0, 10100);
    // The refused tap is still taken off the queue, so it cannot start an attack later, when the
    // hero is free.
    EXPECT_TRUE(Joystick::instance().events.empty());
}

TEST_F(PlayerInputTest, SkillCostAndCooldown) {
    hero_->activitySkill(10100);  // costs 15 SP
    Skill* s = hero_->getSkill(10100);
    ASSERT_TRUE(s);
    // One SP below the cost of 15: the cast is refused with prompt 48 and takes no part of the SP.
    hero_->sp = 14;
    clearPrompts();
    hero_->skillStart(10100, 100);
    EXPECT_EQ(hero_->sp, 14);
    EXPECT_NE(hero_->curSkill, s);
    EXPECT_EQ(langPrompts(48), 1);

    // A 3000 ms cooldown in 16 ms updates: finished on the 188th, ready on the 189th.
    hero_->sp = 100;
    hero_->cooldowns.start(10100, 3000, model_->battleTimeMs());
    // 187 updates make 2992 ms, still short of 3000; the 188th reaches 3008. JUST_FINISHED lasts
    // that single update, and the next one turns it into ready.
    for (int i = 1; i <= 189; ++i) {
        // Set again before each frame so that SP stays at exactly 100; the checks for 100 and
        // later for 85 (100 - 15) depend on it.
        hero_->spTimer = 1.f;  // no regeneration in between
        step();
        const Cooldown* cd = hero_->cooldowns.getCooldown(10100);
        if (i < 188) ASSERT_EQ(cd->state, Cooldown::COOLING) << i;
        if (i == 188) EXPECT_EQ(cd->state, Cooldown::JUST_FINISHED);
        // The last cooling frame: a cast is still refused, now with prompt 50, and costs no SP.
        if (i == 187) {
            clearPrompts();
            hero_->skillStart(10100, 100);
            EXPECT_EQ(langPrompts(50), 1);
            EXPECT_EQ(hero_->sp, 100);
        }
    }
    EXPECT_TRUE(hero_->cooldowns.getCooldown(10100)->isReady());
    hero_->skillStart(10100, 100);
    EXPECT_EQ(hero_->curSkill, s);
    EXPECT_EQ(hero_->sp, 85);
}

TEST_F(PlayerInputTest, APetSkillCoolsLikeEveryCastLessTheCooldownCut) {
    // The cast starts the skill's cooldown again, the unit's cut taken off, as for any skill;
    // another pet skill not cooling waits the shared 3 s.
    hero_->sp = 100;
    hero_->cooldownCut = 400;
    Skill* s = hero_->addSkillOnce(10100);
    ASSERT_TRUE(s);
    ASSERT_GT(s->cooldown(), 400);
    hero_->onCastPetSkill(10100, 0);
    ASSERT_EQ(hero_->curSkill, s);
    EXPECT_EQ(hero_->cooldowns.getCooldown(10100)->totalMs, s->cooldown() - 400);
    EXPECT_EQ(hero_->sp, 100 - s->data->conSp);
}

TEST_F(PlayerInputTest, TheHerosSpriteWaitsAtTheVisibleCentreUntilItEnters) {
    auto* other = new Player(9);
    ASSERT_TRUE(other->init(&hero()));
    ASSERT_NE(other->sprite, nullptr);
    EXPECT_EQ(other->sprite->getPosition(), VisibleRect::center());
    delete other;
    // The battle's hero is drawn where it stands from its first frame in the battle.
    step();
    EXPECT_FLOAT_EQ(hero_->sprite->getPositionX(), 500.f);
}

TEST_F(PlayerInputTest, AnAidThatCannotBeMadeConsumesNothing) {
    bag().addItem(Player::AID_ITEM, 2);
    hero_->aidId = 77;  // no such aid row
    press(Joystick::KEY_AID);
    step();
    EXPECT_EQ(bag().getItemNum(Player::AID_ITEM), 2);
    EXPECT_EQ(hero_->getAidCooldown(), nullptr);
    EXPECT_EQ(model_->units.live.size(), 1u);
}

TEST_F(PlayerInputTest, PotionReadsTheHerosOwnBarsNotTheHud) {
    const int potions = bag().getItemNum(Player::POTION_ITEM);
    ASSERT_GE(potions, 1);
    hud_->heroHp = hud_->heroSp = 10;  // whatever the HUD shows
    // With both real bars full the potion is refused and kept, although the HUD values are low; a
    // decision taken from the HUD would spend one.
    hero_->hp = hero_->maxHp();
    hero_->sp = hero_->maxSp;
    clearPrompts();
    press(Joystick::KEY_HP);
    step();
    EXPECT_EQ(bag().getItemNum(Player::POTION_ITEM), potions);
    EXPECT_EQ(langPrompts(194), 1);

    hero_->hp = 1;
    press(Joystick::KEY_HP);
    step();
    EXPECT_EQ(bag().getItemNum(Player::POTION_ITEM), potions - 1);
    // The potion adds half of the maximum, in integer division, to the 1 HP left.
    EXPECT_EQ(hero_->hp, 1 + hero_->maxHp() / 2);
}

TEST_F(PlayerInputTest, LevelUpInBattleRefillsAndIsWritten) {
    // Read before addExp, because the level, and with it the row, changes there. Exactly this
    // amount gives one level.
    const int need = ResourceManager::instance().getProfData(hero().level)->exp;
    hero_->hp = 1;
    hero_->sp = 0;
    const int level = hero().level;
    hero_->addExp(need);
    EXPECT_EQ(hero().level, level + 1);
    EXPECT_EQ(model_->expGained, need);
    EXPECT_EQ(hero_->hp, hero_->maxHp());
    EXPECT_EQ(hero_->sp, hero_->maxSp);
    EXPECT_EQ(hud_->heroLvUpdates, 1);
    // The level-up marks the character's Base record as changed.
    EXPECT_TRUE(dc().isDirty(dc().charPrefix() + "Base"));

    // At the top level experience is dropped altogether: even the battle's total stays as it was.
    hero().setLevel(Player::MAX_LEVEL);
    const int total = model_->expGained;
    hero_->addExp(500);
    EXPECT_EQ(model_->expGained, total);
}

TEST_F(PlayerInputTest, AResumeReleasesOnlyItsOwnPause) {
    struct Case {
        const char* name;
        GameScene::PauseReason held;
    } cases[] = {{"pause menu", GameScene::PAUSE_MENU}, {"death", GameScene::PAUSE_DEATH}, {"time-out", GameScene::PAUSE_TIMEOUT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model_->pauseFor(c.held, true);
        model_->pauseFor(GameScene::PAUSE_CUT_IN, false);
        model_->resumeFor(GameScene::PAUSE_CUT_IN);
        model_->resumeFor(GameScene::PAUSE_DIALOG);  // never held: nothing
        // Each reason is held separately, so the cut-in's release leaves the first one in force;
        // the model runs again only when no reason is left.
        EXPECT_TRUE(model_->isPaused());
        EXPECT_TRUE(model_->isPausedFor(c.held));
        model_->resumeFor(c.held);
        EXPECT_FALSE(model_->isPaused());
    }
    // The hero's death holds its own reason.
    hero_->setLiveState(LIVE_CORPSE);
    hero_->setLiveState(LIVE_DEAD);
    model_->pauseFor(GameScene::PAUSE_CUT_IN, false);
    model_->resumeFor(GameScene::PAUSE_CUT_IN);
    EXPECT_TRUE(model_->isPausedFor(GameScene::PAUSE_DEATH));
}

TEST_F(PlayerInputTest, ADeadHerosKeysAreDiscardedAndStoryKeysIgnored) {
    GameContext::isPloting = true;
    press(Joystick::KEY_LEFT);
    // The flag is global and must be lowered at once, or the attack key pressed below would be
    // ignored as a story key and not discarded because of the death.
    GameContext::isPloting = false;
    EXPECT_FALSE(Joystick::instance().left);
    hero_->hp = 0;
    hero_->setLiveState(LIVE_CORPSE);
    press(Joystick::KEY_ATTACK);
    step();
    EXPECT_TRUE(Joystick::instance().events.empty());
    EXPECT_EQ(hero_->comboIndex, -1);
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

class PetsTest : public HeroFixture {};

TEST_F(PetsTest, ThePetsInUseEnterWithTheHeroAndFollowIt) {
    ResourceManager::instance().loadPetPropData();
    // Pets join in the hero's enterScene, so the scene and the hero are built anew after pet 0 is
    // put in use. The global scene pointer has to follow the new model.
    model_.reset();
    model_ = std::make_unique<GameScene>(0, &battle_);
    model_->map = std::make_unique<Map>("test");
    model_->map->actRect = eng::Rect(0.f, 0.f, 2000.f, 400.f);
    model_->battlePhase = 1;
    GameContext::gameScene = model_.get();
    PetMgr::instance().activePet(true, 0, 0);
    // Filled with -1, the mark of an empty place, so that the skip below works even if nothing is
    // written.
    std::array<int, 3> used{-1, -1, -1};
    PetMgr::instance().getUsedPet(used);
    if (used[0] == -1) GTEST_SKIP() << "pet 0 cannot be put in use in this save";
    hero_ = new Player(2);
    ASSERT_TRUE(hero_->init(&hero()));
    hero_->enterScene(model_.get(), {500.f, 0.f, 200.f});
    ASSERT_EQ(hero_->pets.size(), 1u);
    Pet* pet = hero_->pets.begin()->second;
    EXPECT_EQ(pet->owner, hero_);
    // The cooldown of 1000000 ms far outlasts the frames run here, so no cast interrupts the
    // following.
    for (auto& [id, skill] : pet->skills) pet->cooldowns.start(id, 1000000, 0);  // it only follows here
    step();
    hero_->setFacing(Object::FACING_RIGHT);
    // The pet starts 400 away in x and 100 in depth, so it has to walk on both axes. The hero
    // faces right, so behind him means a smaller x.
    pet->physics->reset(900.f, 0.f, 300.f);
    step(900);
    EXPECT_NEAR(pet->pos.x, hero_->pos.x - PetAI::FOLLOW_BEHIND, 6.f);
    EXPECT_NEAR(pet->pos.z, hero_->pos.z, 6.f);
    EXPECT_EQ(pet->ai->state, PetAI::IDLE);
    // The owner leaves: the pet forgets it.
    model_->removeUnit(hero_);
    step(2);
    EXPECT_EQ(pet->owner, nullptr);
}

// As in a battle with pets 0, 3 and 8 in the battle slots: the middle pet button casts pet 3's
// skill, whose cut-in pauses the battle and shows pet 3's picture for a second.
TEST_F(PetsTest, TheMiddlePetButtonCastsItsSkillAndTheCutInShowsThatPet) {
    auto& rm = ResourceManager::instance();
    rm.loadPetPropData();
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("PetImageBack.plist");  // as the battle loads it
    const PetPropData* prop = rm.getPetPropData(3);
    ASSERT_NE(prop, nullptr);
    eng::SpriteFrame* picture =
        eng::SpriteFrameCache::instance().getSpriteFrameByName("PetImage/" + std::to_string(prop->icon) + ".png");
    ASSERT_NE(picture, nullptr);
    model_.reset();
    model_ = std::make_unique<GameScene>(0, &battle_);
    model_->map = std::make_unique<Map>("test");
    model_->map->actRect = eng::Rect(0.f, 0.f, 2000.f, 400.f);
    model_->battlePhase = 1;
    GameContext::gameScene = model_.get();
    for (const auto [pet, slot] : {std::pair{0, 0}, {3, 1}, {8, 2}}) PetMgr::instance().activePet(true, pet, slot);
    std::array<int, 3> used{-1, -1, -1};
    PetMgr::instance().getUsedPet(used);
    ASSERT_EQ(used, (std::array<int, 3>{0, 3, 8}));
    hero_ = new Player(2);
    ASSERT_TRUE(hero_->init(&hero()));
    hero_->enterScene(model_.get(), {500.f, 0.f, 200.f});
    eng::Director& director = eng::Director::instance();
    director.runWithScene(eng::Scene::create());  // the cut-in goes on the running scene
    director.mainLoop(DT);
    step();
    press(Joystick::KEY_PET2);
    for (int i = 0; i < 300 && !model_->isPausedFor(GameScene::PAUSE_CUT_IN); ++i) step();
    ASSERT_TRUE(model_->isPausedFor(GameScene::PAUSE_CUT_IN)) << "no cut-in";
    std::function<bool(eng::Node*)> shows = [&](eng::Node* n) {
        if (auto* sp = dynamic_cast<eng::Sprite*>(n); sp && sp->getSpriteFrame() == picture) return n->isVisible();
        for (eng::Node* c : n->getChildren())
            if (shows(c)) return true;
        return false;
    };
    ASSERT_NE(GameContext::shieldLayer_, nullptr);
    eng::Node* shield = GameContext::shieldLayer_.get();
    EXPECT_TRUE(shows(shield)) << "pet 3's picture is not on the cut-in";
    eng::RefPtr<eng::Node> held(shield);
    for (int i = 0; i < 70; ++i) director.mainLoop(DT);  // the cut-in's second
    EXPECT_FALSE(model_->isPausedFor(GameScene::PAUSE_CUT_IN));
    EXPECT_FALSE(shows(shield));
    director.reset();
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

class AidTest : public HeroFixture {};

TEST_F(AidTest, TheAidJumpsInCastsAndLeaves) {
    bag().addItem(Player::AID_ITEM, 2);
    const int aids = bag().getItemNum(Player::AID_ITEM);
    press(Joystick::KEY_AID);
    step();
    EXPECT_EQ(bag().getItemNum(Player::AID_ITEM), aids - 1);
    ASSERT_NE(hero_->getAidCooldown(), nullptr);
    EXPECT_FALSE(hero_->getAidCooldown()->isReady());
    Aid* aid = nullptr;
    for (const auto* list : {&model_->units.entering, &model_->units.live})
        for (Unit* u : *list)
            if (u->type == Object::TYPE_AID) aid = static_cast<Aid*>(u);
    ASSERT_NE(aid, nullptr);
    const GUID id = aid->guid;
    std::vector<int> states;
    for (int i = 0; i < 600 && model_->findUnit(id); ++i) {
        if (states.empty() || states.back() != aid->aidState) states.push_back(aid->aidState);
        step();
    }
    EXPECT_EQ(states, (std::vector<int>{Aid::AID_ENTERING, Aid::AID_CASTING, Aid::AID_LEAVING}));
    EXPECT_EQ(model_->findUnit(id), nullptr);

    press(Joystick::KEY_AID);  // still cooling: nothing spent
    step();
    EXPECT_EQ(bag().getItemNum(Player::AID_ITEM), aids - 1);
}

}  // namespace
}  // namespace zel::test
