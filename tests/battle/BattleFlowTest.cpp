// The battle flow of the model with the battle scene's overlays and pauses: death and revive,
// the time-out, completion after a win, the tutorial's demonstration hero and the teardown.
#include "battle/BattleFixture.h"

#include "battle/Level.h"
#include "gui/ShadowLayer.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"

namespace zel::test {
namespace {

// Publishes the fixture's battle scene in GameContext for the length of each test, on top of the
// model the base fixture publishes.
class BattleFlowTest : public BattleFixture {
protected:
    using B = BattleScene;
    void SetUp() override {
        BattleFixture::SetUp();
        GameContext::battleScene = &battle_;
    }
    void TearDown() override {
        // Cleared before the base teardown destroys the model, so nothing run by that destruction
        // finds the battle scene through the context.
        GameContext::battleScene = nullptr;
        BattleFixture::TearDown();
    }
    // Gives -1 when there is no overlay, so one comparison checks both that an overlay exists and
    // which type it has.
    int overlayType() const { return battle_.overlay ? battle_.overlay->shadowType : -1; }
};

// Holds are counted per reason: the death adds its own beside the offer's, and the revive takes
// back only that one. The failure overlay goes with the revive even though the battle is still
// paused.
TEST_F(BattleFlowTest, DeathPausesWithItsOwnReasonAndTheReviveReleasesOnlyThat) {
    Player* hero = spawnHero();
    frame();
    battle_.holdPause(B::PAUSE_OFFER);  // an offer already over the battle
    hero->hp = 0;
    model().heroDie();
    EXPECT_EQ(model().battleStats.deaths, 1);
    EXPECT_EQ(battle_.pauseHolds(B::PAUSE_HERO_DEATH), 1);
    EXPECT_EQ(battle_.reviveDialogs, 1);
    EXPECT_EQ(overlayType(), ShadowLayer::SHADOW_FAILED);
    EXPECT_FALSE(battle_.getHud()->isVisible());
    // As the revive panel does.
    model().battleResume();
    model().heroRevive();
    EXPECT_EQ(battle_.pauseHolds(B::PAUSE_HERO_DEATH), 0);
    EXPECT_TRUE(battle_.isPaused());  // the offer still holds it
    EXPECT_EQ(battle_.pauseHolds(B::PAUSE_OFFER), 1);
    EXPECT_EQ(overlayType(), -1);
    EXPECT_TRUE(hero->isAlive());
    battle_.releasePause(B::PAUSE_OFFER);
    EXPECT_FALSE(battle_.isPaused());
    EXPECT_FALSE(battle_.paused);
}

TEST_F(BattleFlowTest, PropsAreConsumedAtTheStartAndGivenAgainAfterEveryRevive) {
    ResourceManager::instance().loadLevelData();
    ResourceManager::instance().loadLevelDescData();
    model().map = std::make_unique<Map>("flow_a");
    LevelManager::instance().setGameScene(&model());
    ASSERT_TRUE(LevelManager::instance().startLevel(7));
    GlobalInfo* account = GlobalInfo::create();
    // The test keeps its own reference, balanced by the release at the end, after the context has
    // stopped pointing at the account.
    account->retain();
    GameContext::globalInfo = account;
    account->setProp(1, true);
    account->setProp(3, true);
    model().battleStart();
    Player* hero = model().heroUnit();
    ASSERT_NE(hero, nullptr);
    // The account's flags are already cleared here, so the buffs given after the revives below
    // cannot come from them.
    EXPECT_FALSE(account->isPropSet(1));
    EXPECT_FALSE(account->isPropSet(3));
    const bool* used = LevelManager::instance().getLevel()->propsUsed;
    // Prop 1 is recorded at index 0 and prop 3 at index 2; they give buffs 1008 and 1010.
    EXPECT_TRUE(used[0] && !used[1] && used[2] && !used[3]);
    EXPECT_TRUE(hero->hasBuff(1008));
    EXPECT_TRUE(hero->hasBuff(1010));
    EXPECT_FALSE(hero->hasBuff(1009));
    for (int round = 0; round < 2; ++round) {
        // Stripping the buffs first proves that the revive gives them. The second round shows that
        // one revive does not use the props up.
        hero->removeAllBuff(false);
        EXPECT_FALSE(hero->hasBuff(1008));
        model().heroRevive();
        EXPECT_TRUE(hero->hasBuff(1008)) << round;
        EXPECT_TRUE(hero->hasBuff(1010)) << round;
        EXPECT_FALSE(hero->hasBuff(1011)) << round;
    }
    GameContext::globalInfo = nullptr;
    account->release();
}

TEST_F(BattleFlowTest, ADeathAfterTheWinNeitherPausesNorAsksForARevive) {
    spawnHero();
    // Phase 2 is the state battleEnd leaves behind, set directly here to skip the win itself.
    model().battlePhase = 2;
    model().heroDie();
    EXPECT_FALSE(battle_.isPaused());
    EXPECT_EQ(battle_.reviveDialogs, 0);
    EXPECT_EQ(model().battleStats.deaths, 0);
}

TEST_F(BattleFlowTest, TheTimeOutPausesOnceAndTheContinueReleasesIt) {
    spawnHero();
    model().timeLimit = 1.f;
    // 200 frames of 1/60 s are about 3.3 s, well past the limit of 1 s. They drive the model
    // directly, so updates go on after the pause and a repeated time-out would show as a second
    // dialog.
    frames(200);
    EXPECT_EQ(battle_.continueDialogs, 1);
    EXPECT_EQ(battle_.pauseHolds(B::PAUSE_TIME_OUT), 1);
    EXPECT_EQ(overlayType(), ShadowLayer::SHADOW_TIMEOUT);
    model().timeOutContinue();
    EXPECT_FALSE(battle_.isPaused());
}

TEST_F(BattleFlowTest, CompletionGradesAndZoomsAboutTheMapCentreWithoutAMapSize) {
    Player* hero = spawnHero();
    frame();
    hero->baseMaxHp = 0;
    hero->hp = 0;
    eng::RefPtr<eng::Node> world = eng::createWith<eng::Node>();
    battle_.worldLayer = world.get();
    model().battleEnd();
    EXPECT_EQ(model().battlePhase, 2);
    EXPECT_EQ(model().battleStats.endHpPercent, 0);  // no division by a max HP of 0
    EXPECT_EQ(world->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(world->getScale(), 1.5f);
    EXPECT_EQ(battle_.battleEnds, 0);  // after the zoom
    battle_.worldLayer = nullptr;
    // Drops the zoom that is still pending, so its completion cannot reach the battle after the
    // test.
    world->stopAllActions();
}

TEST_F(BattleFlowTest, TheTutorialPlaysWithADemonstrationHeroAndGivesTheRealOneBack) {
    auto* real = new CharInfo();
    real->level = 7;
    real->weaponId = 103;
    GameContext::charInfo = real;
    LevelManager::setGuideLevel(true);
    model().battleStart();
    ASSERT_NE(GameContext::charInfo, real);
    EXPECT_TRUE(GameContext::charInfo->isFake);
    EXPECT_EQ(model().savedCharInfo, real);
    model().cleanup();
    // A second teardown must find nothing left to restore or release.
    model().cleanup();  // once only
    EXPECT_EQ(GameContext::charInfo, real);
    EXPECT_EQ(real->level, 7);
    EXPECT_EQ(real->weaponId, 103);
    // The record outlives the model here, so it must not point at a unit the model has deleted.
    EXPECT_EQ(real->player, nullptr);
    model_.reset();  // the destructor tears down nothing twice
    EXPECT_EQ(GameContext::charInfo, real);
    GameContext::charInfo = nullptr;
    real->release();
}

}  // namespace
}  // namespace zel::test
