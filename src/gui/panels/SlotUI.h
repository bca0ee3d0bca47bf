#pragma once
// The 73 x 73 cell of one held item: rarity background, icon, a glow for purple and orange
// equipment, count, strengthen level, up to ten refine stars, the selection mark and, for the
// bag's locked cells, a lock icon. A tap calls the owner's callback or, without one, opens the
// item tooltip without action buttons. A touch that begins on a cell closes an open tooltip.
#include <functional>

#include "app/ListenerHandle.h"
#include "engine/scene/Node.h"
#include "items/Slot.h"

namespace eng {
class Label;
class Sprite;
class Touch;
class Event;
}  // namespace eng

namespace zel {

class SlotUI : public eng::Node {
public:
    using TapCallback = std::function<void(SlotUI*)>;
    static constexpr float SIZE = 73;
    static constexpr float PRESSED_SCALE = 0.95f;
    static constexpr float MOVE_LIMIT = 10;
    static constexpr int STAR_COUNT = 10;
    static constexpr int LOCKED_BAG_SLOTS = 16;  // the bag's capacity while its extra cells are locked
    static constexpr const char* SHEET = "EquipRefine1.plist";
    static constexpr const char* ICON_SHEET = "ItemIcon.plist";
    static constexpr const char* GLOW = "daoju_icon_fx";

    static SlotUI* create(Slot* slot, TapCallback onTap) { return eng::createWith<SlotUI>(slot, std::move(onTap)); }
    bool init(Slot* slot, TapCallback onTap);
    void onEnter() override;
    void onExit() override;

    void initSlot(Slot* slot);
    void updateSlot(Slot* slot);
    void updateItem();
    void updateNum();
    void updateStrenthNum();
    void updateStar();
    void updateMark();
    void toggleSelected();
    void setLockSlotTrue(bool on) { isLockSlot = on; }
    void setTouchCallback(TapCallback onTap) { touchCallback = std::move(onTap); }

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    // A whole tap, as the touch end delivers it (for callers that hold the cell themselves).
    void tap();

    Slot* getSlot() const { return slot.get(); }
    bool isLocked() const { return isLockSlot; }
    eng::Node* getIconNode() const { return iconNode; }
    eng::Label* getNumLabel() const { return numLabel; }
    eng::Label* getStrengthLabel() const { return strengthLabel; }
    eng::Sprite* getSelectMark() const { return selectMark; }
    eng::Sprite* getStar(int i) const { return i >= 0 && i < STAR_COUNT ? stars[i] : nullptr; }

    // The sheets of the cells' frames: the refine stars, and the item icons and rarity frames
    // (also preloaded at launch). Loading a loaded sheet again does nothing.
    static void loadSheets();
    // The bag's capacity in "G_Bag", read typed: 16 when absent or of another type.
    static int bagSlotNum();
    // The bag's extra cells are locked: a locked cell's tap offers the enlargement.
    bool offersEnlargement() const { return isLockSlot && bagSlotNum() == LOCKED_BAG_SLOTS; }

private:
    void endPress(bool tapped);

    TapCallback touchCallback;
    eng::RefPtr<Slot> slot;  // kept while shown, so a cell never shows a freed slot
    eng::Vec2 touchStart;
    ListenerHandle touchListener;
    eng::Node* iconNode = nullptr;  // children
    eng::Label* numLabel = nullptr;
    eng::Label* strengthLabel = nullptr;
    eng::Sprite* selectMark = nullptr;
    eng::Sprite* stars[STAR_COUNT] = {};
    bool isTouched = false;
    bool isLockSlot = false;
    float restScale = 1;  // the scale before the press, restored when it ends
};

}  // namespace zel
