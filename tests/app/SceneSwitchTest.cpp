// Scene switching of the game context: the level gate and energy cost of a battle entry, the
// return to the menu, the guide it picks, and the quit confirmation's way back.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ShellFixture.h"
#include "gui/ConfirmPanel.h"
#include "gui/MenuScene.h"
#include "gui/ShadowLayer.h"
#include "gui/ShieldLayer.h"
#include "gui/RecordingLayers.h"
#include "gui/WelcomeScene.h"
#include "objects/BuffManager.h"
#include "objects/Player.h"
#include "progress/GuideManager.h"
#include "resource/PackageLoader.h"
#include "resource/ResourceManager.h"
#include "resource/SkeletonKey.h"
#include "resource/TuningGlobals.h"

namespace zel::test {
namespace {

// The options are globals shared by all tests, so they are saved here and put back in TearDown.
// The fixed cost of 10 gives the energy checks their numbers, such as 100 - 10 = 90.
class SceneSwitchTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        savedFree = option::dgnFree;
        savedEnergy = option::levelEnergy;
        option::levelEnergy = 10;
    }
    void TearDown() override {
        option::dgnFree = savedFree;
        option::levelEnergy = savedEnergy;
        ShellFixture::TearDown();
    }
    int savedFree = 0, savedEnergy = 0;
};

// Among the ordinary levels, the gate opens up to one past the progress: with progress 3, level 4
// enters and 5 does not. The free option lifts that limit, yet level 51 stays shut with it. Levels
// 90 and 101 enter at each progress listed for them, even 0 for 101.
TEST_F(SceneSwitchTest, LevelGateByProgressFreeOptionAndLevel) {
    enum Outcome { ENTERED, GATED, NOT_BUILT };
    struct Case {
        int progress;
        int dgnFree;
        int level;
        Outcome outcome;
    } cases[] = {
        {3, 0, 1, ENTERED},   {3, 0, 4, ENTERED},    {3, 0, 5, GATED},       {3, 0, 50, GATED},
        {3, 0, 51, NOT_BUILT}, {3, 0, 90, ENTERED},  {3, 0, 101, ENTERED},   {3, 1, 5, ENTERED},
        {3, 1, 50, ENTERED},  {3, 1, 51, NOT_BUILT}, {0, 0, 1, ENTERED},     {0, 0, 4, GATED},
        {49, 0, 50, ENTERED}, {49, 0, 90, ENTERED},  {50, 0, 50, ENTERED},   {0, 0, 101, ENTERED},
    };
    const std::string lockedText = lang(GameContext::LANG_LEVEL_LOCKED);
    for (const Case& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress) + " free " + std::to_string(c.dgnFree) + " level " +
                     std::to_string(c.level));
        option::dgnFree = c.dgnFree;
        account().levelProgress = c.progress;
        account().setEnergy(100);
        ActionCaster::instance().clearPrompt();
        errors.clear();
        // Gives each case a running scene of its own to compare with, so a refusal can be seen to
        // leave the player where they were.
        runPlainScene();
        eng::Scene* before = director().getRunningScene();

        GameContext::switchToBattleScene(c.level, false);
        // Read before any frame runs: the context knows the battle at once, while the director's
        // running scene is checked only after the next frame.
        const bool entered = GameContext::battleScene != nullptr;
        EXPECT_EQ(entered, c.outcome == ENTERED);
        EXPECT_EQ(account().energy, c.outcome == ENTERED ? 90 : 100);
        ASSERT_EQ(prompts().size(), c.outcome == ENTERED ? 0u : 1u);  // refused as the gate refuses
        if (c.outcome != ENTERED) EXPECT_EQ(prompts()[0], lockedText);
        // Both refusals show the player the same text, so the error line is what tells them apart.
        // It must appear for a level that is not built and be absent for one that is merely
        // locked.
        const bool refusedLine = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
            return e.find("cannot be entered") != std::string::npos;
        });
        EXPECT_EQ(refusedLine, c.outcome == NOT_BUILT);
        frames(1);
        if (entered) {
            EXPECT_EQ(GameContext::gameScene->levelId, c.level);
            EXPECT_EQ(director().getRunningScene()->getName(), "BattleScene");
        } else {
            EXPECT_EQ(director().getRunningScene(), before);  // the player stays
        }
        // Lets go of the battle scene and of objects waiting in the autorelease pool, so the next
        // case starts without a battle. The context's pointer has to be null once the scene is
        // gone.
        director().reset();
        eng::AutoreleasePool::instance().drain();
        EXPECT_EQ(GameContext::battleScene, nullptr);
    }
}

// Without the loading view, the enemies' skeletons are built with the battle, before its
// first frame spawns them; the load still lists them and finds them built.
TEST_F(SceneSwitchTest, ABattleEnteredWithoutTheLoadingViewHasItsEnemiesSkeletons) {
    // Level 10 may lie beyond the account's progress; the free option keeps the gate out of this
    // test.
    option::dgnFree = 1;
    runPlainScene();
    auto& rm = ResourceManager::instance();
    rm.loadProjctileData();
    rm.loadSkillData();
    rm.loadMobData();
    // Skeletons may still be loaded from elsewhere. Dropping those of every mob in the table first
    // means that one found below was built by the switch itself.
    for (const auto& [id, mob] : rm.mobTable())
        rm.releaseSkelData(skeletonKey(mob->avatar.str(), mob->skin));
    GameContext::switchToBattleScene(10, false);
    ASSERT_NE(GameContext::battleScene, nullptr);
    const LoaderData* load = PackageLoader::instance()->getLoaderData();
    ASSERT_NE(load, nullptr);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(load->mobNames.empty());
    ASSERT_EQ(load->mobSkins.size(), load->mobNames.size());
    // Names and skins are parallel lists: entry i of both makes one key. No frame has run since
    // the switch, so the skeletons were there before the battle's first one.
    for (size_t i = 0; i < load->mobNames.size(); ++i)
        EXPECT_TRUE(rm.isSkelDataLoaded(skeletonKey(load->mobNames[i], load->mobSkins[i]))) << load->mobNames[i];
}

TEST_F(SceneSwitchTest, EnergyIsTakenWithoutABalanceCheck) {
    account().setEnergy(4);
    runPlainScene();
    GameContext::switchToBattleScene(1, false);
    EXPECT_NE(GameContext::battleScene, nullptr);
    // The cost is subtracted as it stands, 4 - 10 = -6, and the negative value is stored as well.
    // Code that reads the energy has to cope with a number below zero.
    EXPECT_EQ(account().energy, -6);
    EXPECT_EQ(stored(DataCenter::G_BASE, "energy"), -6);
}

TEST_F(SceneSwitchTest, BackToTheMenuAfterASlowedBattle) {
    // This extra reference keeps the scene alive after the switch, so the last line can still ask
    // whether it is running.
    eng::RefPtr<RecordingBattleScene> battle(runRecordingBattle());
    ResourceManager::instance().loadBuffData();
    auto fighter = std::make_unique<Player>(1);
    model->hero = fighter.get();
    // Noted before the buff goes on, so the later comparison shows that whatever the buff changed
    // has been taken back.
    const int plainAtk = fighter->bonusAtk;
    ASSERT_NE(BuffManager::addBattleBuff(1008, 1, fighter.get(), fighter.get()), nullptr);  // a might tonic
    GameContext::rootScheduler->setTimeScale(0.3f);
    // Marked by hand, so the flag can be clear afterwards only if leaving the battle flushed the
    // data.
    dc().setDirty(DataCenter::G_BASE);
    GameContext::switchToMenuScene(-1);
    EXPECT_FLOAT_EQ(GameContext::rootScheduler->getTimeScale(), 1.0f);
    // The order is part of the check: the pause is cleared first, the buffs are ended while the
    // model is still there, and the scene is paused last.
    EXPECT_EQ(log, (CallLog{"scene.clearPause", "model.endRemoveBuff", "scene.battlePause"}));
    // The hero leaves the battle as a dying unit does: its buffs go and take back what they gave.
    EXPECT_EQ(fighter->getBuff(1008), nullptr);
    EXPECT_EQ(fighter->bonusAtk, plainAtk);
    // The fighter belongs to this test and is destroyed at its end, so the model must not keep
    // pointing to it.
    model->hero = nullptr;
    EXPECT_EQ(GameContext::battleScene, nullptr);
    EXPECT_EQ(GameContext::gameScene, nullptr);
    EXPECT_FALSE(dc().isDirty(DataCenter::G_BASE));
    frames(1);
    EXPECT_EQ(director().getRunningScene(), GameContext::menuScene_.get());
    EXPECT_EQ(director().getRunningScene()->getName(), "MenuScene");
    EXPECT_FALSE(battle->isRunning());
}

// The SP warning reaches the HUD only from a battle model with a hero under a running battle scene.
TEST_F(SceneSwitchTest, TheSpWarningNeedsAHeroAndARunningBattleScene) {
    eng::RefPtr<RecordingBattleScene> battle(runRecordingBattle());
    eng::RefPtr<RecordingHud> hud(eng::createWith<RecordingHud>());
    battle->hud = hud.get();
    Player fighter(1);
    // The first row meets every condition, and each later one breaks at least one. Without a model
    // there is no hero to reach either, and without a battle scene in the context a blank one
    // runs.
    const struct {
        bool model, hero, scene, running;
        int warnings;
    } cases[] = {
        {true, true, true, true, 1},  {false, false, true, true, 0}, {true, false, true, true, 0},
        {true, true, false, false, 0}, {true, true, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " hero " << c.hero << " scene " << c.scene
                                        << " running " << c.running);
        hud->spWarnings = 0;
        // The hero is set on the fixture's model directly, since the context's pointer may be null
        // in the same row.
        model->hero = c.hero ? &fighter : nullptr;
        GameContext::gameScene = c.model ? model.get() : nullptr;
        GameContext::battleScene = c.scene ? battle.get() : nullptr;
        // A blank scene takes the battle's place while the local reference keeps the battle alive,
        // so a later row could run it again.
        if (!c.running) director().replaceScene(eng::Scene::create());
        else if (director().getRunningScene() != battle.get()) director().replaceScene(battle.get());
        frames(1);
        // Makes sure the row is really set up as written; a count of 0 would mean little if the
        // scene were in the wrong state.
        ASSERT_EQ(battle->isRunning(), c.running);
        GameContext::enableWarningSp();
        EXPECT_EQ(hud->spWarnings, c.warnings);
    }
    model->hero = nullptr;
    battle->hud = nullptr;
}

// Type 1 goes by progress alone, and guide ids do not rise with it: progress 8 gives 501 and
// progress 10 gives 401. Type 2 gives 601 while a pack is missing, whatever the two progress
// values tried. The flag separates guides shown once from 601, which may return.
TEST_F(SceneSwitchTest, MenuGuideByTypeAndProgress) {
    struct Case {
        int type, progress;
        bool ownsAll;
        int guide;
        bool onlyIfNotGuided;
    } cases[] = {
        {1, 1, false, 101, true}, {1, 2, false, 201, true}, {1, 3, false, 301, true}, {1, 4, false, -1, false},
        {1, 8, false, 501, true}, {1, 10, false, 401, true}, {1, 0, false, -1, false}, {1, 11, true, -1, false},
        {2, 3, false, 601, false}, {2, 3, true, -1, false}, {2, 8, false, 601, false}, {-1, 8, false, -1, false},
        {0, 1, false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " progress " + std::to_string(c.progress));
        const auto g = GameContext::menuGuideFor(c.type, c.progress, c.ownsAll);
        EXPECT_EQ(g.guideId, c.guide);
        EXPECT_EQ(g.onlyIfNotGuided, c.onlyIfNotGuided);
    }
}

// The steps build on each other. Marking 501 as done in the third step stays in force, while 601
// starts twice in a row because it is not tied to having been seen.
TEST_F(SceneSwitchTest, BackToTheMenuStartsTheGuideOfItsTypeAndProgress) {
    auto& guides = GuideManager::instance();
    struct Step {
        const char* name;
        int type, progress;
        bool allPacks, markDone;
        int started;
    } steps[] = {
        {"progress 4 has no guide", 1, 4, false, false, -1},
        {"progress 8 starts 501", 1, 8, false, false, 501},
        {"not again once done", 1, 8, false, true, -1},
        {"a missing pack starts 601", 2, 8, false, false, 601},
        {"and again", 2, 8, false, false, 601},
        {"every pack owned", 2, 8, true, false, -1},
        {"other callers start none", -1, 8, false, false, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.markDone) guides.setIsGuided(501);
        // Both the guide id and the overlay of the previous step are cleared, so what is found
        // after the switch was started by this step.
        guides.curGuideId = -1;
        GameContext::payClose(false, -1);
        account().levelProgress = s.progress;
        // Owning every pack means all three flags together; one of them missing is enough for
        // guide 601.
        account().isVip = account().isMars = account().isPet = s.allPacks;
        GameContext::switchToMenuScene(s.type);
        EXPECT_EQ(guides.curGuideId, s.started);
        if (s.started == -1) {
            EXPECT_EQ(GameContext::modalOverlay_, nullptr);
        } else {
            ASSERT_NE(GameContext::modalOverlay_, nullptr);  // a menu step: on the menu scene
            EXPECT_EQ(GameContext::modalOverlay_->getParent(), GameContext::menuScene_.get());
            EXPECT_EQ(GameContext::modalOverlay_->shadowType, ShadowLayer::SHADOW_GUIDE);
        }
    }
}

TEST_F(SceneSwitchTest, TitleSceneIsMadeOnceAndReplacesOnlyAnotherScene) {
    GameContext::switchToWelcomeScene(0);
    frames(1);
    WelcomeScene* title = GameContext::welcomeScene_.get();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(director().getRunningScene(), title);
    // The second call only changes the type on the scene that already exists. Replacing the
    // running title with itself would be a needless scene change.
    GameContext::switchToWelcomeScene(1);
    EXPECT_EQ(GameContext::welcomeScene_, title);
    EXPECT_EQ(title->welcomeType(), 1);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), title);
    GameContext::releaseWelecomeScene();
    EXPECT_EQ(GameContext::welcomeScene_, nullptr);
}

TEST_F(SceneSwitchTest, ResumingWithNothingPushedKeepsTheApplication) {
    runPlainScene();
    // Nothing lies beneath the plain scene, so a resume that took it away would leave no scene to
    // run. The call must have no effect, and only after a pause does it bring back the very same
    // scene object.
    GameContext::resumeBattleScene();
    frames(1);
    EXPECT_FALSE(director().isEnded());
    eng::Scene* battle = director().getRunningScene();
    GameContext::pauseBattleScene();
    frames(1);
    EXPECT_EQ(director().getRunningScene(), GameContext::menuScene_.get());
    GameContext::resumeBattleScene();
    frames(1);
    EXPECT_EQ(director().getRunningScene(), battle);
    EXPECT_FALSE(director().isEnded());
}

TEST_F(SceneSwitchTest, QuitConfirmationLeftClosesRightReturnsToTheMenu) {
    // Used only while the battle is still up. After the right button leads to the menu, the test
    // no longer touches this pointer.
    RecordingBattleScene* battle = runRecordingBattle();
    GameContext::quitCheckConfirm();
    ASSERT_NE(GameContext::quitPanel_, nullptr);
    ASSERT_NE(GameContext::shieldLayer_, nullptr);
    EXPECT_EQ(GameContext::shieldLayer_->getLocalZOrder(), GameContext::Z_QUIT_SHIELD);
    EXPECT_EQ(GameContext::quitPanel_->getParent(), battle);
    EXPECT_EQ(GameContext::quitPanel_->message(), lang(123));
    GameContext::quitPanel_->endLeft();
    EXPECT_EQ(GameContext::quitPanel_, nullptr);
    EXPECT_EQ(GameContext::shieldLayer_, nullptr);
    // Closing with the left button must not reach the battle scene or its model at all, not even
    // to close the pause view.
    EXPECT_TRUE(log.empty());

    GameContext::quitCheckConfirm();
    GameContext::quitCheckConfirm();  // a second one replaces the first
    // Two children are one shield and one panel. If the second request had left the first pair in
    // place, there would be four.
    EXPECT_EQ(battle->getChildrenCount(), 2u);
    GameContext::quitPanel_->endRight();
    EXPECT_EQ(GameContext::quitPanel_, nullptr);
    EXPECT_EQ(GameContext::shieldLayer_, nullptr);
    // The pause view closes first, before the calls that the return to the menu makes on the scene
    // and the model.
    EXPECT_EQ(log.front(), "scene.closePauseView");
    EXPECT_EQ(GameContext::battleScene, nullptr);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), GameContext::menuScene_.get());
    EXPECT_FALSE(director().isEnded());
}

TEST_F(SceneSwitchTest, MenuGuideOverlayHostByRowScene) {
    // A guide id without a row shows nothing.
    runPlainScene();
    GameContext::showMenuGuide(-12345);
    EXPECT_EQ(GameContext::modalOverlay_, nullptr);
    // The mask replaces any overlay and sits on the running scene at z 1000.
    GameContext::showMask();
    ASSERT_NE(GameContext::modalOverlay_, nullptr);
    EXPECT_EQ(GameContext::modalOverlay_->getParent(), director().getRunningScene());
    EXPECT_EQ(GameContext::modalOverlay_->getLocalZOrder(), GameContext::Z_MODAL_OVERLAY);
    // Holds the first mask past its replacement, so its parent can be asked for after the context
    // has let it go.
    eng::RefPtr<ShadowLayer> first(GameContext::modalOverlay_);
    GameContext::showMask();
    EXPECT_EQ(first->getParent(), nullptr);
    GameContext::payClose(true, -1);
    EXPECT_EQ(GameContext::modalOverlay_, nullptr);
}

}  // namespace
}  // namespace zel::test
