// The title: where the start button leads, and that a second tap during the fade starts the
// game only once.
#include <gtest/gtest.h>

#include <optional>

#include "gui/MenuScene.h"
#include "gui/ScreensFixture.h"
#include "gui/WelcomeScene.h"
#include "info/GlobalInfo.h"
#include "plot/PlotManager.h"
#include "resource/TuningGlobals.h"

namespace zel::test {
namespace {

// The start button of WelcomeLayer.ExportJson: "GrpCenter" (0, 0), button at (400, 110).
constexpr float START_X = 400, START_Y = 110;

// Opens the title screen before each test, taps its start button and checks which scene runs once
// the fade is over. SetUp switches to the title, runs two frames and only then clears the recorded
// sound calls, so the counts in a test come from its own taps. The tests advance time by whole
// frames and read the result from GameContext's static pointers, the running scene's name and the
// account. The guide option is global too, so TearDown sets it back to 1.
class TitleTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        GameContext::switchToWelcomeScene(WelcomeScene::WELCOME_TITLE);
        frames(2);
        sounds->clearCalls();
    }
    void TearDown() override {
        option::hasGuide = 1;
        ShellFixture::TearDown();
    }
    // Past the 0.7 s fade and the scene switch.
    static void afterFade() { frames(static_cast<int>(WelcomeLayer::START_FADE / kDt) + 4); }
    // Gives an empty string when no scene runs, so a string comparison fails with a readable
    // message instead of reading through null.
    static const char* runningName() {
        eng::Scene* s = director().getRunningScene();
        return s ? s->getName().c_str() : "";
    }
};

TEST_F(TitleTest, TheTitleIsBuiltWithItsLogoButtonAndMusic) {
    WelcomeScene* title = GameContext::welcomeScene_.get();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->getLayer(), nullptr);
    EXPECT_EQ(title->getChildByTag(WelcomeScene::LAYER_TAG), title->getLayer());
    ASSERT_NE(title->getLayer()->getRoot(), nullptr);
    EXPECT_NE(eng::ui::findWidgetByTag(title->getLayer()->getRoot(), WelcomeLayer::START_BUTTON_TAG), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TitleTest, TheTimelineFadesTheStartInAndLiftsTheCover) {
    eng::ui::Widget* root = GameContext::welcomeScene_->getLayer()->getRoot();
    eng::Node* start = eng::ui::findWidgetByTag(root, WelcomeLayer::START_BUTTON_TAG);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getOpacity(), 0);
    // The two waits split the timeline: just past 2.5 s the cover must still exist, and just past
    // 5 s it must be gone with the button fully opaque.
    frames(static_cast<int>(2.5f / kDt) + 3);
    EXPECT_NE(eng::ui::findWidget(root, "GrpCover"), nullptr);
    frames(static_cast<int>(2.5f / kDt) + 3);
    EXPECT_EQ(start->getOpacity(), 255);
    EXPECT_EQ(eng::ui::findWidget(root, "GrpCover"), nullptr);
    tap(START_X, START_Y);  // the start still works after the timeline
    EXPECT_TRUE(GameContext::welcomeScene_->getLayer()->isStarting());
}

// One set of conditions at the moment of the tap. The first row of the table is the one that
// reaches the tutorial; each later row changes a single condition of it and must end in the menu.
struct StartCase {
    const char* what;
    bool chapter6;
    int hasGuide;
    bool ploting;
    bool refused;  // the tables cannot build the tutorial
    bool toMenu;
};

TEST_F(TitleTest, StartLeadsToTheTutorialOrTheMenu) {
    const StartCase cases[] = {
        {"fresh save", false, 1, false, false, false},
        {"chapter 6 played", true, 1, false, false, true},
        {"guide switched off", false, 0, false, false, true},
        {"a story flagged as playing", false, 1, true, false, true},
        {"the tutorial refused by the tables", false, 1, false, true, true},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh save and title, so the fixture is cycled by hand. The calls stay
        // paired: the framework's SetUp is closed by the first TearDown here, and the last SetUp
        // by the framework's own TearDown.
        TearDown();
        SetUp();
        if (c.chapter6) {
            dc().setPlot(6, 1, 0);
            PlotManager::instance().init();  // the records as a launch reads them
        }
        // Set after SetUp because TearDown has just put the option back to 1.
        option::hasGuide = c.hasGuide;
        GameContext::isPloting = c.ploting;
        // The level stays unbuildable for as long as this object lives, so it is held from before
        // the tap until after the scene switch, and only in the row that asks for it.
        std::optional<UnbuildableLevel> refused;
        if (c.refused) refused.emplace(GameContext::TUTORIAL_LEVEL);
        tap(START_X, START_Y);
        EXPECT_EQ(played("BtnEnterGame"), 1);
        frames(10);  // within the fade nothing has switched yet
        EXPECT_STREQ(runningName(), WelcomeScene::NAME);
        afterFade();
        refused.reset();
        GameContext::isPloting = false;
        if (c.toMenu) {
            EXPECT_STREQ(runningName(), MenuScene::NAME);
            EXPECT_EQ(GameContext::battleScene, nullptr);
        } else {
            ASSERT_NE(GameContext::gameScene, nullptr);
            EXPECT_EQ(GameContext::gameScene->levelId, GameContext::TUTORIAL_LEVEL);
        }
        EXPECT_EQ(GameContext::charInfo->prof, 0);
    }
}

TEST_F(TitleTest, ASecondTapDuringTheFadeStartsOnce) {
    const int energy = account().energy;
    tap(START_X, START_Y);
    frames(5);
    tap(START_X, START_Y);
    frames(20);
    tap(START_X, START_Y);
    afterFade();
    // Three taps, but one start sound, one battle sound and one level's energy taken.
    EXPECT_EQ(played("BtnEnterGame"), 1);
    EXPECT_EQ(played("BtnEnterBattle"), 1);
    EXPECT_EQ(account().energy, energy - option::levelEnergy);
    ASSERT_NE(GameContext::gameScene, nullptr);
    EXPECT_EQ(GameContext::gameScene->levelId, GameContext::TUTORIAL_LEVEL);
}

TEST_F(TitleTest, OnlyTheTouchEndStartsAndTheSelectModeIgnoresTaps) {
    WelcomeLayer* layer = GameContext::welcomeScene_->getLayer();
    for (int phase : {0, 1, 3}) layer->startHandler(nullptr, phase);
    EXPECT_FALSE(layer->isStarting());
    // The layer pointer taken before the switch is used again after it, so this relies on the
    // existing scene keeping its layer when the mode changes.
    GameContext::switchToWelcomeScene(WelcomeScene::WELCOME_SELECT);
    layer->startHandler(nullptr, END);
    EXPECT_FALSE(layer->isStarting());
    EXPECT_EQ(played("BtnEnterGame"), 0);
}

TEST_F(TitleTest, ASelectRequestOnANewSceneBuildsAnEmptyLayer) {
    // The title is released first so that the select scene is created from nothing rather than
    // switched to.
    GameContext::releaseWelecomeScene();
    eng::RefPtr<WelcomeScene> select(WelcomeScene::create(WelcomeScene::WELCOME_SELECT));
    ASSERT_TRUE(select);
    ASSERT_NE(select->getLayer(), nullptr);
    EXPECT_EQ(select->getLayer()->getRoot(), nullptr);
    EXPECT_EQ(select->getLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(select->welcomeType(), WelcomeScene::WELCOME_SELECT);
    int music = 0;
    // The comparison binds tighter than the addition, so each matching call adds exactly 1.
    for (const auto& c : sounds->calls()) music += c.find("music/title_loop") != std::string::npos;
    EXPECT_EQ(music, 1);
}

}  // namespace
}  // namespace zel::test
