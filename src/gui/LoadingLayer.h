#pragma once
// The view shown while a battle loads: a tip, a walking figure, a loading effect and an
// equipment gift that can be bought with diamonds. It continues on a tap once the loader has
// marked it loaded and it has been up at least LAST_TIME: the tap runs the load handler, then
// asks the game context to close the view.
#include <functional>
#include <vector>

#include "app/ListenerHandle.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "items/Slot.h"

namespace eng::skel { class SkeletonAnimation; }

namespace zel {

struct LoadingGiftData;

class LoadingLayer : public eng::LayerColor {
public:
    static constexpr float LAST_TIME = 0.5f;
    static constexpr const char* LOADING_SKELETON = "nvyao";
    static constexpr const char* LAYOUT = "LoadingPanel.ExportJson";
    static constexpr const char* NO_TIP = "this is a tip~~~~";
    static constexpr int GIFT_SHOP_BASE = 91000;
    static constexpr int MAX_GIFT_LEVEL = 5;

    static LoadingLayer* create() { return eng::createWith<LoadingLayer>(); }
    ~LoadingLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The loader has prepared the level.
    void changeState() { isLoaded = true; }
    void setLoadHandler(std::function<void()> handler) { loadHandler_ = std::move(handler); }
    void changeRealState();
    bool isReady() const { return ready_; }
    bool loaded() const { return isLoaded; }
    float getShownTime() const { return shownTime; }

    // The continue rule (also the view's touch-end handler).
    void continueTap();

    // The gift.
    void initGift();
    void buyHandler(eng::Ref* sender, int phase);
    void buyGiftSuccess();
    // levelProgress / 10 + 1, at most MAX_GIFT_LEVEL.
    static int giftLevelFor(int levelProgress);
    // The items of a gift row that may be offered: equipment of the item table, never the two
    // starter weapons before the second level is played, and only those not yet owned while
    // any is not owned. Empty when none fits.
    static std::vector<int> giftCandidates(const LoadingGiftData& row, int levelProgress,
                                           const std::function<bool(int)>& owned);
    // In the bag or worn.
    static bool ownsItem(int itemId);

    int getGiftLevel() const { return giftLevel; }
    int getGiftItemId() const { return giftItemId; }
    bool hasGift() const { return giftSlot_ != nullptr; }
    bool giftBought() const { return isGiftBought; }
    Slot* getGiftSlot() const { return giftSlot_.get(); }
    eng::ui::Widget* getRoot() const { return root_; }

private:
    void hideGift();
    void liftTooltips(bool up);
    void fillStats(eng::ui::Widget* center, const Item& item);

    eng::ui::Widget* root_ = nullptr;  // child
    std::function<void()> loadHandler_;
    eng::ui::Widget* tip_ = nullptr;
    eng::skel::SkeletonAnimation* effect_ = nullptr;  // child of "Grp2" until ready
    eng::skel::SkeletonAnimation* walker_ = nullptr;  // child of "Grp1" until ready
    float shownTime = 0.f;
    ListenerHandle touchListener_;
    bool isLoaded = false;
    bool ready_ = false;
    bool continued_ = false;
    int giftLevel = 0;
    int giftItemId = 0;
    eng::RefPtr<Slot> giftSlot_;
    bool isGiftBought = false;
    ListenerHandle giftListener_;
    int tipsZ_ = 0;
    bool tipsLifted_ = false;
};

}  // namespace zel
