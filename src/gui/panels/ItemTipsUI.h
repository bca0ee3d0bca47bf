#pragma once
// The item card of the tooltip layer: name, type, price and description for ordinary items;
// profession, power, stats, refine experience and stars for equipment, with the worn piece's
// card beside a bag piece of the same position. With its action buttons the card wears,
// removes and sells items, buys HP potions and opens the strengthen and refine panels; a card
// runs at most one of those actions. A tap outside the buttons closes the cards.
#include <functional>

#include "app/ListenerHandle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "items/Slot.h"

namespace zel {

class ItemTipsUI : public eng::Node {
public:
    // Told the card's slot when an action was taken, null when the card was dismissed.
    using CloseCallback = std::function<void(Slot*)>;
    static constexpr const char* EQUIP_LAYOUT = "EquipTipsLayer.ExportJson";
    static constexpr const char* ITEM_LAYOUT = "ItemTipsLayer.ExportJson";
    static constexpr int TAG_LAYOUT = 320;
    static constexpr float CARD_X = 172, CARD_OFF_X = 592, SLIDE = 0.3f, CLOSE_DELAY = 0.33f;
    static constexpr int SHOP_HP_SUPPLY = 90003;

    static void open(Slot* slot, bool showButtons, CloseCallback onClose);
    static void open1(Slot* slot, bool showButtons, CloseCallback onClose);
    static ItemTipsUI* create(Slot* slot, bool showButtons, CloseCallback onClose, bool slideIn) {
        return eng::createWith<ItemTipsUI>(slot, showButtons, std::move(onClose), slideIn);
    }
    bool init(Slot* slot, bool showButtons, CloseCallback onClose, bool slideIn);
    void onEnter() override;
    void onExit() override;

    void close(bool cancelled);

    // Button handlers (each acts on the touch end).
    void place(eng::Ref* sender, int phase);
    void remove(eng::Ref* sender, int phase);
    void strength(eng::Ref* sender, int phase);
    void refine(eng::Ref* sender, int phase);
    void sell(eng::Ref* sender, int phase);
    void supply(eng::Ref* sender, int phase);

    // A worn equipment slot (a position 0 to 5), as opposed to a bag slot.
    static bool isWornSlot(const Slot* slot);
    // The power score of a piece: (5 atk + 15 def + 2 hp + 120 crt) / 10 over its totals.
    static int equipPower(const Slot* slot);

    eng::ui::Widget* getLayout() const { return layout; }
    const char* layoutFile() const { return layoutFile_; }
    Slot* getSlot() const { return slot.get(); }
    bool actionEnabled() const { return isActionEnabled; }
    int shownPrice() const { return shownPrice_; }

private:
    void initUI(bool slideIn);
    void fillEquip();
    void bind(const char* name, void (ItemTipsUI::*handler)(eng::Ref*, int));
    eng::ui::Widget* widget(const char* name) const;
    void show(const char* name, bool visible) const;
    void setText(const char* name, const std::string& text) const;
    // The black flash over the running scene, then the panel on the main layer.
    void openGrowthPanel(bool refinePanel);
    // The piece as the goal of the refine or the strengthen panel, which opens as the card closes.
    void handToGrowthPanel(bool refinePanel);
    // The end of a touch on an action button: the click, and whether actions are still open.
    bool actionTapped(int phase) const;

    CloseCallback closeCallback;
    bool showButtons = false;
    eng::RefPtr<Slot> slot;
    int itemId = 0;
    ListenerHandle touchListener;
    eng::ui::Widget* layout = nullptr;  // child, tag 320
    const char* layoutFile_ = ITEM_LAYOUT;
    bool isActionEnabled = true;
    bool closing = false;
    int shownPrice_ = 0;
};

}  // namespace zel
