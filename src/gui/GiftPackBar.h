#pragma once
// The gift side of the main menu hub: the pack buttons with their glow and countdown, the VIP
// button and its daily gold, the sign-in dot. The hub creates it in its init and forwards its
// entry and frames to it.
//
// The packs, the glow, the countdown text and the VIP gold come with the gift packs; until
// then it only answers the sign-in rule as "not signed".
#include "engine/ui/Widget.h"

namespace zel {

class MainUILayer;
class ZelTimer;

class GiftPackBar {
public:
    // hub: the layer offers are added to; root: the hub's layout; countdown: the hub's timer.
    GiftPackBar(MainUILayer& hub, eng::ui::Widget* root, ZelTimer* countdown);
    ~GiftPackBar();
    GiftPackBar(const GiftPackBar&) = delete;
    GiftPackBar& operator=(const GiftPackBar&) = delete;

    void init();
    void onEnter();
    void update(float dt);
    bool isSigned() const;

private:
    MainUILayer& hub_;
    eng::ui::Widget* root_;  // the hub's layout, owned by the hub
    ZelTimer* countdown_;    // owned by the hub
};

}  // namespace zel
