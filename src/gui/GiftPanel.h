#pragma once
// The offer popup of one gift pack: the pack's layout with its animated items over a dark
// full-screen layer, a buy button that starts the purchase of the pack's shop row and a close
// button. It opens by scaling up and closes by scaling down, then removes itself.
//
// An offer is modal (it swallows every touch below it) and always runs on the engine's own
// scheduler, whoever adds it: a battle it pauses does not stop it. Over a battle it holds the
// battle's offer pause while it is open and releases only that. It closes on "BuyGiftSuccess"
// (every open offer does); once closing, taps do nothing, and a pack already owned is not
// bought again.
#include <string>

#include "app/ListenerHandle.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace eng {
class Label;
namespace ui { class Widget; }
}  // namespace eng

namespace zel {

class BattleScene;

class GiftPanel : public eng::LayerColor {
public:
    enum GiftType { GIFT_VIP = 0, GIFT_MARS = 1, GIFT_PET = 2, GIFT_STRENGTHEN = 3 };

    static constexpr float OPEN_TIME = 0.3f;
    static constexpr float CLOSE_TIME = 0.3f;
    static constexpr int LANG_BAG_FULL = 301;
    static constexpr int LANG_DIAMONDS = 156;

    // Null for a type outside GiftType or a layer that cannot be built.
    static GiftPanel* create(int type);
    // The pack's layout file and shop row; null and 0 outside GiftType.
    static const char* layoutFile(int type);
    static int shopRow(int type);
    // The account owns the pack.
    static bool isOwned(int type);
    // The countdown text "hh:mm:ss" of a remaining time; "00:00:00" once it has run out.
    static std::string countdownText(float remainingSeconds);

    ~GiftPanel() override;
    bool init(int type);
    void onEnter() override;
    void update(float dt) override;

    void openAnimation();
    void closeAnimation();
    void initTime();
    void initGlow();
    void initPetAnimation();
    void initSkinAnimation();
    void buyHandler(eng::Ref* sender, int phase);
    void closeHandler(eng::Ref* sender, int phase);

    bool isClosing() const { return closing_; }
    const eng::Label* getTimeLabel() const { return timeLabel; }

    int giftType = GIFT_VIP;

private:
    // Bag room for the pack's goods; the toast of text 301 when it lacks.
    bool hasBagRoom() const;
    void holdBattlePause();
    void releaseBattlePause();

    eng::ui::Widget* layout = nullptr;  // child of holder
    eng::Node* holder = nullptr;        // child; the open and close animations scale it
    eng::Label* timeLabel = nullptr;    // GIFT_MARS only, inside "GrpTime"

    bool closing_ = false;
    BattleScene* pausedBattle_ = nullptr;  // the battle whose offer pause this panel holds
    ListenerHandle buyListener_;
    ListenerHandle touchListener_;
};

}  // namespace zel
