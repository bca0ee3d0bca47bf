// Screens built from a pack whose layout lacks a group, or lacks the file: each writes its error
// line and goes on without what is missing, through its entries, refreshes and closing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "gui/BasePanel.h"
#include "gui/MainUILayer.h"
#include "gui/MenuScene.h"
#include "gui/PanelFactory.h"
#include "gui/PanelsFixture.h"
#include "support/LayoutOverride.h"

namespace zel::test {
namespace {

struct HubCase {
    const char* widget;  // "" : the whole layout
};
void PrintTo(const HubCase& c, std::ostream* os) { *os << (*c.widget ? c.widget : "the layout"); }

class MissingHubWidgetTest : public ScreensFixture, public ::testing::WithParamInterface<HubCase> {};

// The hub without its gift group, its centre group or its layout: built, entered again (the
// glows restart on every entry) and refreshed without what it lacks.
TEST_P(MissingHubWidgetTest, TheHubGoesOnWithoutIt) {
    LayoutOverride pack(MainUILayer::LAYOUT, GetParam().widget);
    GuideManager::instance().setIsGuided(MenuScene::HUB_GUIDE);
    errors.clear();
    GameContext::switchToMenuScene(-1);
    frames(5);
    ASSERT_NE(GameContext::menuScene_, nullptr);
    EXPECT_FALSE(errors.empty());
    for (int entry = 0; entry < 2; ++entry) {
        runPlainScene();  // away from the menu, then back: a new entry
        frames(2);
        GameContext::switchToMenuScene(1);
        frames(5);
        event::post(event::UPDATE_GIFT);
        event::post(event::UPDATE_MONEY);
        frames(5);
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, MissingHubWidgetTest,
                         ::testing::Values(HubCase{"GrpGift"}, HubCase{"GrpCenter"}, HubCase{""}),
                         [](const auto& info) { return std::string(*info.param.widget ? info.param.widget : "Layout"); });

struct PanelCase {
    HubPanel panel;
    const char* layout;
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.layout; }

class MissingPanelLayoutTest : public PanelsFixture, public ::testing::WithParamInterface<PanelCase> {};

// A hub panel whose layout is missing: refused, or built without it, and closed again.
TEST_P(MissingPanelLayoutTest, ThePanelIsRefusedOrGoesOnWithoutIt) {
    LayoutOverride pack(GetParam().layout, "");
    errors.clear();
    eng::Node* panel = createHubPanel(GetParam().panel);
    EXPECT_FALSE(errors.empty());
    if (!panel) return;
    eng::RefPtr<eng::Node> held(panel);
    hub->addChild(panel, 10);
    frames(40);
    for (const float x : {40.f, 400.f, 760.f}) {
        tap(x, 452);
        tap(x, 240);
        frames(2);
    }
    if (auto* base = dynamic_cast<BasePanel*>(panel); base && base->getParent()) base->backToMain();
    frames(60);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, MissingPanelLayoutTest,
    ::testing::Values(PanelCase{HubPanel::Levels, "Charpter1.ExportJson"},
                      PanelCase{HubPanel::Arena, "ArenaUIPanel.ExportJson"},
                      PanelCase{HubPanel::Endless, "EndlessPanel.ExportJson"},
                      PanelCase{HubPanel::Achievements, "Achievement.ExportJson"},
                      PanelCase{HubPanel::Quests, "Achievement.ExportJson"},
                      PanelCase{HubPanel::Settings, "SetPanel.ExportJson"},
                      PanelCase{HubPanel::DailySign, "DailyGift.ExportJson"},
                      PanelCase{HubPanel::Hero, "HeroPropUILayer.ExportJson"},
                      PanelCase{HubPanel::Pets, "NewPet.ExportJson"},
                      PanelCase{HubPanel::Skills, "HeroSkillUILayer.ExportJson"},
                      PanelCase{HubPanel::KingRoad, "KingRoadPanel1.ExportJson"}),
    [](const auto& info) {
        const std::string file = info.param.layout;
        return std::to_string(info.index) + "_" + file.substr(0, file.find('.'));
    });

}  // namespace
}  // namespace zel::test
