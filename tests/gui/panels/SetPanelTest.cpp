// The settings: the swipe table of the two switches (volumes at once, the account's switches
// stored, the click before the volume), the credits added once, and quit saving first.
#include <gtest/gtest.h>

#include "app/PlatformInterface.h"
#include "engine/scene/Event.h"
#include "engine/ui/Button.h"
#include "gui/panels/ModesFixture.h"
#include "gui/panels/SetPanel.h"

namespace zel::test {
namespace {

class QuitHost : public PlatformHost {
public:
    void quitGame() override { calls.push_back(std::string("quitGame dirty=") + (DataCenter::instance().isDirty("G_Base") ? "1" : "0")); }
    void logRemote(const std::string&, int) override {}
    void getDeviceId() override {}
    void getMusicEnabled() override {}
    std::vector<std::string> calls;
};

class SetPanelTest : public ModesFixture {
protected:
    SetPanel* open() {
        SetPanel* p = SetPanel::create();
        if (p) scene->addChild(p, 100);
        frames(40);  // the slide in
        return p;
    }
    // A touch that begins inside the switch area (away from its knob) and ends dx further.
    static void swipe(SetPanel& panel, bool music, float dx) {
        eng::ui::Widget* area = eng::ui::findWidget(panel.getLayout(), music ? "GrpMusic" : "GrpAudio");
        ASSERT_NE(area, nullptr);
        eng::Touch t(1, area->convertToWorldSpace(eng::Vec2(50, 20)));
        const bool claimed = music ? panel.musicOnTouchBegan(&t, nullptr) : panel.audioOnTouchBegan(&t, nullptr);
        ASSERT_TRUE(claimed);
        t.moveTo(t.getLocation() + eng::Vec2(dx, 0));
        if (music)
            panel.musicOnTouchEnded(&t, nullptr);
        else
            panel.audioOnTouchEnded(&t, nullptr);
    }
};

TEST_F(SetPanelTest, SwipesTurnTheSwitchesOffAndOnAtOnce) {
    struct Step {
        bool music;
        float dx;
        bool onAfter;
    };
    const Step steps[] = {
        {true, 30, false},  {true, 30, false},   // right turns an on switch off; again nothing
        {true, 0, false},   {true, -30, true},   // a tap changes nothing; left turns it on
        {false, -30, true}, {false, 30, false},  // sound effects on: left does nothing, right turns off
        {false, -25, true},
    };
    account().setSound(true, true);
    account().setSound(true, false);
    eng::RefPtr<SetPanel> panel(open());
    ASSERT_TRUE(panel->musicOn());
    ASSERT_TRUE(panel->audioOn());
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        const bool before = s.music ? panel->musicOn() : panel->audioOn();
        sounds->clearCalls();
        swipe(*panel, s.music, s.dx);
        const bool now = s.music ? panel->musicOn() : panel->audioOn();
        EXPECT_EQ(now, s.onAfter);
        EXPECT_EQ(s.music ? account().musicOn : account().audioOn, s.onAfter);
        if (now == before) {
            EXPECT_TRUE(sounds->calls().empty());
            continue;
        }
        // The click plays first, then the volume changes at once.
        const auto& calls = sounds->calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0], "playEffect BtnClick.mp3");
        EXPECT_EQ(calls[1], std::string(s.music ? "setMusicVolume " : "setEffectsVolume ") + (now ? "1.000000" : "0.000000"));
        frames(15);  // the knob's move
        auto* knob = dynamic_cast<eng::ui::Button*>(panel->knob(s.music));
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(knob->getTitleText(), now ? "ON" : "OFF");
        EXPECT_EQ(textOf(panel->getLayout(), s.music ? "TxtMusic" : "TxtAudio"), lang(now ? 309 : 310));
    }
    const auto* doc = dc().getCacheDoc(DataCenter::G_BASE);
    EXPECT_TRUE(eng::json::getBool(*doc, "MusicOn", false));  // music ended on
    EXPECT_TRUE(eng::json::getBool(*doc, "AudioOn", false));
}

TEST_F(SetPanelTest, ATouchOutsideTheSwitchIsNotClaimed) {
    eng::RefPtr<SetPanel> panel(open());
    eng::Touch t(1, eng::Vec2(5, 5));
    EXPECT_FALSE(panel->audioOnTouchBegan(&t, nullptr));
    EXPECT_FALSE(panel->musicOnTouchBegan(&t, nullptr));
}

TEST_F(SetPanelTest, TheCreditsAreAddedOnceAndCloseThePanel) {
    eng::RefPtr<SetPanel> panel(open());
    panel->aboutHandler(nullptr, END);
    frames(10);
    panel->aboutHandler(nullptr, END);  // a second press within the slide
    frames(40);
    size_t credits = 0;
    for (eng::Node* c : panel->getChildren()) credits += c == panel->getCredits();
    EXPECT_EQ(credits, 1u);
    EXPECT_EQ(panel->getLayout()->getParent(), nullptr);
    EXPECT_FALSE(eng::ui::findWidget(panel->getCredits(), "RGrpList")->isTouchEnabled());
    frames(60 * 8 + 10);
    EXPECT_TRUE(eng::ui::findWidget(panel->getCredits(), "RGrpList")->isTouchEnabled());
    panel->aboutPanelExit(nullptr, END);
    frames(40);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(panel->getCredits(), nullptr);
}

TEST_F(SetPanelTest, QuitSavesBeforeTheHostQuits) {
    QuitHost host;
    PlatformInterface::setHost(&host);
    eng::RefPtr<SetPanel> panel(open());
    account().addMoney(10, 1007);  // a change waiting to be written
    ASSERT_TRUE(DataCenter::instance().isDirty("G_Base"));
    panel->exitHandler(nullptr, END);
    PlatformInterface::setHost(nullptr);
    EXPECT_EQ(host.calls, std::vector<std::string>{"quitGame dirty=0"});
}

TEST_F(SetPanelTest, CloseSlidesUpAndRemovesThePanel) {
    eng::RefPtr<SetPanel> panel(open());
    panel->closeHandler(nullptr, END);
    EXPECT_EQ(played("BtnClose"), 1);
    frames(40);
    EXPECT_EQ(panel->getParent(), nullptr);
}

}  // namespace
}  // namespace zel::test
