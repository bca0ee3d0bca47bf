// The main menu hub: its figures follow the account and the hero, tabs and modes open at their
// required progress, taps during the flash are ignored, and entering again rebuilds the figures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ZelTimer.h"
#include "engine/media/Label.h"
#include "data/DataCenter.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gui/MainUILayer.h"
#include "gui/MenuScene.h"
#include "gui/MissonPanel.h"
#include "gui/ScreensFixture.h"
#include "gui/panels/AchievementPanel.h"
#include "gui/panels/ArenaPanel.h"
#include "gui/panels/DailyPanel.h"
#include "gui/panels/EndlessPanel.h"
#include "gui/panels/HeroPropPanel.h"
#include "gui/panels/HeroSkillPanel.h"
#include "gui/panels/PetPanel.h"
#include "gui/panels/QuestPanel.h"
#include "gui/panels/SetPanel.h"
#include "sprites/BaseSprite.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"

namespace zel::test {
namespace {

// Positions in MainUI.ExportJson (design points): the story entrance "GrpDug" (300, 200) 180 x 190,
// the arena "GrpPK" (490, 200) 140 x 190, the bottom tabs at (67 + 133 i, 32), "BtnSet" (760, 445).
constexpr float DUG_X = 390, DUG_Y = 295, PK_X = 560, PK_Y = 295, SET_X = 760, SET_Y = 445;
// Tab tags go up in hundreds, so tag 100 gives x 67, 200 gives 200 and 300 gives 333.
float tabX(int tag) { return 67 + 133 * (tag / 100 - 1); }
constexpr float TAB_Y = 32;

// Tests tap at design positions on the real menu scene and then count the panels, sounds and
// prompts that result. Those records are emptied after the hub is up, so each test sees only its
// own.
class MainUILayerTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The hub's first guide step is done: its overlay would stop every tap outside its hole.
        GuideManager::instance().setIsGuided(MenuScene::HUB_GUIDE);
        GameContext::switchToMenuScene(-1);
        // The scene switch takes effect with the frames that follow, so the menu scene is fetched
        // only after them.
        frames(2);
        ASSERT_NE(GameContext::menuScene_, nullptr);
        hub = GameContext::menuScene_->getMainUILayer();
        ASSERT_NE(hub, nullptr);
        sounds->clearCalls();
        clearPrompts();
    }
    // Counts direct children of the hub that are a T or derived from it. Panels open as children
    // of the hub, so this is the number of open panels of one kind.
    template <class T>
    int childrenOf() const {
        int n = 0;
        for (eng::Node* c : hub->getChildren()) n += dynamic_cast<T*>(c) != nullptr;
        return n;
    }
    // Gold and diamonds use the same label name "TxtNum", so the search starts inside the right
    // group and not at the root.
    std::string gold() const { return textOf(eng::ui::findWidget(hub->getRoot(), "GrpGold"), "TxtNum"); }
    std::string diamonds() const { return textOf(eng::ui::findWidget(hub->getRoot(), "GrpDiamond"), "TxtNum"); }
    // Twelve frames are 0.2 s, enough for the flash to end and its action to run.
    static void pastFlash() { frames(12); }
    // Puts the required progress in the place of the three characters "|0|". The text must contain
    // that mark, because replace() throws when find() finds nothing.
    std::string lockedPrompt(int required) const {
        std::string t = lang(294);
        return t.replace(t.find("|0|"), 3, std::to_string(required));
    }

    MainUILayer* hub = nullptr;
};

TEST_F(MainUILayerTest, TheHubShowsMoneyHeroAndFiguresAndRecordsThePower) {
    EXPECT_EQ(gold(), std::to_string(account().getMoney()));
    EXPECT_EQ(diamonds(), std::to_string(account().getCash()));
    EXPECT_EQ(textOf(hub->getRoot(), "TxtLevel"), std::to_string(hero().level));
    ASSERT_NE(hub->getHeroFigure(), nullptr);
    // Each of the four mode entrances holds exactly one child, its figure.
    for (const char* group : {"GrpDug", "GrpKingRoad", "GrpPK", "GrpEndless"})
        EXPECT_EQ(eng::ui::findWidget(hub->getRoot(), group)->getChildrenCount(), 1u) << group;
    EXPECT_EQ(stored(DataCenter::G_ARENA, "maxPower"), hero().power());
    EXPECT_NE(hub->getTimer(), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MainUILayerTest, FiguresFollowAGoldChangeALevelUpAndAHeroSwitch) {
    account().setMoney(4321);
    account().setCash(77);
    EXPECT_EQ(gold(), "4321");
    EXPECT_EQ(diamonds(), "77");

    hero().setLevel(7);
    EXPECT_EQ(textOf(hub->getRoot(), "TxtLevel"), "7");
    EXPECT_EQ(textOf(hub->getRoot(), "TxtPower"), std::to_string(hero().power()));

    // The archer: the other class image and the archer's figure once the menu is entered again.
    GameContext::initSelectedChar(2);
    director().pushScene(eng::Scene::create());
    frames(2);
    director().popScene();
    frames(2);
    EXPECT_EQ(textOf(hub->getRoot(), "TxtLevel"), std::to_string(hero().level));
    EXPECT_FALSE(eng::ui::findWidget(hub->getRoot(), "ImgZS")->isVisible());
    EXPECT_TRUE(eng::ui::findWidget(hub->getRoot(), "ImgYX")->isVisible());
    ASSERT_NE(hub->getHeroFigure(), nullptr);
    ASSERT_NE(hub->getHeroFigure()->getAnimation(), nullptr);
    EXPECT_EQ(&hub->getHeroFigure()->getAnimation()->getSkeletonData(),
              ResourceManager::instance().getSkeletonData(hero().getAvatarName(), -1).get());
    // Never more than one hero figure, however often the menu is entered.
    int figures = 0;
    for (eng::Node* c : eng::ui::findWidget(hub->getRoot(), "GrpChar")->getChildren())
        figures += dynamic_cast<BaseSprite*>(c) != nullptr;
    EXPECT_EQ(figures, 1);
    // The figure wears the hero's weapon: its slot alone is shown.
    const std::string worn = std::to_string(hero().weaponId);
    for (int n = 101; n <= 106; ++n)
        if (const auto* slot = hub->getHeroFigure()->getAnimation()->findSlot(std::to_string(n))) {
            EXPECT_FLOAT_EQ(slot->color.a, std::to_string(n) == worn ? 1.f : 0.f) << n;
        }
}

struct TabCase {
    int tag;
    int common;  // the common-number row of its required progress
};

TEST_F(MainUILayerTest, ATabOpensAtItsRequiredProgressAndShowsTheToastBelow) {
    // Each panel covers the hub's tabs once open; the hero panel, kept, opens last.
    const TabCase cases[] = {{MainUILayer::TAB_PET, 4}, {MainUILayer::TAB_SKILL, 5}, {MainUILayer::TAB_HERO, 3}};
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.tag);
        const int required = ResourceManager::instance().getCommonData(c.common)->digit;
        ASSERT_EQ(hub->tabUnlock(c.tag), required);
        account().levelProgress = required - 1;
        clearPrompts();
        tap(tabX(c.tag), TAB_Y);
        pastFlash();
        EXPECT_EQ(prompts(), std::vector<std::string>{lockedPrompt(required)});
        EXPECT_FALSE(hub->flashing());
        const int before = static_cast<int>(hub->getChildrenCount());
        account().levelProgress = required;
        tap(tabX(c.tag), TAB_Y);
        EXPECT_TRUE(hub->flashing());
        pastFlash();
        const int opened = c.tag == MainUILayer::TAB_HERO ? childrenOf<HeroPropPanel>()
                           : c.tag == MainUILayer::TAB_PET ? childrenOf<PetPanel>()
                                                            : childrenOf<HeroSkillPanel>();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(static_cast<int>(hub->getChildrenCount()), before + 1);
        EXPECT_FALSE(hub->flashing());
        // The opened panel covers the tabs: the next case taps the hub again once it is closed.
        if (c.tag != MainUILayer::TAB_HERO)
            for (eng::Node* child : std::vector<eng::Node*>(hub->getChildren()))
                if (dynamic_cast<PetPanel*>(child) || dynamic_cast<HeroSkillPanel*>(child)) child->removeFromParent();
    }
    EXPECT_NE(hub->getHeroPropPanel(), nullptr);
}

TEST_F(MainUILayerTest, EveryEntranceOpensItsPanel) {
    // Design points of MainUI.ExportJson's entrances; every mode and tab open at progress 20.
    struct Case { const char* name; float x, y; std::function<bool(eng::Node*)> is; } cases[] = {
        {"story map", DUG_X, DUG_Y, [](eng::Node* n) { return dynamic_cast<MissonPanel*>(n) != nullptr; }},
        {"arena", PK_X, PK_Y, [](eng::Node* n) { return dynamic_cast<ArenaPanel*>(n) != nullptr; }},
        {"endless", 710, 295, [](eng::Node* n) { return dynamic_cast<EndlessPanel*>(n) != nullptr; }},
        {"achievements", 355, 137, [](eng::Node* n) { return dynamic_cast<AchievementPanel*>(n) != nullptr; }},
        {"quests", 475, 137, [](eng::Node* n) { return dynamic_cast<QuestPanel*>(n) != nullptr; }},
        {"hero", tabX(MainUILayer::TAB_HERO), TAB_Y, [](eng::Node* n) { return dynamic_cast<HeroPropPanel*>(n) != nullptr; }},
        {"pets", tabX(MainUILayer::TAB_PET), TAB_Y, [](eng::Node* n) { return dynamic_cast<PetPanel*>(n) != nullptr; }},
        {"skills", tabX(MainUILayer::TAB_SKILL), TAB_Y, [](eng::Node* n) { return dynamic_cast<HeroSkillPanel*>(n) != nullptr; }},
        {"settings", SET_X, SET_Y, [](eng::Node* n) { return dynamic_cast<SetPanel*>(n) != nullptr; }},
        {"sign-in calendar", 640, 445, [](eng::Node* n) { return dynamic_cast<DailyPanel*>(n) != nullptr; }},
    };
    account().levelProgress = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tap(c.x, c.y);
        pastFlash();
        std::vector<eng::Node*> opened;
        for (eng::Node* n : hub->getChildren())
            if (c.is(n)) opened.push_back(n);
        EXPECT_EQ(opened.size(), 1u);
        for (eng::Node* n : opened) n->removeFromParent();
        frames(1);
    }
}

TEST_F(MainUILayerTest, ASecondTapDuringTheFlashIsIgnoredButTheSettingsOpenAtOnce) {
    tap(DUG_X, DUG_Y);
    frames(3);
    tap(DUG_X, DUG_Y);
    tap(SET_X, SET_Y);
    EXPECT_EQ(childrenOf<SetPanel>(), 1);
    pastFlash();
    EXPECT_EQ(childrenOf<MissonPanel>(), 1);
    EXPECT_EQ(played("BtnClick"), 2);  // the story entrance once, the settings once
    // The settings take the taps over them: the entrance beneath does not react.
    for (eng::Node* c : std::vector<eng::Node*>(hub->getChildren()))
        if (dynamic_cast<MissonPanel*>(c)) c->removeFromParent();
    ASSERT_EQ(childrenOf<MissonPanel>(), 0);
    tap(DUG_X, DUG_Y);
    pastFlash();
    EXPECT_EQ(childrenOf<MissonPanel>(), 0);
    // The story map and the settings cover the hub; once both are closed the entrance reacts again.
    for (eng::Node* c : std::vector<eng::Node*>(hub->getChildren()))
        if (dynamic_cast<SetPanel*>(c)) c->removeFromParent();
    ASSERT_EQ(childrenOf<SetPanel>(), 0);
    tap(DUG_X, DUG_Y);
    pastFlash();
    EXPECT_EQ(childrenOf<MissonPanel>(), 1);
}

TEST_F(MainUILayerTest, ALockedModeClicksAndShowsTheToastWithoutAFlash) {
    const int required = ResourceManager::instance().getCommonData(1)->digit;
    account().levelProgress = required - 1;
    tap(PK_X, PK_Y);
    // A refused mode answers within the tap itself, with its click and its prompt. The wait
    // further down then shows that no panel follows late.
    EXPECT_FALSE(hub->flashing());
    EXPECT_EQ(played("BtnClick"), 1);
    EXPECT_EQ(prompts(), std::vector<std::string>{lockedPrompt(required)});
    pastFlash();
    EXPECT_EQ(childrenOf<ArenaPanel>(), 0);
    account().levelProgress = required;
    tap(PK_X, PK_Y);
    pastFlash();
    EXPECT_EQ(childrenOf<ArenaPanel>(), 1);
}

TEST_F(MainUILayerTest, TheShopTabFlashesAndSaysItOpensLater) {
    tap(tabX(MainUILayer::TAB_SHOP), TAB_Y);
    // The shop tab takes the normal way through the flash, unlike a locked one, and its prompt
    // comes when the flash is over.
    EXPECT_TRUE(hub->flashing());
    pastFlash();
    EXPECT_FALSE(hub->flashing());
    EXPECT_EQ(prompts(), std::vector<std::string>{lang(241)});
}

TEST_F(MainUILayerTest, TheHpLabelShowsTheSameNumberOnBothSides) {
    hero().setLevel(12);
    const std::string hp = std::to_string(hero().maxHp());
    // The label is found by its type among the group's children, so this flag keeps the test from
    // passing when there is none.
    bool found = false;
    for (eng::Node* c : eng::ui::findWidget(hub->getRoot(), "GrpCharInfo")->getChildren()) {
        if (auto* label = dynamic_cast<eng::Label*>(c)) {
            EXPECT_EQ(label->getString(), hp + "/" + hp);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(MainUILayerTest, TheCountdownRunsWithoutBeingOnStage) {
    const float before = hub->getTimer()->remainingTime;
    frames(60);
    // Sixty frames are one second, and the remaining time is kept in seconds. The tolerance
    // absorbs the rounding of sixty small float steps.
    EXPECT_NEAR(hub->getTimer()->remainingTime, before - 1.f, 0.01f);
}

}  // namespace
}  // namespace zel::test
