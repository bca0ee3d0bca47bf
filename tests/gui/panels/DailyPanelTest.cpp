// The sign-in calendar: the claim table (VIP doubling, day 15's items, the stamp, one
// "Update_Sign"), one claim per panel, the VIP offer, and the sign-in day around 05:00 UTC+8.
#include <gtest/gtest.h>

#include "app/EventNames.h"
#include "app/ListenerHandle.h"
#include "gui/GiftPackBar.h"
#include "gui/GiftPanel.h"
#include "gui/panels/DailyPanel.h"
#include "gui/panels/ModesFixture.h"
#include "items/Slot.h"

namespace zel::test {
namespace {

// Runs sign-in panels on the fixture's scene and checks what a claim pays, what it writes and when
// the day counts as signed. The cases set the stored "giftGet", the number of days claimed so far,
// before opening a panel, and the claim then pays the following day. Some go through the button
// handlers, others call getReward directly, with the fixture's clock moved to the moment under
// test. UPDATE_SIGN posts are counted in signs, and GiftPackBar::signedToday is asked whether the
// stamp left by the claim still covers the current day.
class DailyPanelTest : public ModesFixture {
protected:
    void SetUp() override {
        ModesFixture::SetUp();
        ResourceManager::instance().loadDailyGiftData();
        listeners.listen(event::UPDATE_SIGN, [this] { ++signs; });
    }
    void TearDown() override {
        // The listener's lambda captures this, so the group is emptied before the base fixture is
        // taken down.
        listeners.clear();
        ModesFixture::TearDown();
    }
    DailyPanel* open() {
        // A null panel is returned as it is, for the caller to check. Callers hold the result in a
        // RefPtr because a claim takes the panel off the scene while the test still reads it.
        DailyPanel* p = DailyPanel::create();
        if (p) scene->addChild(p, 100);
        return p;
    }
    static int held(int id) { return bag().getItemNum(id); }
    ListenerGroup listeners;
    int signs = 0;
};

TEST_F(DailyPanelTest, ClaimsPayTheNextDayDoubledForVip) {
    struct Case {
        int claimed;
        bool vip;
        int gold, diamonds;    // paid
        int item1, item2;      // of 21002 and 20001
        const char* tip;       // the amount's tail of the first tip
    };
    // With 14 days claimed the claim pays day 15, which is items only: 500 of 21002 and 2 of
    // 20001, or 1000 and 4 for a VIP.
    const Case cases[] = {
        {0, false, 1000, 0, 0, 0, "x1000"},  {2, true, 4000, 0, 0, 0, "x4000"},
        {6, true, 0, 40, 0, 0, "x40"},       {13, false, 0, 30, 0, 0, "x30"},
        {14, false, 0, 0, 500, 2, "x500"},   {14, true, 0, 0, 1000, 4, "x1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.claimed) + (c.vip ? " vip" : ""));
        setStored(DataCenter::G_BASE, "giftGet", c.claimed);
        // The VIP flag is written to both the stored gift record and the account, so no case
        // inherits it from the one before.
        setStoredBool(DataCenter::G_GIFT, "Vip", c.vip);
        account().isVip = c.vip;
        // Item counts are compared as absolute numbers, so the bag starts empty; gold and diamonds
        // are compared as differences.
        setBag(40, {});
        const int money = account().getMoney(), cash = account().getCash();
        // Tips and signs left by the previous case would otherwise be counted in this one.
        ActionCaster::instance().reset();
        signs = 0;
        eng::RefPtr<DailyPanel> panel(open());
        ASSERT_TRUE(panel);
        // Claimed days carry their stamp.
        if (c.claimed > 0) EXPECT_TRUE(find(panel->dayCell(c.claimed), "ImgGet")->isVisible());
        panel->getHandler(nullptr, END);
        panel->getHandler(nullptr, END);  // one claim per panel
        EXPECT_EQ(account().getMoney(), money + c.gold);
        EXPECT_EQ(account().getCash(), cash + c.diamonds);
        EXPECT_EQ(held(21002), c.item1);
        EXPECT_EQ(held(20001), c.item2);
        EXPECT_EQ(stored(DataCenter::G_BASE, "giftGet"), c.claimed + 1);
        EXPECT_EQ(stored(DataCenter::G_BASE, "startDay"), DailyPanel::dayStamp(kRecordsNow));
        EXPECT_EQ(signs, 1);
        const auto& tips = ActionCaster::instance().getTipQueue();
        // A day that pays items queues one tip for each of its two items, other days a single one.
        // The first tip is the one that carries c.tip.
        ASSERT_EQ(tips.size(), c.item1 ? 2u : 1u);
        EXPECT_NE(tips.front().find(c.tip), std::string::npos) << tips.front();
        frames(30);
        EXPECT_EQ(panel->getParent(), nullptr);  // closed after the claim
    }
}

TEST_F(DailyPanelTest, TheVipButtonOffersThePackThenClaimsDoubled) {
    setStored(DataCenter::G_BASE, "giftGet", 0);
    eng::RefPtr<DailyPanel> panel(open());
    const int money = account().getMoney();
    // Without VIP the press only adds a GiftPanel as a child and pays nothing.
    panel->vipGetHandler(nullptr, END);
    size_t offers = 0;
    for (eng::Node* c : panel->getChildren()) offers += dynamic_cast<GiftPanel*>(c) != nullptr;
    EXPECT_EQ(offers, 1u);
    EXPECT_EQ(account().getMoney(), money);
    event::post(event::OPEN_VIP);  // the pack was bought
    EXPECT_TRUE(panel->vip());
    EXPECT_FALSE(find(panel->getLayout(), "BtnGet")->isVisible());
    // With VIP on, the same button claims: day 1's 1000 gold doubled is 2000.
    panel->vipGetHandler(nullptr, END);
    EXPECT_EQ(account().getMoney(), money + 2000);
}

TEST_F(DailyPanelTest, TheSignInDayTurnsAtFiveInTheMorningUtcPlus8) {
    // kRecordsNow is 20:00 UTC+8; the stamp is midnight UTC+8 while the day turns at 05:00.
    struct Case {
        const char* what;
        int64_t claimAt, askAt;
        bool signedThen;
    };
    const int64_t h = 3600;
    // Offsets count from 20:00, so 3 * h + 1800 is 23:30, 8 * h + 1800 is 04:30, 9 * h is 05:00
    // and 33 * h is 05:00 one day later.
    const Case cases[] = {
        {"23:30, asked at 04:30 the next morning", kRecordsNow + 3 * h + 1800, kRecordsNow + 8 * h + 1800, true},
        {"23:30, asked at 05:00 the next morning", kRecordsNow + 3 * h + 1800, kRecordsNow + 9 * h, false},
        // Kept as the day rule stands: a claim at 04:30 also uses up the day that starts at 05:00.
        {"04:30, asked at 05:00", kRecordsNow + 8 * h + 1800, kRecordsNow + 9 * h, true},
        {"04:30, asked at 05:00 a day later", kRecordsNow + 8 * h + 1800, kRecordsNow + 33 * h, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setStored(DataCenter::G_BASE, "giftGet", 0);
        clock.setUnixSeconds(c.claimAt);
        eng::RefPtr<DailyPanel> panel(open());
        panel->getReward();
        // The clock moves only after the claim, so the stamp comes from claimAt and the question
        // is asked at askAt.
        clock.setUnixSeconds(c.askAt);
        EXPECT_EQ(GiftPackBar::signedToday(), c.signedThen);
        panel->removeFromParent();
    }
}

TEST_F(DailyPanelTest, AClaimPast2038CountsTheDayAsSigned) {
    const struct {
        const char* name;
        // 2147483647 is the largest signed 32-bit number, and the clocks step over it one second
        // at a time. The midnight stamps of those three still fit in 32 bits; those of 2039 and
        // 9999 do not.
        int64_t now;
    } clocks[] = {{"2026", kRecordsNow},           {"2038-01-19 03:14:06 UTC", 2147483646},
                  {"2038-01-19 03:14:07 UTC", 2147483647}, {"2038-01-19 03:14:08 UTC", 2147483648},
                  {"2039", 2179000000},             {"9999", 253402000000}};
    for (const auto& c : clocks) {
        SCOPED_TRACE(c.name);
        setStored(DataCenter::G_BASE, "giftGet", 0);
        clock.setUnixSeconds(c.now);
        eng::RefPtr<DailyPanel> panel(open());
        const int money = account().getMoney();
        panel->getReward();
        EXPECT_EQ(account().getMoney(), money + 1000);
        EXPECT_EQ(account().startDay, DailyPanel::dayStamp(c.now));
        // Read back as 64 bits, so a stamp cut short on its way into the document would not match.
        int64_t saved = 0;
        EXPECT_TRUE(eng::json::read(*DataCenter::instance().getCacheDoc(DataCenter::G_BASE), "startDay", saved));
        EXPECT_EQ(saved, DailyPanel::dayStamp(c.now));
        EXPECT_TRUE(GiftPackBar::signedToday()) << "no second claim the same day";
        panel->removeFromParent();
    }
}

}  // namespace
}  // namespace zel::test
