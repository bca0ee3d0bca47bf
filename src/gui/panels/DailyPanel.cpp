/*
 * Shows the daily rewards as a grid of day cells, marks the current day and pays its reward. The
 * count of claimed days in the saved base record decides which cells are stamped, which one is
 * marked and which table row is paid. isVip, read from the saved gift record or set by the
 * OPEN_VIP event, doubles the reward and leaves a single claim button. A claim updates both the
 * record and GlobalInfo, then the panel slides out and removes itself.
 */
#include "gui/panels/DailyPanel.h"

#include "gui/TouchShield.h"
#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "app/Utils.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Text.h"
#include "gui/GiftPanel.h"
#include "gui/WidgetTable.h"
#include "gui/WidgetTouch.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "items/Item.h"
#include "items/Slot.h"
#include "resource/MetaData.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"

namespace zel {

namespace {

const ResourceManager& rm() { return ResourceManager::instance(); }

// A missing or non-object record reads as 0, so claimedDays is then 0 and day 1 gets the marker.
int savedInt(const char* key, const char* member) {
    const DataCenter::Document* doc = DataCenter::instance().getCacheDoc(key);
    return doc && doc->IsObject() ? eng::json::getInt(*doc, member) : 0;
}

bool savedBool(const char* key, const char* member) {
    const DataCenter::Document* doc = DataCenter::instance().getCacheDoc(key);
    return doc && doc->IsObject() && eng::json::getBool(*doc, member);
}

// Puts the name in place of the first mark: "Got |0|" with "Gold" becomes "Got Gold". A text
// without the mark comes back unchanged.
std::string tipOf(const std::string& name) {
    std::string text = rm().getLangData(295);
    const size_t at = text.find("|0|");
    if (at != std::string::npos) text.replace(at, 3, name);
    return text;
}

}  // namespace

// Loads the frames ahead of init, because initDays creates the day marker by frame name.
DailyPanel::DailyPanel() { eng::SpriteFrameCache::instance().addSpriteFramesWithFile("Gift.plist"); }

DailyPanel::~DailyPanel() = default;

bool DailyPanel::accountOwnsVip() { return GameContext::globalInfo && GameContext::globalInfo->isVip; }

eng::ui::Widget* DailyPanel::widget(const char* name) const {
    return rootLayout ? screenWidget(rootLayout, LAYOUT, name) : nullptr;
}

// The shield and the OPEN_VIP listener are set up even when the layout fails to load; the buttons,
// cells and slide are then left out.
bool DailyPanel::init() {
    if (!eng::LayerColor::init(eng::Color4B(0, 0, 0, 150))) return false;
    listeners.add(addTouchShield(this));
    rootLayout = vorc::getLayoutCfg(LAYOUT);
    if (rootLayout) {
        addChild(rootLayout);
        auto bind = [this](const char* name, void (DailyPanel::*handler)(eng::Ref*, int)) {
            bindTouch(widget(name), this, handler);
        };
        bind("BtnGet", &DailyPanel::getHandler);
        bind("BtnVipGet", &DailyPanel::vipGetHandler);
        bind("BtnClose", &DailyPanel::closeHandler);
        initDays();
        openAnimation();
        if (!accountOwnsVip()) setVipAnimation(true);
    }
    listeners.listen(event::OPEN_VIP, [this] { openVip(); });
    return true;
}

// Days fill rows of six: day 6 ends GrpRow1, and day 8 is GrpCol2 in GrpRow2.
eng::ui::Widget* DailyPanel::dayCell(int d) const {
    if (d < 1 || d > DAYS) return nullptr;
    const char* row = d <= 6 ? "GrpRow1" : d <= 12 ? "GrpRow2" : "GrpRow3";
    const int k = d <= 6 ? d : d <= 12 ? d - 6 : d - 12;
    eng::ui::Widget* group = widget(row);
    const std::string name = "GrpCol" + std::to_string(k);
    return group ? screenWidget(group, LAYOUT, name.c_str()) : nullptr;
}

// With claimedDays 3, days 1 to 3 are stamped and greyed and day 4 gets the marker. The last cell
// is never stamped, since its reward can be claimed repeatedly; it keeps the marker once
// claimedDays exceeds LAST_ITEM_DAY.
void DailyPanel::initDays() {
    claimedDays = savedInt(DataCenter::G_BASE, "giftGet");
    isVip = savedBool(DataCenter::G_GIFT, "Vip");
    for (int d = 1; d <= DAYS; ++d) {
        eng::ui::Widget* cell = dayCell(d);
        if (!cell) continue;
        eng::ui::Widget* stamp = screenWidget(cell, LAYOUT, "ImgGet");
        if (d > claimedDays || d == DAYS) {
            if (stamp) stamp->setVisible(false);
        } else {
            if (stamp) stamp->setVisible(true);
            for (eng::Node* child : cell->getChildren())
                if (child != stamp) child->setColor(eng::Color3B(120, 120, 120));
        }
        if (d == claimedDays + 1 || (d == DAYS && claimedDays > LAST_ITEM_DAY)) {
            // The day's marker lies on the cell's back, under its texts.
            if (eng::Sprite* today = eng::Sprite::createWithSpriteFrameName(asset::FRAME_GIFT_TODAY)) {
                eng::Node* back = screenWidget(cell, LAYOUT, "ImgBack");
                const eng::Vec2 at(51, 59);
                if (back) {
                    // The spot is given in cell space, so it goes through world space to reach the
                    // same point inside the back image.
                    today->setPosition(back->convertToNodeSpace(cell->convertToWorldSpace(at)));
                    back->addChild(today, 100);
                } else {
                    today->setPosition(at);
                    cell->addChild(today, 100);
                }
            }
        }
        if (d < DAYS) {
            // Table rows count from 0, so day d reads row d - 1. getReward pays row claimedDays
            // for day claimedDays + 1, which is the same row.
            const DailyData* row = rm().getDailyData(d - 1);
            const bool diamonds = row && row->itemId == DIAMOND_ITEM;
            if (eng::ui::Widget* gold = screenWidget(cell, LAYOUT, "ImgGold")) gold->setVisible(!diamonds);
            if (eng::ui::Widget* dia = screenWidget(cell, LAYOUT, "ImgDiamond")) dia->setVisible(diamonds);
            if (auto* get = screenWidgetAs<eng::ui::Text>(cell, LAYOUT, "txtGet"))
                get->setString("x" + std::to_string(row ? row->num : 0));
        }
        for (const char* name : {"txtDay", "txtGet"})
            if (auto* t = screenWidgetAs<eng::ui::Text>(cell, LAYOUT, name))
                t->enableOutline(eng::Color4B(62, 18, 7, 255), 1);
    }
    if (isVip) {
        if (eng::ui::Widget* get = widget("BtnGet")) get->setVisible(false);
        if (eng::ui::Widget* vipGet = widget("BtnVipGet")) vipGet->setPositionX(vipGet->getPositionX() - 70);
    }
}

// Pays the day after claimedDays, then records it. The flag is not cleared here, so more touches
// during the closing slide pay nothing.
void DailyPanel::getReward() {
    if (isClaiming) return;
    isClaiming = true;
    GlobalInfo* info = GameContext::globalInfo.get();
    if (!info) return;
    if (claimedDays < LAST_ITEM_DAY) {
        const DailyData* row = rm().getDailyData(claimedDays);
        if (!row) {
            // Nothing is paid, and the day is not used up, for a day the table lacks.
            ENG_ERROR("dailyGift.json: no row for day index %d; nothing claimed", claimedDays);
            return;
        }
        const int amount = row->num * (isVip ? 2 : 1);
        std::string name;
        if (row->itemId == DIAMOND_ITEM) {
            info->addCash(amount, 4);
            name = rm().getLangData(156);
        } else {
            info->addMoney(amount, 1003);
            name = rm().getLangData(155);
        }
        ActionCaster::instance().castPromptTips(tipOf(name) + "x" + std::to_string(amount));
    } else {
        // Reached once claimedDays is LAST_ITEM_DAY or more, so each later claim pays these two
        // items again.
        const int n1 = DAY15_COUNT1 * (isVip ? 2 : 1), n2 = DAY15_COUNT2 * (isVip ? 2 : 1);
        if (SlotList* bag = BagMgr::instance().bag.get()) {
            bag->addItem(DAY15_ITEM1, n1);
            bag->addItem(DAY15_ITEM2, n2);
        }
        DataCenter::updateData();
        // The count joins the item name before tipOf, so it stands inside the sentence; the
        // currency tip appends it after the whole text.
        ActionCaster::instance().castPromptTips(tipOf(Item::getName(DAY15_ITEM1) + "x" + std::to_string(n1)));
        ActionCaster::instance().castPromptTips(tipOf(Item::getName(DAY15_ITEM2) + "x" + std::to_string(n2)));
    }
    DataCenter& dc = DataCenter::instance();
    dc.setGlobalBase("giftGet", eng::Value(claimedDays + 1));
    const int64_t today = dayStamp(getLocalTime());
    dc.setTime(DataCenter::G_BASE, "startDay", today);
    // The live copy gets the same count and day as the record, and UPDATE_SIGN follows last, so
    // its listeners find both up to date.
    info->giftGet = claimedDays + 1;
    info->startDay = today;
    dc.flush(false);
    event::post(event::UPDATE_SIGN);
}

void DailyPanel::openAnimation() {
    eng::ui::Widget* center = widget("GrpCenter");
    if (!center) return;
    const eng::Vec2 p = center->getPosition();
    center->setPosition(p.x, p.y + 480);
    center->runAction(eng::EaseBackOut::create(eng::MoveTo::create(0.3f, p)));
}

// Stops the opening slide first, so two moves never pull at the group at once. Removal can destroy
// the panel, so nothing may follow it in the callback.
void DailyPanel::closeAnimation() {
    eng::ui::Widget* center = widget("GrpCenter");
    if (!center) {
        removeFromParent();
        return;
    }
    center->stopAllActions();
    center->runAction(eng::Sequence::create(eng::EaseBackIn::create(eng::MoveBy::create(0.3f, eng::Vec2(0, 480))),
                                            eng::CallFunc::create([this] { removeFromParent(); })));
}

// Stops the old pulse and resets the scale first, so repeated calls do not stack and switching off
// never leaves the button enlarged.
void DailyPanel::setVipAnimation(bool on) {
    eng::ui::Widget* vipGet = widget("BtnVipGet");
    if (!vipGet) return;
    vipGet->stopAllActions();
    vipGet->setScale(1.0f);
    if (on)
        vipGet->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(1.0f, 1.2f), eng::ScaleTo::create(1.0f, 1.0f))));
}

void DailyPanel::getHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    getReward();
    closeAnimation();
}

// Phase 0 halts the pulse unless the account owns VIP. The end phase claims and closes if isVip is
// set; otherwise it opens the VIP offer above this panel and restarts the pulse.
void DailyPanel::vipGetHandler(eng::Ref*, int phase) {
    if (phase == 0) {
        if (!accountOwnsVip()) {
            Audio::playEffect(sound::BTN_CLICK);
            setVipAnimation(false);
        }
        return;
    }
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    if (isVip) {
        getReward();
        if (!accountOwnsVip()) setVipAnimation(true);
        closeAnimation();
        return;
    }
    if (GiftPanel* offer = GiftPanel::create(GiftPanel::GIFT_VIP)) addChild(offer, 100);
    setVipAnimation(true);
}

void DailyPanel::closeHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLOSE);
    closeAnimation();
}

// Switches the open panel to the button layout initDays gives a VIP. Nothing is claimed yet: the
// next touch on BtnVipGet does that, with the doubled amount.
void DailyPanel::openVip() {
    isVip = true;
    if (eng::ui::Widget* get = widget("BtnGet")) get->setVisible(false);
    if (eng::ui::Widget* vipGet = widget("BtnVipGet")) vipGet->setPositionX(vipGet->getPositionX() - 70);
    setVipAnimation(false);
}

}  // namespace zel
