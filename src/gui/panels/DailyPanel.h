#pragma once
// The fifteen-day sign-in calendar over the main menu: one claim per opening pays the next
// day's gold or diamonds (two stacks of items on day 15), doubled for a VIP account, and
// stamps the day of the claim.
#include "app/ListenerHandle.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace zel {

class DailyPanel : public eng::LayerColor {
public:
    static constexpr const char* LAYOUT = "DailyGift.ExportJson";
    static constexpr int DAYS = 15;
    static constexpr int DIAMOND_ITEM = 99999;
    static constexpr int LAST_ITEM_DAY = 14;  // from this many days claimed, day 15's items
    static constexpr int DAY15_ITEM1 = 21002, DAY15_COUNT1 = 500;
    static constexpr int DAY15_ITEM2 = 20001, DAY15_COUNT2 = 2;
    static constexpr int64_t CLOCK_AHEAD = 28800;  // the sign-in day runs on UTC+8
    static constexpr int64_t DAY = 86400;

    static DailyPanel* create() { return eng::createWith<DailyPanel>(); }
    DailyPanel();
    ~DailyPanel() override;
    bool init() override;

    void initDays();
    void getReward();
    void openAnimation();
    void closeAnimation();
    void setVipAnimation(bool on);
    void getHandler(eng::Ref* sender, int phase);
    void vipGetHandler(eng::Ref* sender, int phase);
    void closeHandler(eng::Ref* sender, int phase);
    void openVip();

    // The stamp of a claim at Unix time now: the start of its UTC+8 day.
    static int64_t dayStamp(int64_t now) { return (now + CLOCK_AHEAD) - (now + CLOCK_AHEAD) % DAY; }

    // The cell of day d (1 to 15), or null.
    eng::ui::Widget* dayCell(int d) const;
    eng::ui::Widget* getLayout() const { return rootLayout; }
    bool claiming() const { return isClaiming; }
    bool vip() const { return isVip; }
    int getClaimedDays() const { return claimedDays; }

private:
    eng::ui::Widget* widget(const char* name) const;
    static bool accountOwnsVip();

    eng::ui::Widget* rootLayout = nullptr;  // child
    bool isClaiming = false;
    bool isVip = false;
    int claimedDays = 0;
    ListenerGroup listeners;
};

}  // namespace zel
