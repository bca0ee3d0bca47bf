#pragma once
// The card draw after a won level: two rows of five cards shown face up (the free row paid in
// gold, the diamond row in diamonds). The first tap turns them face down and gathers and
// spreads them; then up to three flips per row at rising prices each reveal one reward of the
// row not yet won, drawn by weight, and credit it at once. A flip is drawn before it is
// charged: when nothing can be drawn or the item does not fit the bag, nothing is charged and
// the card stays face down. The exit returns to the menu, once.
#include <array>
#include <string>
#include <vector>

#include "app/ListenerHandle.h"
#include "engine/core/Ref.h"
#include "engine/media/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "gui/OnceGuard.h"
#include "progress/Reward.h"


namespace zel {

struct LottoData;

// One card position's reward.
struct Items {
    eng::RefPtr<eng::Label> label;  // the reward's name, made by lotto()
    bool taken = false;             // won by a flip
    Reward reward;                  // item id 0: an empty card
};

class LottoPanel : public eng::Node {
public:
    static constexpr const char* LAYOUT = "LottoPanel.ExportJson";
    static constexpr int CARDS = 5;
    static constexpr int FLIPS = 3;
    static constexpr int TAG_ICON = 101, TAG_LABEL = 102, TAG_EFFECT = 103;
    static constexpr int GOLD_FIRST = 99994, GOLD_LAST = 99999;

    static LottoPanel* create() { return eng::createWith<LottoPanel>(); }
    bool init() override;
    ~LottoPanel() override;

    // The price of a row's next flip with that many flips left (3, 2, 1).
    static int priceFor(bool isFree, int flipsLeft);
    // Distinct (item id, count) pairs among the table's entries, those of chance 0 included.
    static int getSameItemNum(const LottoData* data);
    // Distinct pairs the table's draw can yield.
    static int drawablePairs(const LottoData* data);
    // The position of a record not taken with a positive chance, drawn by weight; -1 when none.
    static int getRand(const std::array<Items, CARDS>& records, int n);
    // A card's name: the item's, then " x" and the count when above 1 (spaced from the name).
    static std::string rewardText(const Reward& r);

    void lotto();
    // Draws the five preview rewards of a row from its lotto table; false (all empty) when the
    // table is missing.
    static bool drawRow(int tableId, std::array<Items, CARDS>& out);
    void initAction();
    void clearSelected();
    // Flips the card at position 0..4; false when the flip was refused or not possible.
    bool flipCard(int position, bool isFree);
    void freeCardHandle(eng::Ref* sender, int phase);
    void diaCardHandle(eng::Ref* sender, int phase);
    void exitHandle(eng::Ref* sender, int phase);
    // Touch end: back to the victory panel's buttons when it holds this panel, or the same
    // level again; either way this panel goes.
    void backHandle(eng::Ref* sender, int phase);
    void continueHandle(eng::Ref* sender, int phase);

    const std::array<Items, CARDS>& rewards(bool isFree) const { return isFree ? freeRewards : diaRewards; }
    int flipsLeft(bool isFree) const { return isFree ? freeFlipsLeft : diaFlipsLeft; }
    bool isFlipped(bool isFree, int p) const { return (isFree ? freeFlipped : diaFlipped)[p]; }
    bool rowAvailable(bool isFree) const { return isFree ? freeRowOk : diaRowOk; }
    bool isShuffling() const { return shuffling; }
    eng::ui::Widget* getRoot() const { return rootWidget; }
    eng::ui::Widget* getExitButton() const { return exitButton; }
    eng::ui::Widget* card(bool isFree, int p) const { return (isFree ? freeCards : diaCards)[p]; }

private:
    void buildRow(const char* group, bool isFree);
    void showFace(eng::ui::Widget* front, const Items& item, bool isFree, bool preview);
    void onOverlayTouchEnded();
    void cardHandle(eng::Ref* sender, int phase, bool isFree);
    void credit(const Reward& reward);
    void updateTitle(bool isFree);
    void showExit();

    eng::ui::Widget* rootWidget = nullptr;  // child
    std::array<eng::ui::Widget*, CARDS> freeSelected{}, diaSelected{};
    std::array<eng::ui::Widget*, CARDS> freeCards{}, diaCards{};
    eng::ui::Widget* exitButton = nullptr;
    std::array<Items, CARDS> freeRewards, diaRewards;
    std::array<bool, CARDS> freeFlipped{}, diaFlipped{};
    bool shuffling = false;
    bool exitLocked = true;
    int freeFlipsLeft = FLIPS, diaFlipsLeft = FLIPS;
    bool freeRowOk = false, diaRowOk = false;  // the row's lotto table exists
    eng::RefPtr<eng::LayerColor> startOverlay;  // on the running scene until the first tap
    ListenerHandle overlayListener;
    OnceGuard leaving;
};

}  // namespace zel
