/*
 * Shows the roster of pets and the battle slots, and lets a long press drag a pet between them.
 * petCells and slotCells hold what the panel shows, while PetMgr holds the stored line-up, so a
 * drop has to change both. A touch picks curCell and starts a timer; touchLong lifts the pet as
 * moveNode, moves follow the finger, and the end of the touch hands over to dropOnSlot or
 * dropElsewhere. endDrag then releases moveNode, and a pet that stays in battle is held by its
 * slot's petNode. The destructor passes the line-up to DataCenter.
 */
#include "gui/panels/PetPanel.h"

#include <string>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "app/Utils.h"
#include "data/DataCenter.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ImageView.h"
#include "gui/GiftPanel.h"
#include "gui/NodeTouches.h"
#include "gui/PayCheckPanel.h"
#include "gui/panels/GrowthFeedback.h"
#include "gui/panels/ScreenWidgets.h"
#include "gui/panels/SlotUI.h"
#include "info/GlobalInfo.h"
#include "items/Item.h"
#include "progress/GuideManager.h"
#include "progress/PetMgr.h"
#include "resource/ItemData.h"
#include "resource/CodeAssets.h"

namespace zel {

using growth::lang;

namespace {

constexpr int GUIDE_DRAG = 203;
const eng::Vec2 IN_SLOT = PetPanel::IN_SLOT;

PetMgr& pets() { return PetMgr::instance(); }
const PetPropData* petRow(int i) { return pets().getPetPropData(i); }

// A widget's rectangle in world coordinates.
eng::Rect worldRect(const eng::ui::Widget* w) {
    // The content size is taken unscaled, so the rectangle fits only a widget drawn at scale 1.
    return eng::Rect(w->convertToWorldSpace(eng::Vec2(0, 0)), w->getContentSize());
}

}  // namespace

// Colours outside 1 to 4 give an empty name, which frameSprite turns into no sprite and initPets
// into no texture change.
const char* PetPanel::qualityFrame(int color) {
    switch (color) {
        case 1: return asset::FRAME_PET_GREEN;
        case 2: return asset::FRAME_PET_BLUE;
        case 3: return asset::FRAME_PET_PURPEL;
        case 4: return asset::FRAME_PET_ORANGE;
        default: return "";
    }
}

eng::Sprite* PetPanel::frameSprite(const std::string& name) {
    return name.empty() ? nullptr : eng::Sprite::createWithSpriteFrameName(name);
}

// A missing cell gives null, so initPets can fill the marks of a pet without a widget and later
// code tests just the mark.
eng::ui::Widget* PetPanel::inCell(eng::ui::Widget* cell, const char* name) {
    return cell ? eng::ui::findWidget(cell, name) : nullptr;
}

PetPanel* PetPanel::create() { return eng::createWith<PetPanel>(); }

PetPanel::PetPanel() {
    panelType = TYPE_PET;
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("skill.plist", "skill.png");
}

// Changes to the line-up stay in PetMgr while the panel is open and are handed over and flushed
// when it goes.
PetPanel::~PetPanel() {
    DataCenter::instance().updateCharPetSlots(pets().slots);
    DataCenter::instance().flush(false);
}

bool PetPanel::init() {
    rootLayout = vorc::getLayoutCfg(LAYOUT);
    if (!rootLayout) return false;
    ui = growth::ScreenWidgets(rootLayout, LAYOUT);
    addChild(rootLayout);
    rootLayout->setSwallowTouches(false);
    // Centred across a wide screen (the fixed-height policy); else at the left edge.
    const eng::Director& director = eng::Director::instance();
    // For example, a layout 960 wide on a visible width of 1136 starts at 568 - 480 = 88.
    const float x = director.getResolutionPolicy() == eng::ResolutionPolicy::FixedHeight
                        ? director.getVisibleSize().width * 0.5f - rootLayout->getContentSize().width * 0.5f
                        : rootLayout->getPositionX();
    rootLayout->setPosition(x, -5);
    if (eng::ui::Widget* back = ui.get("Img_Back")) back->setScale(1.2f);
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile("NewPet.plist", "NewPet.png");
    if (!BasePanel::init()) return false;

    materialImage = ui.get("Img_Material");
    petSkillImage = ui.get("ImgPetSkill");
    upgradeGroup = ui.get("Grp_Upgrade");
    unlockGroup = ui.get("GrpUnlock");
    unlockPriceText = ui.get("txtDia");
    unlockPriceIcon = ui.get("ImgDia");
    unlockCostLabel = ui.get("txtCost");
    unlockCostGroup = ui.get("GrpUnlockCost");
    giftGroup = ui.get("GrpGift");
    if (auto* b = ui.get("BtnUnlock")) b->addTouchEventListener([this](eng::Ref* s, int p) { unlockHandler(s, p); });
    unlockDialog.reset(PayCheckPanel::create());
    toMaxDialog.reset(PayCheckPanel::create());
    if (unlockDialog) {
        unlockUi = growth::ScreenWidgets(unlockDialog->getRoot(), PayCheckPanel::LAYOUT);
        desGroup = unlockUi.get("Grp_Des");
        if (desGroup) desGroupPos = desGroup->getPosition();
        unlockDialog->setConfirmHandler([this](eng::Ref* s, int p) { confirmHandler(s, p); });
        unlockDialog->setCancelHandler([this](eng::Ref* s, int p) { cancelHandler(s, p); });
    }
    if (toMaxDialog) {
        toMaxUi = growth::ScreenWidgets(toMaxDialog->getRoot(), PayCheckPanel::LAYOUT);
        toMaxDialog->setConfirmHandler([this](eng::Ref* s, int p) { upConfirmHandler(s, p); });
        toMaxDialog->setCancelHandler([this](eng::Ref* s, int p) { upCancelHandler(s, p); });
    }
    if (auto* b = ui.get("Btn_UpGrade")) b->addTouchEventListener([this](eng::Ref* s, int p) { upgrade(s, p); });
    if (auto* b = ui.get("Btn_ToMax")) b->addTouchEventListener([this](eng::Ref* s, int p) { toMaxLv(s, p); });
    if (materialImage) {
        materialImage->setScale(0.4f);
        // The training material's icon, from the item icons' sheet.
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(SlotUI::ICON_SHEET);
        if (auto* img = dynamic_cast<eng::ui::ImageView*>(materialImage)) img->loadTexture(asset::FRAME_ITEM_ICON_21002, true);
    }

    touchListener = forwardTouches(this, TouchClaim::Swallow,
                                   {.began = &PetPanel::onTouchBegan, .moved = &PetPanel::onTouchMoved,
                                    .ended = &PetPanel::onTouchEnded, .cancelled = &PetPanel::onTouchCancelled});

    events.listen(event::UPDATE_PET, [this] {
        updatePetsState();
        // updatePetsState changes the marks only. The drag code reads the cell's own locked flag,
        // so it is refreshed here, or a pet just unlocked could not be dragged.
        for (int i : {7, 8}) petCells[i].locked = !pets().isPetUnlocked(i);
        updatePerProp(7);
        updatePerProp(8);
        // The chosen pet comes last, so the final updatePerProp call is for the pet the player has
        // selected.
        updatePerProp(curPetIndex);
    });
    events.listen(event::SHOP_UNLOCK_PET, [this] { unlockSuccess(); });
    events.listen(event::SHOP_UPGRADE_PET, [this] { upgradeSuccess(); });

    txtSetOutline();
    // Must run before panelAction: it records the world rectangles that touches are tested against
    // while the groups still stand at home. Taken afterwards, they would describe the shifted
    // starting positions of the slide.
    initPets();
    panelAction();
    updatePerProp(curPetIndex);
    curCell = &petCells[0];
    activePets();
    choosePet(0);
    return true;
}

void PetPanel::txtSetOutline() {
    for (int i = 1; i <= PETS; ++i)
        if (auto* t = dynamic_cast<eng::ui::Text*>(inCell(ui.get(("Grp_icon" + std::to_string(i)).c_str()), "Txt_Lv")))
            t->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    ui.outline({"Txt_Shangzheng", "Txt_PetName", "Txt_SkillName", "Txt_LvDes", "Txt_CoolTime", "Txt_SkillTime", "Txt_Des",
                "Txt_Feature", "Txt_Effect", "Txt_ActiveLv", "Txt_AddProp", "Txt_CurLv", "Txt_CurHp", "Txt_CurDef",
                "Txt_CurAtk", "Txt_Tips", "Txt_NextLv", "Txt_NextDef", "Txt_NextHp", "Txt_NextAtk", "TxtMaxLv", "Txt_Gold",
                "Txt_Material", "Txt_Get"});
}

void PetPanel::initPets() {
    for (int i = 1; i <= PETS; ++i) {
        // Pets count from 0 and their widgets from 1, so pet 0 sits in Grp_icon1.
        const int p = i - 1;
        eng::ui::Widget* cell = ui.get(("Grp_icon" + std::to_string(i)).c_str());
        PetInfo& info = petCells[p];
        info = PetInfo{};
        info.petIndex = p;
        info.widget = cell;
        petMarks[p] = {inCell(cell, "Img_set"), inCell(cell, "Img_chosen"), inCell(cell, "Img_lock"), inCell(cell, "Grp_Lv")};
        // A cell without a widget keeps its index but no rectangle; the touch code skips such
        // cells.
        if (!cell) continue;
        info.rect = worldRect(cell);
        info.center = info.rect.origin + eng::Vec2(info.rect.size.width * 0.5f, info.rect.size.height * 0.5f);
        const PetPropData* row = petRow(p);
        if (row) {
            if (eng::Sprite* icon = frameSprite("pet/" + std::to_string(row->icon) + ".png")) {
                icon->setScale(0.8f);
                const eng::Size s = cell->getContentSize();
                icon->setPosition(s.width * 0.5f, s.height * 0.5f);
                cell->addChild(icon);
            }
            if (auto* colour = dynamic_cast<eng::ui::ImageView*>(inCell(cell, "ImgColor")))
                if (*qualityFrame(row->color)) colour->loadTexture(qualityFrame(row->color), true);
        }
        info.locked = !pets().isPetUnlocked(p);
        if (auto* lv = dynamic_cast<eng::ui::Text*>(inCell(cell, "Txt_Lv"))) lv->setString(std::to_string(pets().getPetLevel(p)));
    }
    updatePetsState();
    // Slots start out empty; activePets fills them from the stored line-up afterwards.
    for (int j = 0; j < SLOTS; ++j) {
        PetInfo& slot = slotCells[j];
        slot = PetInfo{};
        slot.slotPos = j;
        slot.isSlot = true;
        slot.widget = ui.get(("Grp_PetGo" + std::to_string(j + 1)).c_str());
        if (!slot.widget) continue;
        slot.rect = worldRect(slot.widget);
        slot.center = slot.rect.origin + eng::Vec2(slot.rect.size.width * 0.5f, slot.rect.size.height * 0.5f);
    }
}

// State 0 shows the lock and hides the level, 1 shows the level alone, and 2 adds the battle mark.
void PetPanel::updatePetsState() {
    for (int i = 0; i < PETS; ++i) {
        const int state = pets().getPetState(i);
        Marks& m = petMarks[i];
        if (m.lock) m.lock->setVisible(state == 0);
        if (m.level) m.level->setVisible(state != 0);
        if (m.set) m.set->setVisible(state == 2);
    }
}

void PetPanel::choosePet(int index) {
    for (int i = 0; i < PETS; ++i)
        if (petMarks[i].chosen) petMarks[i].chosen->setVisible(i == index);
}

// Rebuilds the slots from the line-up in PetMgr. The loop runs upwards, so if pets 2 and 5 are
// both stored at position 1, pet 2 is placed first and gives way when 5 is reached.
void PetPanel::activePets() {
    for (int i = 0; i < PETS; ++i) {
        if (pets().getPetState(i) != 2) continue;
        const int pos = pets().isPet(i) ? pets().slots[i].actId : -1;
        // A stored position outside the three slots is not shown.
        if (pos < 0 || pos >= SLOTS) continue;
        // Two pets stored in one slot: the later one keeps it, as the battle reads it; the
        // earlier one becomes a plain owned pet.
        if (const int loser = slotCells[pos].petIndex; loser >= 0) leaveBattle(loser);
        // leaveBattle does not touch the slot, so the earlier pet's node and index are cleared
        // here before activePet fills it again.
        if (slotCells[pos].petNode) slotCells[pos].petNode->removeFromParent();
        slotCells[pos].petNode.reset();
        slotCells[pos].petIndex = -1;
        activePet(i, pos);
    }
}

// Shows a pet that PetMgr already lists in battle and therefore does not report back to it;
// enterBattle is the one that does both.
void PetPanel::activePet(int petIndex, int slotPos) {
    if (petIndex < 0 || petIndex >= PETS || slotPos < 0 || slotPos >= SLOTS) return;
    // createMoveNode draws the pet curCell points to, so this has to be set first.
    curCell = &petCells[petIndex];
    eng::Node* node = createMoveNode();
    PetInfo& slot = slotCells[slotPos];
    placeInSlot(node, slot);
    slot.petIndex = petIndex;
    petCells[petIndex].inSlot = true;
    if (petMarks[petIndex].set) petMarks[petIndex].set->setVisible(true);
    // The slot's petNode now holds the node; letting go here keeps a later drag from starting with
    // it.
    moveNode.reset();
}

eng::Node* PetPanel::makePetNode(int pet) {
    auto* node = eng::Node::create();
    node->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Tagged so it can be switched: touchLong shows the backdrop while the pet is carried and
    // placeInSlot hides it in a slot.
    if (eng::Sprite* back = frameSprite(asset::FRAME_PET_ICON)) node->addChild(back, 0, TAG_BACKDROP);
    const PetPropData* row = petRow(pet);
    if (row) {
        if (eng::Sprite* icon = frameSprite("pet/" + std::to_string(row->icon) + ".png")) {
            icon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            icon->setScale(0.8f);
            node->addChild(icon);
        }
        if (eng::Sprite* frame = frameSprite(qualityFrame(row->color))) node->addChild(frame);
    }
    auto* badge = eng::Node::create();
    badge->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    badge->setPosition(0, -23);
    if (eng::Sprite* lv = frameSprite(asset::FRAME_PET_LV)) badge->addChild(lv);
    if (eng::Label* level = eng::Label::createWithTTF(std::to_string(pets().getPetLevel(pet)), "Zorv.ttf", 18)) {
        level->setPosition(8, 2);
        level->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
        // The label bears the same tag as the badge around it, so finding it takes two steps: the
        // badge in the node, then the label in the badge.
        badge->addChild(level, 0, TAG_BADGE);
    }
    node->addChild(badge, 0, TAG_BADGE);
    return node;
}

// Puts the node directly in the panel, where a dragged pet can cross from one group to another.
eng::Node* PetPanel::createMoveNode() {
    eng::Node* node = makePetNode(curCell ? curCell->petIndex : 0);
    moveNode.reset(node);
    addChild(node);
    return node;
}

// Moves the node and makes the slot its owner, nothing more. The slot's petIndex, the cell flags
// and PetMgr are left to the caller, as each kind of drop changes them differently.
void PetPanel::placeInSlot(eng::Node* node, PetInfo& slot) {
    if (!node) return;
    // Taking the node from its parent drops that parent's reference; this one keeps it alive until
    // the slot holds it.
    eng::RefPtr<eng::Node> keep(node);
    node->removeFromParent();
    node->setScale(1.0f);
    if (eng::Node* back = node->getChildByTag(TAG_BACKDROP)) back->setVisible(false);
    if (slot.widget) {
        node->setPosition(IN_SLOT);
        slot.widget->addChild(node);
    }
    slot.petNode.reset(node);
}

eng::Vec2 PetPanel::local(const eng::Vec2& world) const { return convertToNodeSpace(world); }

// ---- Opening and closing ---------------------------------------------------------------

void PetPanel::panelAction() {
    Audio::playEffect(sound::OPEN_PANEL_WITH_SLIDE);
    const std::pair<const char*, eng::Vec2> groups[] = {
        {"Grp_Pet", eng::Vec2(0, 360)}, {"Grp_Go", eng::Vec2(0, -230)}, {"GrpRight", eng::Vec2(590, 0)}};
    for (const auto& [name, offset] : groups) {
        eng::ui::Widget* g = ui.get(name);
        if (!g) continue;
        // The layout position is the target. The group jumps away by the offset and slides back to
        // it in 0.4 seconds.
        const eng::Vec2 home = g->getPosition();
        g->setPosition(home + offset);
        g->runAction(eng::MoveTo::create(0.4f, home));
    }
    // The guide goes on when the roster has arrived.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.4f),
                                    eng::CallFunc::create([] { GuideManager::instance().guideNext(); })));
}

void PetPanel::backToMain() {
    const std::pair<const char*, eng::Vec2> groups[] = {
        {"Grp_Pet", eng::Vec2(0, 300)}, {"Grp_Go", eng::Vec2(0, -168)}, {"GrpRight", eng::Vec2(440, 0)}};
    for (const auto& [name, offset] : groups)
        if (eng::ui::Widget* g = ui.get(name)) {
            // A slide-in still under way would pull the group back home against the move out.
            g->stopAllActions();
            g->runAction(eng::MoveTo::create(0.3f, g->getPosition() + offset));
        }
    runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::CallFunc::create([this] {
        // removeFromParent may drop the last reference to the panel while its own action is still
        // running this callback.
        eng::RefPtr<PetPanel> keep(this);
        if (eng::Node* parent = getParent()) {
            auto* black = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255));
            black->setScale(1.5f);
            // The black layer goes into the parent, not the panel, so it outlives the panel, fades
            // over half a second and removes itself.
            parent->addChild(black);
            black->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f), eng::RemoveSelf::create()));
        }
        removeFromParent();
    })));
}

// ---- Drag and drop ---------------------------------------------------------------------

bool PetPanel::dialogShown() const {
    return (unlockDialog && unlockDialog->getParent()) || (toMaxDialog && toMaxDialog->getParent());
}

// Touching a roster cell selects its pet at once, even a locked one or one in battle, but those
// two return false and start no drag. A free pet or a filled slot starts the long-press timer and
// claims the touch.
bool PetPanel::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (event) event->stopPropagation();
    // pressTouch is -1 when no finger is held. A second finger is refused, or it would replace
    // curCell in the middle of the first one's drag.
    if (pressTouch >= 0) return false;  // a press owns its finger until it ends
    moveNode.reset();
    // A shown dialog priced the current pet: nothing beneath it changes until it closes.
    if (!touch || dialogShown()) return false;
    const eng::Vec2 at = touch->getLocation();
    bool matched = false;
    for (PetInfo& cell : petCells) {
        if (!cell.widget || !cell.rect.containsPoint(at)) continue;
        curPetIndex = cell.petIndex;
        updatePerProp(curPetIndex);
        choosePet(curPetIndex);
        if (cell.inSlot || cell.locked) return false;
        curCell = &cell;
        cell.isSlot = false;
        // Remembers where in the cell the finger landed, so the pet does not jump to it. With a
        // centre of (100, 200) and a touch at (110, 205) the offset is (10, 5); moving to (150,
        // 205) puts the pet at (140, 200).
        touchOffset = at - cell.center;
        matched = true;
        break;
    }
    for (PetInfo& slot : slotCells) {
        // An empty slot has no petNode, so there is nothing to pick up from it.
        if (!slot.petNode || !slot.rect.containsPoint(at)) continue;
        curCell = &slot;
        slot.isSlot = true;
        touchOffset = at - slot.center;
        matched = true;
        break;
    }
    if (!matched) return false;
    stopActionByTag(TAG_LONG_PRESS);
    eng::Action* wait = eng::Sequence::create(eng::DelayTime::create(LONG_PRESS), eng::CallFunc::create([this] { touchLong(LONG_PRESS); }));
    wait->setTag(TAG_LONG_PRESS);
    runAction(wait);
    isTouchLong = false;
    pressTouch = touch->getId();
    return true;
}

// Lifts the pet when the finger has rested long enough. A slot gives up its own node, while a
// roster cell stays as it is and a new node is made. The slot's petNode and petIndex are kept
// until the drop, which lets a cancelled drag put the pet back.
void PetPanel::touchLong(float) {
    if (!curCell) return;
    isTouchLong = true;
    eng::Node* node = curCell->petNode ? curCell->petNode.get() : createMoveNode();
    eng::RefPtr<eng::Node> keep(node);
    moveNode.reset(node);
    node->stopAllActions();
    node->removeFromParent();
    addChild(node);
    // Cell centres are stored in world coordinates, while the node is now a child of the panel.
    node->setPosition(local(curCell->center));
    node->setScale(1.5f);
    if (eng::Node* back = node->getChildByTag(TAG_BACKDROP)) back->setVisible(true);
    node->runAction(eng::ScaleTo::create(0.3f, 1.0f));
    isMoving = true;
}

void PetPanel::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (touch && touch->getId() != pressTouch) return;
    // Before the long press fires there is no moveNode, so early movement shifts nothing.
    if (moveNode && touch) moveNode->setPosition(local(touch->getLocation() - touchOffset));
}

// Clears the cell flag, the mark and the PetMgr entry together. The slot is not touched: the
// caller must empty it or give it to another pet.
void PetPanel::leaveBattle(int pet) {
    if (pet < 0 || pet >= PETS) return;
    petCells[pet].inSlot = false;
    if (petMarks[pet].set) petMarks[pet].set->setVisible(false);
    pets().activePet(false, pet, -1);
}

void PetPanel::enterBattle(int pet, int slotPos) {
    if (pet < 0 || pet >= PETS) return;
    petCells[pet].inSlot = true;
    if (petMarks[pet].set) petMarks[pet].set->setVisible(true);
    pets().activePet(true, pet, slotPos);
}

// Handles four cases: from the roster, with any pet in the slot sent back; from a slot onto
// itself; into an empty slot; and onto another pet, which swaps the two. Between slots both pets
// stay in battle, so only positions go to PetMgr and the cell flags keep their values.
void PetPanel::dropOnSlot(PetInfo& target) {
    const int j = target.slotPos;
    if (!curCell->isSlot) {
        const int p = curCell->petIndex;
        const int q = target.petIndex;
        const bool wasEmpty = q < 0;
        if (!wasEmpty) {
            leaveBattle(q);
            if (target.petNode) target.petNode->removeFromParent();
            target.petNode.reset();
        }
        placeInSlot(moveNode.get(), target);
        target.petIndex = p;
        enterBattle(p, j);
        // The guide moves on only for a pet put into an empty slot, not for one that replaces
        // another.
        if (wasEmpty) GuideManager::instance().guideNext();
        return;
    }
    PetInfo& source = *curCell;
    const int p = source.petIndex;
    if (&source == &target) {
        placeInSlot(moveNode.get(), target);  // back onto its own slot
        pets().activePet(true, p, j);
        return;
    }
    if (target.petIndex < 0) {
        placeInSlot(moveNode.get(), target);
        target.petIndex = p;
        source.petIndex = -1;
        // The target slot already holds the node, so clearing the source does not destroy it.
        source.petNode.reset();
        pets().activePet(true, p, j);
        return;
    }
    // Swap: the pets and their nodes change places together.
    const int q = target.petIndex;
    // Placing the dragged node overwrites target.petNode, so the other node is saved first.
    // Dragging pet 3 from slot 0 onto pet 5 in slot 2 ends with 3 stored at position 2 and 5 at
    // position 0.
    eng::RefPtr<eng::Node> qNode = target.petNode;
    placeInSlot(moveNode.get(), target);
    placeInSlot(qNode.get(), source);
    target.petIndex = p;
    source.petIndex = q;
    pets().activePet(true, p, j);
    pets().activePet(true, q, source.slotPos);
}

// From the roster, the carried copy is dropped and nothing else changes. From a slot, landing on a
// free, unlocked pet puts that pet in the slot; landing anywhere else, including on a locked pet
// or one already in battle, takes the dragged pet out.
void PetPanel::dropElsewhere(const eng::Vec2& at) {
    if (!curCell->isSlot) {
        if (moveNode) moveNode->removeFromParent();
        if (GuideManager::instance().curGuideId == GUIDE_DRAG) GuideManager::instance().guideRestart(GUIDE_DRAG);
        return;
    }
    PetInfo& slot = *curCell;
    const int p = slot.petIndex;
    for (PetInfo& cell : petCells) {
        if (!cell.widget || !cell.rect.containsPoint(at)) continue;
        const int r = cell.petIndex;
        if (r != p && !cell.inSlot && !cell.locked) {
            if (moveNode) moveNode->removeFromParent();
            leaveBattle(p);
            enterBattle(r, slot.slotPos);
            slot.petIndex = r;
            // createMoveNode draws from curCell, so it points to the new pet for that one call.
            // The slot reference was bound earlier and still means the slot the drag came from.
            PetInfo* source = curCell;
            curCell = &cell;
            eng::Node* node = createMoveNode();
            curCell = source;
            placeInSlot(node, slot);
            return;
        }
        break;
    }
    leaveBattle(p);
    if (moveNode) moveNode->removeFromParent();
    slot.petIndex = -1;
    slot.petNode.reset();
}

// Releases the panel's hold on the carried node: one placed in a slot lives on there, one taken
// from its parent goes.
void PetPanel::endDrag() {
    isMoving = false;
    moveNode.reset();
}

void PetPanel::onTouchEnded(eng::Touch* touch, eng::Event*) {
    if (touch && touch->getId() != pressTouch) return;
    pressTouch = -1;
    // Holds the panel until the handler is done, since the drop also calls the guide before the
    // members are used again in endDrag.
    eng::RefPtr<PetPanel> keep(this);
    // A short tap must stop the timer, or it would fire after the finger has gone and lift a pet
    // that nothing is dragging.
    if (!isTouchLong) stopActionByTag(TAG_LONG_PRESS);
    if (!isMoving || !curCell || !touch) return;
    isMoving = false;
    if (moveNode) moveNode->setScale(1.0f);
    const eng::Vec2 at = touch->getLocation();
    PetInfo* target = nullptr;
    for (PetInfo& slot : slotCells)
        if (slot.widget && slot.rect.containsPoint(at)) {
            target = &slot;
            break;
        }
    if (target)
        dropOnSlot(*target);
    else
        dropElsewhere(at);
    endDrag();
}

void PetPanel::onTouchCancelled(eng::Touch* touch, eng::Event*) {
    if (touch && touch->getId() != pressTouch) return;
    pressTouch = -1;
    if (!isTouchLong) stopActionByTag(TAG_LONG_PRESS);
    // Lifting a pet changed neither petIndex nor PetMgr, so only the node has to go back; a copy
    // from the roster is simply removed.
    if (isMoving && curCell && moveNode) {
        // The pet goes back where it came from.
        if (curCell->isSlot)
            placeInSlot(moveNode.get(), *curCell);
        else
            moveNode->removeFromParent();
    }
    endDrag();
}

}  // namespace zel
