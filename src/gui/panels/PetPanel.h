#pragma once
// The pet panel: the nine-pet roster, three battle slots filled by drag and drop, and the
// selected pet's details with its unlock or training controls. Owned pets, training levels
// and battle slots live in PetMgr; the panel tells it every change and its destructor saves
// the slots. Prices shown are the ones PetMgr and the purchase charge.
#include <array>

#include "app/ListenerHandle.h"
#include "engine/core/Geometry.h"
#include "gui/BasePanel.h"
#include "gui/panels/ScreenWidgets.h"

namespace eng { class Touch; class Event; class Sprite; }

namespace zel {

class PayCheckPanel;

// One cell: a roster pet or a battle slot.
struct PetInfo {
    eng::RefPtr<eng::Node> petNode;  // slot cells: the pet node shown in the slot
    eng::Rect rect;                  // world rectangle, measured once
    int petIndex = -1;
    int slotPos = -1;
    bool inSlot = false;
    bool isSlot = false;
    bool locked = false;
    eng::Vec2 center;
    eng::ui::Widget* widget = nullptr;  // the cell's widget (the slot's parent of its pet node)
};

class PetPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "NewPet.ExportJson";
    static constexpr int PETS = 9, SLOTS = 3;
    static constexpr int TAG_BACKDROP = 111, TAG_BADGE = 5, TAG_SKILL_ICON = 5, TAG_SKILL_FRAME = 15;
    static constexpr int TAG_LONG_PRESS = 0x9e7;
    static constexpr float LONG_PRESS = 0.1f;
    static constexpr int CONFIRM_UNLOCK = 0, CONFIRM_MATERIAL = 1;
    static constexpr int SHOP_MATERIAL = 90004;
    static constexpr int MATERIAL_COUNT = 5000;  // what the material offer's row delivers
    static constexpr eng::Vec2 IN_SLOT{36, 35};   // a pet node's place in its slot or icon group

    static PetPanel* create();
    PetPanel();
    ~PetPanel() override;
    bool init() override;
    void backToMain() override;

    void txtSetOutline();
    void initPets();
    void updatePetsState();
    void choosePet(int index);
    void activePets();
    void activePet(int petIndex, int slotPos);
    eng::Node* createMoveNode();
    void panelAction();

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    void touchLong(float dt);

    // Details, unlock and training.
    void updatePerProp(int pet);
    // The unlock price of curPetIndex and its currency (caption "txtCost" too); false: none.
    bool unlockMoney(int& price, bool& isDiamond);
    void unlockHandler(eng::Ref* sender, int phase);
    void confirmHandler(eng::Ref* sender, int phase);
    void cancelHandler(eng::Ref* sender, int phase);
    void upgrade(eng::Ref* sender, int phase);
    void toMaxLv(eng::Ref* sender, int phase);
    void upConfirmHandler(eng::Ref* sender, int phase);
    void upCancelHandler(eng::Ref* sender, int phase);
    void unLockPet(int pet);
    void unlockSuccess();
    void upgradeSuccess();
    void castPrompt(const std::string& text);

    // For tests.
    const PetInfo& slotCell(int j) const { return slotCells[j]; }
    const PetInfo& petCell(int i) const { return petCells[i]; }
    int getCurPetIndex() const { return curPetIndex; }
    PayCheckPanel* getUnlockDialog() const { return unlockDialog.get(); }
    PayCheckPanel* getToMaxDialog() const { return toMaxDialog.get(); }
    eng::ui::Widget* getRootLayout() const { return rootLayout; }
    int getConfirmMode() const { return confirmMode; }
    eng::Node* getMoveNode() const { return moveNode.get(); }
    const growth::ScreenWidgets& widgets() const { return ui; }

private:
    struct Marks {
        eng::ui::Widget* set = nullptr;
        eng::ui::Widget* chosen = nullptr;
        eng::ui::Widget* lock = nullptr;
        eng::ui::Widget* level = nullptr;
    };
    // The quality frame of a pet colour ("" for none), a sprite of a frame name (null for ""),
    // a widget of a roster cell.
    static const char* qualityFrame(int color);
    static eng::Sprite* frameSprite(const std::string& name);
    static eng::ui::Widget* inCell(eng::ui::Widget* cell, const char* name);
    eng::Node* makePetNode(int pet);
    void placeInSlot(eng::Node* node, PetInfo& slot);
    void leaveBattle(int pet);
    void enterBattle(int pet, int slotPos);
    void dropOnSlot(PetInfo& target);
    void dropElsewhere(const eng::Vec2& at);
    void endDrag();
    bool dialogShown() const;
    void showDialog(PayCheckPanel* dialog);
    eng::Vec2 local(const eng::Vec2& world) const;

    eng::ui::Widget* rootLayout = nullptr;  // child
    eng::ui::Widget* materialImage = nullptr;
    eng::ui::Widget* petSkillImage = nullptr;
    eng::ui::Widget* upgradeGroup = nullptr;
    eng::ui::Widget* unlockGroup = nullptr;
    eng::ui::Widget* unlockPriceText = nullptr;
    eng::ui::Widget* unlockPriceIcon = nullptr;
    eng::ui::Widget* unlockCostLabel = nullptr;
    eng::ui::Widget* unlockCostGroup = nullptr;
    eng::ui::Widget* giftGroup = nullptr;
    eng::RefPtr<PayCheckPanel> unlockDialog;
    eng::RefPtr<PayCheckPanel> toMaxDialog;
    eng::ui::Widget* desGroup = nullptr;  // the unlock dialog's "Grp_Des"
    int confirmMode = -1;
    eng::Vec2 desGroupPos;
    std::array<PetInfo, SLOTS> slotCells;
    std::array<PetInfo, PETS> petCells;
    std::array<Marks, PETS> petMarks;
    int curPetIndex = 0;
    PetInfo* curCell = nullptr;
    eng::RefPtr<eng::Node> moveNode;
    eng::Vec2 touchOffset;
    bool isTouchLong = true;
    bool isMoving = false;
    int pressTouch = -1;  // the finger of the press or drag under way: others are ignored until it ends
    ListenerHandle touchListener;
    ListenerGroup events;
    growth::ScreenWidgets ui;
    growth::ScreenWidgets unlockUi, toMaxUi;
};

}  // namespace zel
