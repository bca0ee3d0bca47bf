// A real battle of the pack, built through the game context: what the battle scene runs each
// frame besides the model, its overlays' texts, its scheduler forms, the cloud weather's hold,
// the boss dialogue and the endless settlement's own pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ActionCaster.h"
#include "app/GameContext.h"
#include "battle/BattleLayer.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "battle/LevelManager.h"
#include "engine/media/Label.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "gui/BattleUILayer.h"
#include "gui/ScreensFixture.h"
#include "gui/ShadowLayer.h"
#include "resource/ResourceManager.h"

namespace zel::test {
namespace {

// Each test takes a running level 1 battle from battle(), asserts that it is not null, acts on the
// scene, its model or its HUD, and then counts frames until the effect should show. Time moves
// through frames(), or through a direct update call where a test needs one step of a chosen
// length. The action caster, the level manager and the director are single instances that outlive
// a battle, so a test reads or clears them after its own battle has started.
class BattleSceneTest : public ScreensFixture {
protected:
    // A running battle of level 1, its start fade over.
    BattleScene* battle() {
        runPlainScene();
        GameContext::switchToBattleScene(1, false);
        frames(30);
        BattleScene* b = GameContext::battleScene;
        // A dialog shadow can still be up after the 30 frames. Stepping one frame at a time stops
        // as soon as it is gone or a shadow of another type is there. hasOverlay() comes first
        // because overlay is dereferenced next. A null scene is returned as it is, which is why
        // the callers assert.
        if (b) while (b->hasOverlay() && b->overlay->shadowType == ShadowLayer::SHADOW_DIALOG) frames(1);
        return b;
    }
    // Matches a whole prompt text, not a part of one.
    static bool prompted(const std::string& text) {
        const auto texts = ActionCaster::instance().promptTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(BattleSceneTest, ATipQueuedDuringTheBattleShowsInIt) {
    BattleScene* b = battle();
    ASSERT_NE(b, nullptr);
    ASSERT_FALSE(b->isPaused());
    // Clearing first keeps prompts from the battle's start out of the way; the tip then needs
    // frames to leave the queue.
    ActionCaster::instance().clearPrompt();
    ActionCaster::instance().castPromptTips("a purchase delivered");
    frames(60);
    EXPECT_TRUE(prompted("a purchase delivered")) << "the tip waits for no hub";
}

TEST_F(BattleSceneTest, ThePickUpLogClearsItselfAfter150Frames) {
    BattleScene* b = battle();
    ASSERT_NE(b, nullptr);
    BattleUILayer* hud = b->getHud();
    ASSERT_NE(hud, nullptr);
    hud->setEquipGetString("Crest", eng::Color4B(255, 255, 255, 255));
    ASSERT_NE(hud->getLogName(0), nullptr);
    // The text is read back from the HUD, so the test does not depend on how the item name is
    // worded there. A single space is what a slot without text holds.
    const std::string shown = hud->getLogName(0)->getString();
    ASSERT_NE(shown, " ");
    frames(100);
    EXPECT_EQ(hud->getLogName(0)->getString(), shown);
    // 100 frames were short of the 150; these 60 bring the total to 160, just past it.
    frames(60);
    EXPECT_EQ(hud->getLogName(0)->getString(), " ");
}

TEST_F(BattleSceneTest, AFrameOfNoTimeRunsNothing) {
    BattleScene* b = battle();
    ASSERT_NE(b, nullptr);
    GameScene* model = b->getModel();
    ASSERT_NE(model, nullptr);
    const float before = model->battleStats.elapsedTime;
    BattleUILayer* hud = b->getHud();
    const int shownFor = hud->getShowTime();
    // A direct call runs one step of an exact length. Adding 1e-8 to a float clock of 0.5 or more
    // is lost in rounding, so an unchanged elapsedTime alone would prove little; the HUD's
    // whole-number counter shows that nothing ran.
    static_cast<eng::Node*>(b)->update(1e-8f);
    EXPECT_EQ(model->battleStats.elapsedTime, before);
    EXPECT_EQ(hud->getShowTime(), shownFor);
    static_cast<eng::Node*>(b)->update(1.f / 60.f);
    EXPECT_GT(hud->getShowTime(), shownFor);
}

TEST_F(BattleSceneTest, TheTitleCardShowsItsTitleAndSubtitle) {
    BattleScene* b = battle();
    ASSERT_NE(b, nullptr);
    b->showPrelog("Chapter One", "The Gate");
    ASSERT_NE(b->overlay, nullptr);
    ASSERT_NE(b->overlay->prelogTexts, nullptr);
    EXPECT_EQ(b->overlay->prelogTexts->first, "Chapter One");
    EXPECT_EQ(b->overlay->prelogTexts->second, "The Gate");
    frames(2 * 60);  // the title at once, the subtitle after 1.5 s
    std::vector<std::string> labels;
    for (eng::Node* c : b->overlay->getChildren())
        if (auto* l = dynamic_cast<eng::Label*>(c)) labels.push_back(l->getString());
    // Comparing the whole list checks the order as well, and that the overlay has no third label.
    EXPECT_EQ(labels, (std::vector<std::string>{"Chapter One", "The Gate"}));
    // The model's title card of level 1: language texts 0 and 94.
    b->getModel()->showPrelog();
    ASSERT_NE(b->overlay->prelogTexts, nullptr);
    const ResourceManager& rm = ResourceManager::instance();
    EXPECT_EQ(b->overlay->prelogTexts->first, rm.getLangData(0));
    EXPECT_EQ(b->overlay->prelogTexts->second, rm.getLangData(94));
}

TEST_F(BattleSceneTest, TheTagFormAlwaysTakesTheBattleScheduler) {
    BattleScene* b = battle();
    ASSERT_NE(b, nullptr);
    eng::Scheduler* battleScheduler = b->getScheduler();
    eng::Scheduler* engine = eng::Director::instance().getScheduler();
    // Were the two schedulers the same object, the checks below would hold whichever one a child
    // was given.
    ASSERT_NE(battleScheduler, engine);
    auto* byName = eng::Node::create();
    b->addChild(byName, BattleScene::LOADING_VIEW_Z, std::string("loading"));
    EXPECT_EQ(byName->getScheduler(), engine) << "the loading view runs on";
    auto* byTag = eng::Node::create();
    // The name is set before the node is added by tag: the integer overload picks the scheduler
    // whatever the name, and leaves the name in place.
    byTag->setName(BattleScene::GIFT_PANEL_NAME);
    b->addChild(byTag, BattleScene::LOADING_VIEW_Z, 7);
    EXPECT_EQ(byTag->getScheduler(), battleScheduler);
    EXPECT_EQ(byTag->getTag(), 7);
    EXPECT_EQ(byTag->getName(), BattleScene::GIFT_PANEL_NAME);
}

TEST_F(BattleSceneTest, EachCloudIsHeldOnceMoreByTheWorldWhileTheWeatherLasts) {
    BattleScene* b = battle();
    ASSERT_NE(b, nullptr);
    auto* world = dynamic_cast<BattleLayer*>(b->getBattleView());
    ASSERT_NE(world, nullptr);
    const float W = eng::Director::instance().getVisibleSize().width;
    world->initWeather(BattleLayer::WEATHER_CLOUD, W * 2.f);  // 2 x 5 systems
    ASSERT_EQ(world->clouds.size(), 10u);
    frames(1);  // what the frame autoreleased is released
    // The expected two holds are the parent node's and the clouds list's. Walking by reference
    // matters, since a copied smart pointer would add a third.
    for (const auto& c : world->clouds) {
        EXPECT_EQ(c->getParent(), world->weatherNode);
        EXPECT_EQ(c->refCount(), 2u);
    }
    // This hold keeps the cloud alive after the weather ends, so its parent and count can still be
    // read.
    eng::RefPtr<eng::ParticleSystem> first = world->clouds.front();
    world->initWeather(BattleLayer::WEATHER_NONE, W * 2.f);
    EXPECT_TRUE(world->clouds.empty());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->refCount(), 1u) << "only this test holds it now";
}

TEST_F(BattleSceneTest, TheBossDialogueStartsItsStoryStepAndHoldsTheEnemies) {
    BattleScene* b = battle();
    ASSERT_NE(b, nullptr);
    b->showBossDialog();
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u) << "waits its 15 s";
    // Called directly in place of waiting out the delay that the running action stands for.
    b->callBossDialog();
    LevelManager& levels = LevelManager::instance();
    EXPECT_EQ(levels.sceneState, Level::STEP_CUT_SCENE);
    EXPECT_EQ(levels.cutScene().cutSceneId, LevelManager::BOSS_CUT_SCENE_ID);
    EXPECT_FALSE(b->getModel()->mobsActive);
}

TEST_F(BattleSceneTest, TheEndlessSettlementPausesUnderItsOwnReason) {
    BattleScene* b = battle();
    ASSERT_NE(b, nullptr);
    GameScene* model = b->getModel();
    model->battleAccount();
    EXPECT_TRUE(model->isPausedFor(GameScene::PAUSE_ACCOUNT));
    EXPECT_EQ(b->pauseHolds(BattleScene::PAUSE_ACCOUNT), 1);
    EXPECT_TRUE(b->isPaused());
    // A resume of another reason leaves the settlement's pause.
    model->battleResume();
    // The death reason is not held here, so releasing it must not take away the hold counted for
    // the settlement.
    model->resumeFor(GameScene::PAUSE_DEATH);
    EXPECT_TRUE(b->isPaused());
    EXPECT_TRUE(b->paused);
}

}  // namespace
}  // namespace zel::test
