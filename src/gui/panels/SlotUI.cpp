/*
 * Draws one item cell and turns touches on it into taps. initSlot creates the permanent nodes
 * once; updateSlot then redraws them for whichever slot is given, so a grid can reuse the cell.
 * Icon, background, glow and lock live in iconNode and are rebuilt on each update, while labels,
 * stars and the selection mark are just changed or hidden. Touches are heard between onEnter and
 * onExit, and a press that ends without moving too far reaches tap, which calls the owner's
 * callback or opens the tooltip.
 */
#include "gui/panels/SlotUI.h"

#include <string>

#include "app/EventNames.h"
#include "app/GameContext.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gui/GameFont.h"
#include "gui/NodeTouches.h"
#include "gui/panels/ItemTipsUI.h"
#include "gui/panels/TipsUILayer.h"
#include "items/Item.h"
#include "progress/GuideManager.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"

namespace zel {

namespace {

constexpr int GRAY_SHADER = 3;

eng::Label* makeLabel(float size, const eng::Color4B& colour) {
    // Null when the label cannot be made; the cell then works without it, which is why its users
    // test the pointer.
    eng::Label* label = eng::Label::createWithTTF(gameFontConfig(size, 1), "");
    if (!label) return nullptr;
    label->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    label->setTextColor(colour);
    label->setAnchorPoint(eng::Vec2(0, 0));
    return label;
}

}  // namespace

void SlotUI::loadSheets() {
    auto& cache = eng::SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile(SHEET, "EquipRefine1.png");
    cache.addSpriteFramesWithFile(ICON_SHEET);
}

int SlotUI::bagSlotNum() {
    // Without a bag document or its slotNum field, the capacity counts as LOCKED_BAG_SLOTS, so the
    // grid shows its locked rows.
    const DataCenter::Document* bag = DataCenter::instance().getCacheDoc(DataCenter::G_BAG);
    return bag ? eng::json::getInt(*bag, "slotNum", LOCKED_BAG_SLOTS) : LOCKED_BAG_SLOTS;
}

bool SlotUI::init(Slot* s, TapCallback onTap) {
    if (!eng::Node::init()) return false;
    touchCallback = std::move(onTap);
    initSlot(s);
    return true;
}

void SlotUI::initSlot(Slot* s) {
    setContentSize(eng::Size(SIZE, SIZE));
    iconNode = eng::Node::create();
    addChild(iconNode);
    numLabel = makeLabel(16, eng::Color4B(255, 255, 255, 255));
    strengthLabel = makeLabel(18, eng::Color4B(0, 255, 0, 255));
    for (eng::Label* l : {numLabel, strengthLabel})
        if (l) addChild(l);
    // The sheets must be loaded before the star and selection sprites below, which are made from
    // frame names.
    loadSheets();
    for (int i = 0; i < STAR_COUNT; ++i) {
        eng::Sprite* star = eng::Sprite::createWithSpriteFrameName(i % 2 == 0 ? asset::FRAME_STAR_2 : asset::FRAME_STAR);
        // An empty sprite stands in for a missing frame, because the update methods use the stars
        // and the mark without a null test.
        if (!star) star = eng::Sprite::create();
        star->setAnchorPoint(eng::Vec2(0, 0));
        star->setScale(0.5f);
        const eng::Size size = star->getContentSize();
        // Stars 0 and 1 both sit at the bottom, and each later one is placed above the star two
        // before it, so they stack in pairs. For a frame 20 high the pairs are at y = 5, 13, 21
        // and so on.
        if (i < 2) {
            star->setPosition(static_cast<float>(SIZE - 0.4 * size.width - 4), 5.f);
        } else {
            const eng::Vec2 below = stars[i - 2]->getPosition();
            star->setPosition(below.x, static_cast<float>(below.y + 0.4 * size.height));
        }
        stars[i] = star;
        addChild(star);
    }
    selectMark = eng::Sprite::createWithSpriteFrameName(asset::FRAME_SLOT_SELECT);
    if (!selectMark) selectMark = eng::Sprite::create();
    selectMark->setAnchorPoint(eng::Vec2(0, 0));
    selectMark->setPosition(9, 9);
    addChild(selectMark);
    updateSlot(s);
}

void SlotUI::updateSlot(Slot* s) {
    slot = s;
    // A null slot and a slot without an item are both drawn as an empty cell; the update methods
    // called here rely on slot and item being present.
    if (slot && slot->item) {
        updateItem();
        updateNum();
        updateStrenthNum();
        updateStar();
        updateMark();
        return;
    }
    iconNode->removeAllChildren();
    for (eng::Label* l : {numLabel, strengthLabel})
        if (l) l->setVisible(false);
    selectMark->setVisible(false);
    for (eng::Sprite* star : stars) star->setVisible(false);
    // The lock goes into iconNode, so the next update with an item clears it. tap uses the same
    // test to ask for more slots.
    if (offersEnlargement()) {
        if (eng::Sprite* lock = eng::Sprite::createWithSpriteFrameName(asset::FRAME_SLOT_LOCK)) {
            lock->setAnchorPoint(eng::Vec2(0, 0));
            lock->setPosition(11, 8);
            iconNode->addChild(lock);
        }
    }
}

void SlotUI::updateItem() {
    iconNode->removeAllChildren();
    const int id = slot->itemId();
    if (eng::Sprite* back = Item::getBack(id)) {
        back->setAnchorPoint(eng::Vec2(0, 0));
        iconNode->addChild(back);
    }
    eng::Sprite* icon = Item::getIcon(id);
    if (icon) {
        icon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        icon->setPosition(36, 36);
        iconNode->addChild(icon);
    }
    if (Item::isEquipId(id)) {
        const int colour = Item::getColor(id);
        // Among equipment, just colours 3 and 4 have a glow.
        const char* anim = colour == 3 ? "zise" : colour == 4 ? "chengse" : nullptr;
        if (anim) {
            if (auto* glow = ResourceManager::instance().makeSkeletonAnimation(GLOW)) {
                glow->setAnimation(0, anim, true);
                glow->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
                glow->setPosition(38, 38);
                glow->setScale(1.23f);
                iconNode->addChild(glow);
            }
        }
    }
    // A health potion that has run out keeps its place and is drawn with the grey shader.
    if (icon && id == Item::HP_POTION && slot->num < 1)
        icon->setGLProgram(ResourceManager::instance().getShader(GRAY_SHADER));
}

void SlotUI::updateNum() {
    if (!numLabel) return;
    // A negative needNum means no amount is required: 5 shows as "5", and a single item shows no
    // number. With needNum 3 and num 5 the label reads "3/5", and it stays visible even for 0.
    if (slot->needNum < 0) {
        numLabel->setVisible(slot->num > 1);
        numLabel->setString(std::to_string(slot->num));
    } else {
        numLabel->setVisible(true);
        numLabel->setString(std::to_string(slot->needNum) + "/" + std::to_string(slot->num));
    }
    // Done after the string is set, since the label's width decides where it starts; its right
    // edge stays 5 from the cell's.
    numLabel->setPosition(SIZE - numLabel->getContentSize().width - 5, 5);
}

void SlotUI::updateStrenthNum() {
    if (!strengthLabel) return;
    const int id = slot->itemId();
    // Ids from 20000 up carry no strength. Below that the label is always shown, with "+0" for an
    // item that is not an EquipBlessItem.
    if (id >= 20000) {
        strengthLabel->setVisible(false);
        return;
    }
    const auto* item = dynamic_cast<const EquipBlessItem*>(slot->item.get());
    strengthLabel->setVisible(true);
    strengthLabel->setString("+" + std::to_string(item ? item->blessLevel : 0));
    strengthLabel->setPosition(5, 5);
}

void SlotUI::updateStar() {
    const auto* item = dynamic_cast<const EquipItem*>(slot->item.get());
    const int level = item && Item::isEquip(slot->itemId()) ? item->refineLevel : 0;
    // Level 3 shows stars 0, 1 and 2: the full bottom pair and the first star of the next. Level
    // 0, also used for anything that is not equipment, hides them all.
    for (int i = 0; i < STAR_COUNT; ++i) stars[i]->setVisible(i < level);
}

void SlotUI::updateMark() { selectMark->setVisible(slot && slot->isSelected); }

void SlotUI::toggleSelected() {
    if (!slot) return;
    // The selection is stored in the slot, not in the cell, so it goes with the item when a grid
    // gives the cell another slot.
    slot->isSelected = !slot->isSelected;
    updateMark();
}

void SlotUI::onEnter() {
    eng::Node::onEnter();
    if (touchListener.connected()) return;
    touchListener = forwardTouches(this, TouchClaim::Share,
                                   {.began = &SlotUI::onTouchBegan, .moved = &SlotUI::onTouchMoved,
                                    .ended = &SlotUI::onTouchEnded, .cancelled = &SlotUI::onTouchCancelled});
}

void SlotUI::onExit() {
    touchListener.reset();
    isTouched = false;
    eng::Node::onExit();
}

bool SlotUI::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // Runs before the hit test, so a touch outside this cell closes an open tooltip too.
    if (TipsUILayer* tips = TipsUILayer::current()) tips->removeAllChildren();
    touchStart = touch->getLocation();
    const eng::Vec2 p = convertToNodeSpace(touchStart);
    isTouched = p.x >= 0 && p.y >= 0 && p.x <= SIZE && p.y <= SIZE;
    if (isTouched) {
        // Remembers the scale the owner chose, such as the grid's 0.8375, so the end of the press
        // restores that and not 1.
        restScale = getScale();
        setScale(PRESSED_SCALE);
    }
    return isTouched;
}

void SlotUI::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!isTouched) return;
    // A drag beyond the limit gives up the press without a tap, so scrolling a list does not
    // activate the cell where it began. Later moves and the release are then ignored.
    if (touch->getLocation().distance(touchStart) > MOVE_LIMIT) endPress(false);
}

void SlotUI::onTouchEnded(eng::Touch*, eng::Event*) {
    if (isTouched) endPress(true);
}

void SlotUI::onTouchCancelled(eng::Touch*, eng::Event*) {
    if (isTouched) endPress(false);
}

void SlotUI::endPress(bool tapped) {
    // The press is fully undone before tap, which may remove the cell.
    isTouched = false;
    setScale(restScale);
    if (tapped) tap();
}

void SlotUI::tap() {
    eng::RefPtr<SlotUI> keep(this);  // the callback or the tooltip may remove the cell
    if (touchCallback) {
        // With a callback, a cell that offers enlargement asks for more slots and the callback is
        // not called. Without one, the tooltip opens instead.
        if (offersEnlargement()) {
            event::post(event::ADD_SLOT_INITIATIVE);
        } else {
            const TapCallback call = touchCallback;  // the callback may replace itself
            call(this);
        }
    } else {
        ItemTipsUI::open(slot.get(), false, nullptr);
    }
    // The guide advances after any tap, whichever branch handled it.
    GuideManager::instance().guideNext();
}

}  // namespace zel
