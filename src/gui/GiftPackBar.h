#pragma once
// The gift side of the main menu hub: the three pack buttons of "GrpGift" (Mars, pet,
// strengthen) with their glow, the countdown under the first, the VIP button with its glow and
// the owned-VIP mark, the VIP pack's daily gold with its popup, and the dot of an open sign-in.
// The hub creates it in its init and forwards its entry and frames to it; it owns its two
// listeners ("Update_Gift", "Update_Sign").
//
// Owned packs lose their buttons and the others move up. The VIP gold is granted at most five
// times, once per day of the clock eight hours ahead (a day ends at 05:00 of the next day).
#include <cstdint>

#include "app/ListenerHandle.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"

namespace eng {
class Action;
class Label;
class Sprite;
}  // namespace eng

namespace zel {

class MainUILayer;
class ZelTimer;

class GiftPackBar {
public:
    static constexpr const char* LAYOUT = "MainUI.ExportJson";
    static constexpr const char* VIP_GOLD_LAYOUT = "VipGold.ExportJson";
    static constexpr const char* VIP_GOLD_NAME = "VipGold";  // the popup node on the hub
    static constexpr int GIFT_TAG_BASE = 20001;               // + 0, 1, 2: Mars, pet, strengthen
    static constexpr int OFFER_Z = 100;
    static constexpr int VIP_GOLD = 10000;
    static constexpr int VIP_GOLD_REASON = 1006;
    static constexpr int VIP_GOLD_TIMES = 5;
    static constexpr int64_t CLOCK_AHEAD = 28800;  // the day rule's clock runs eight hours ahead
    static constexpr int64_t DAY_LENGTH = 86400;
    static constexpr int64_t DAY_SPAN = 104400;    // from a stamp to 05:00 of the next day

    // The VIP gold is due at now (Unix seconds) after `count` grants, the last stamped `stamp`
    // (0 before the first).
    static bool vipGoldDue(int64_t now, int64_t stamp, int64_t count);
    // The stamp a grant at now stores: the start of its day on the shifted clock.
    static int64_t vipGoldStamp(int64_t now);
    // Signed in today: the sign-in panel's stamp (0 before the first) is of today.
    static bool signedToday(int64_t now, int64_t startDay);
    // The same, from the save ("G_Base" "startDay") and the clock.
    static bool signedToday();

    // hub: the layer offers are added to; root: the hub's layout; countdown: the hub's timer.
    GiftPackBar(MainUILayer& hub, eng::ui::Widget* root, ZelTimer* countdown);
    ~GiftPackBar();
    GiftPackBar(const GiftPackBar&) = delete;
    GiftPackBar& operator=(const GiftPackBar&) = delete;

    // Binds the pack and VIP buttons, makes the countdown label and the glows, shows the
    // sign-in dot, grants the day's VIP gold and starts listening.
    void init();
    // On every entry of the hub: the glows restart and ownership is applied again.
    void onEnter();
    // Each frame: the countdown text.
    void update(float dt);
    bool isSigned() const { return signedToday(); }

    void giftHandler(eng::Ref* sender, int phase);
    void vipHandler(eng::Ref* sender, int phase);
    void updateTime();
    void initGiftAnimation();
    void updateGiftAnimation();
    void updateGift();
    void initVipGift();
    void updateSign();

    eng::ui::Widget* giftButton(int i) const { return i >= 0 && i < 3 ? buttons_[i] : nullptr; }
    eng::Sprite* glow(int i) const { return i >= 0 && i < 3 ? giftGlow[i] : nullptr; }
    eng::Sprite* getVipGlow() const { return vipGlow; }
    eng::Label* getTimeLabel() const { return giftTimeLabel; }
    eng::Vec2 buttonPos(int i) const { return i >= 0 && i < 3 ? giftButtonPos[i] : eng::Vec2(); }

private:
    eng::ui::Widget* find(const char* name) const;
    void showVipGold();

    MainUILayer& hub_;
    eng::ui::Widget* root_;  // the hub's layout, owned by the hub
    ZelTimer* countdown_;    // owned by the hub

    eng::ui::Widget* grpGift_ = nullptr;
    eng::ui::Widget* buttons_[3] = {};
    eng::ui::Widget* btnVip_ = nullptr;
    eng::Label* giftTimeLabel = nullptr;
    eng::Vec2 giftButtonPos[3];
    eng::Sprite* giftGlow[3] = {};
    eng::Sprite* vipGlow = nullptr;
    eng::RefPtr<eng::Action> giftGlowAction, vipGlowAction;
    ListenerGroup listeners_;
};

}  // namespace zel
