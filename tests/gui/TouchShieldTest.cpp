// Every panel, dialog and offer the hub opens takes the taps over it: a tap at any of the hub's
// entrances (and where its settings button lies) reaches nothing beneath the open panel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/ConfirmPanel.h"
#include "gui/GiftPanel.h"
#include "gui/PanelFactory.h"
#include "gui/PanelsFixture.h"
#include "gui/PayCheckPanel.h"
#include "gui/TouchShield.h"
#include "gui/panels/KTPanel.h"
#include "gui/panels/SectionPanel.h"

namespace zel::test {
namespace {

// The hub's entrances (story map, arena, endless, achievements, quests, the hero, pet and
// skill tabs), its settings button and the screen's corners and centre.
const eng::Vec2 kTaps[] = {{390, 295}, {560, 295}, {710, 295}, {355, 137}, {475, 137}, {200, 32}, {333, 32},
                           {466, 32},  {760, 445}, {5, 5},     {795, 475}, {400, 240}};

struct Opened {
    const char* name;
    std::function<eng::Node*()> make;
};

const std::vector<Opened>& openings() {
    static const std::vector<Opened> list = {
        {"story map", [] { return createHubPanel(HubPanel::Levels); }},
        {"arena", [] { return createHubPanel(HubPanel::Arena); }},
        {"endless", [] { return createHubPanel(HubPanel::Endless); }},
        {"achievements", [] { return createHubPanel(HubPanel::Achievements); }},
        {"quests", [] { return createHubPanel(HubPanel::Quests); }},
        {"settings", [] { return createHubPanel(HubPanel::Settings); }},
        {"sign-in calendar", [] { return createHubPanel(HubPanel::DailySign); }},
        {"hero", [] { return createHubPanel(HubPanel::Hero); }},
        {"pets", [] { return createHubPanel(HubPanel::Pets); }},
        {"skills", [] { return createHubPanel(HubPanel::Skills); }},
        {"king road", [] { return createHubPanel(HubPanel::KingRoad); }},
        {"strengthen", [] { return createHubPanel(HubPanel::Strengthen); }},
        {"refine", [] { return createHubPanel(HubPanel::Refine); }},
        {"level section", []() -> eng::Node* { return SectionPanel::create(1); }},
        {"account panel", []() -> eng::Node* { return KTPanel::create(); }},
        {"VIP offer", [] { return GiftPanel::create(GiftPanel::GIFT_VIP); }},
        {"Mars offer", [] { return GiftPanel::create(GiftPanel::GIFT_MARS); }},
        {"pet offer", [] { return GiftPanel::create(GiftPanel::GIFT_PET); }},
        {"strengthen offer", [] { return GiftPanel::create(GiftPanel::GIFT_STRENGTHEN); }},
        {"diamond dialog", [] { return PayCheckPanel::create(); }},
        {"confirm dialog", [] { return ConfirmPanel::create("?", "yes", "no"); }},
    };
    return list;
}

class TouchShieldTest : public PanelsFixture {
protected:
    static constexpr int BELOW_Z = 5000;  // over the hub's own widgets
    static constexpr int PANEL_Z = 5001;

    void SetUp() override {
        PanelsFixture::SetUp();
        addTapCounter(hub, BELOW_Z, ends);
        frames(1);
    }

    // The taps of kTaps that reached the widget beneath, each over a fresh copy of the panel
    // (a tap on one of its own buttons may close it), or with nothing over it when make is null.
    std::string reached(const std::function<eng::Node*()>& make) {
        std::string out;
        for (const eng::Vec2& at : kTaps) {
            eng::RefPtr<eng::Node> panel(make ? make() : nullptr);
            if (make && !panel) return "<not made>";
            if (panel) hub->addChild(panel.get(), PANEL_Z);
            frames(1);
            ends = 0;
            tap(at.x, at.y);
            if (ends) out += "(" + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)) + ") ";
            if (panel) panel->removeFromParent();
            frames(1);
        }
        return out;
    }

    int ends = 0;
};

TEST_F(TouchShieldTest, WithNothingOpenEveryTapReachesTheWidgetBeneath) {
    std::string all;
    for (const eng::Vec2& at : kTaps) all += "(" + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)) + ") ";
    EXPECT_EQ(reached(nullptr), all);
}

TEST_F(TouchShieldTest, EveryPanelDialogAndOfferTakesTheTapsOverIt) {
    for (const Opened& o : openings()) {
        SCOPED_TRACE(o.name);
        EXPECT_EQ(reached(o.make), "");
    }
}

TEST_F(TouchShieldTest, TheShieldIsBelowEverythingItsOwnerShowsAndGoesWithItsHandle) {
    eng::RefPtr<eng::Node> owner(eng::Node::create());
    int ownEnds = 0;
    addTapCounter(owner.get(), -1, ownEnds, eng::Size(100, 100));
    ListenerHandle shield = addTouchShield(owner.get());
    hub->addChild(owner.get(), PANEL_Z);
    frames(1);
    ends = 0;
    tap(50, 50);  // on the owner's own widget, drawn under its other children
    tap(400, 240);
    EXPECT_EQ(ownEnds, 1);
    EXPECT_EQ(ends, 0);
    shield.reset();
    tap(400, 240);
    EXPECT_EQ(ends, 1);
    owner->removeFromParent();
}

}  // namespace
}  // namespace zel::test
