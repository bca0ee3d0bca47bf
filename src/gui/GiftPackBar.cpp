/*
 * Wires the hub's gift widgets, keeps them in step with the account's ownership flags and grants
 * the VIP gold. init has to run first, because it records the button positions that the glows, the
 * countdown and the later moves build on. A gift event applies ownership and tries the grant, a
 * hub entry applies ownership and restarts the glows, and a frame only rewrites the countdown. The
 * grant and the sign-in dot use the same day arithmetic.
 */
#include "gui/GiftPackBar.h"

#include <memory>

#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "app/Utils.h"
#include "app/ZelTimer.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"
#include "gui/FrameLoop.h"
#include "gui/GiftPanel.h"
#include "gui/MainUILayer.h"
#include "gui/WidgetTable.h"
#include "info/GlobalInfo.h"

namespace zel {

namespace {

constexpr float GLOW_DELAY = 1.f / 12.f;
constexpr int GLOW_FRAMES = 12;

// A typed int of a save document, or 0 when the document or the member is absent or of
// another type.
int64_t savedInt(const char* key, const char* member) {
    const DataCenter::Document* doc = DataCenter::instance().getCacheDoc(key);
    return doc ? eng::json::get<int64_t>(*doc, member, 0) : 0;
}

void setVisible(eng::Node* n, bool on) {
    if (n) n->setVisible(on);
}

void place(eng::Node* n, const eng::Vec2& p) {
    if (n) n->setPosition(p);
}

}  // namespace

// The fifth grant ends the gift whatever the time. A stamp of 864000, the start of a day on the
// shifted clock, comes due when that clock reaches 968400, which is now = 939600 and 05:00 of the
// following day.
bool GiftPackBar::vipGoldDue(int64_t now, int64_t stamp, int64_t count) {
    if (count >= VIP_GOLD_TIMES) return false;
    return stamp == 0 || now + CLOCK_AHEAD >= stamp + DAY_SPAN;
}

// Rounds down to a day start: now = 900000 is 928800 on the shifted clock and gives 864000. The
// wait for the next grant therefore depends on the hour: 23 hours after a grant at 06:00, 27 hours
// after one at 02:00.
int64_t GiftPackBar::vipGoldStamp(int64_t now) {
    const int64_t t = now + CLOCK_AHEAD;
    return t - t % DAY_LENGTH;
}

// For a stamp other than 0 this is the exact opposite of the time test in vipGoldDue, so both days
// turn over at the same second.
bool GiftPackBar::signedToday(int64_t now, int64_t startDay) {
    return startDay != 0 && now + CLOCK_AHEAD < startDay + DAY_SPAN;
}

bool GiftPackBar::signedToday() { return signedToday(getLocalTime(), savedInt(DataCenter::G_BASE, "startDay")); }

GiftPackBar::GiftPackBar(MainUILayer& hub, eng::ui::Widget* root, ZelTimer* countdown)
    : hub_(hub), root_(root), countdown_(countdown) {}

GiftPackBar::~GiftPackBar() = default;

eng::ui::Widget* GiftPackBar::find(const char* name) const { return screenWidget(root_, LAYOUT, name); }

// Ownership is not applied to the buttons here; that happens on the first onEnter, once the
// positions and glows exist.
void GiftPackBar::init() {
    grpGift_ = find("GrpGift");
    if (grpGift_) {
        const auto& children = grpGift_->getChildren();
        for (int i = 0; i < 3; ++i) {
            // Buttons are taken by child order, not by name, so reordering the group in the layout
            // would swap the packs. A missing one leaves a null slot and a zero position, and the
            // remaining packs still work.
            auto* button = i < static_cast<int>(children.size()) ? dynamic_cast<eng::ui::Widget*>(children[i]) : nullptr;
            if (!button) {
                ENG_ERROR("%s: GrpGift lacks its pack button %d", LAYOUT, i + 1);
                continue;
            }
            buttons_[i] = button;
            button->setTag(GIFT_TAG_BASE + i);
            button->addTouchEventListener([this](eng::Ref* s, int phase) { giftHandler(s, phase); });
            giftButtonPos[i] = button->getPosition();
        }
        // The strip starts at '0' and follows the character codes, so the ':' of the countdown
        // uses the cell right after '9'.
        giftTimeLabel = eng::Label::createWithCharMap("Number/comNum.png", 51, 65, '0');
        if (giftTimeLabel) {
            giftTimeLabel->setScale(0.25f);
            giftTimeLabel->setPosition(giftButtonPos[0] + eng::Vec2(0.f, -50.f));
            grpGift_->addChild(giftTimeLabel);
        }
    }
    btnVip_ = find("BtnVip");
    if (btnVip_) btnVip_->addTouchEventListener([this](eng::Ref* s, int phase) { vipHandler(s, phase); });

    listeners_.listen(event::UPDATE_GIFT, [this] {
        updateGift();
        initVipGift();
    });
    // Must follow the button loop, as each glow is placed at a recorded button position.
    initGiftAnimation();
    updateSign();
    initVipGift();
    listeners_.listen(event::UPDATE_SIGN, [this] { updateSign(); });
}

void GiftPackBar::onEnter() {
    updateGift();
    updateGiftAnimation();
}

void GiftPackBar::update(float) { updateTime(); }

void GiftPackBar::giftHandler(eng::Ref* sender, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    const auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    Audio::playEffect(sound::BTN_CLICK);
    // The last digit of the tag is the pack type: 20001 gives 1, Mars, and 20003 gives 3,
    // strengthen. Type 0 is the VIP pack, which has its own handler.
    if (GiftPanel* offer = GiftPanel::create(button->getTag() % 10)) hub_.addChild(offer, OFFER_Z);
}

void GiftPackBar::vipHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    if (GiftPanel* offer = GiftPanel::create(GiftPanel::GIFT_VIP)) hub_.addChild(offer, OFFER_Z);
}

void GiftPackBar::updateTime() {
    if (giftTimeLabel && countdown_) giftTimeLabel->setString(GiftPanel::countdownText(countdown_->remainingTime));
}

void GiftPackBar::initGiftAnimation() {
    // The sheets have to be in the cache before the loops are built, since a loop looks its frames
    // up by name.
    frames::loadSheet("tongyong");
    frames::loadSheet("vip");
    const auto tongyong = frames::numbered("tongyong/", GLOW_FRAMES);
    const auto vip = frames::numbered("vip/", GLOW_FRAMES);
    // loopForever returns an autoreleased action; the RefPtr member keeps it for the clones made
    // on later entries. It may be null, and the glow then stands still.
    giftGlowAction = frames::loopForever(tongyong, GLOW_DELAY);
    vipGlowAction = frames::loopForever(vip, GLOW_DELAY);
    // A glow is held only while its group holds it: without the group there is no glow.
    auto glow = [](const std::string& frame) {
        // Falling back to an empty sprite keeps the result usable, so the callers position it
        // without a test.
        eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
        return s ? s : eng::Sprite::create();
    };
    for (int i = 0; i < 3; ++i) {
        giftGlow[i] = nullptr;
        if (!grpGift_) continue;
        giftGlow[i] = glow(tongyong.front());
        giftGlow[i]->setPosition(giftButtonPos[i]);
        grpGift_->addChild(giftGlow[i], -1);  // behind its button
    }
    vipGlow = nullptr;
    if (eng::ui::Widget* center = find("GrpCenter")) {
        vipGlow = glow(vip.front());
        if (btnVip_) vipGlow->setPosition(btnVip_->getPosition() + eng::Vec2(0.f, 7.f));
        center->addChild(vipGlow, -1);  // behind the button's title
    }
}

void GiftPackBar::updateGiftAnimation() {
    // Each sprite runs its own copy of the retained animations, restarted on every entry.
    for (eng::Sprite* g : giftGlow) {
        if (!g) continue;
        g->stopAllActions();
        if (giftGlowAction) g->runAction(giftGlowAction->clone());
    }
    if (vipGlow) {
        vipGlow->stopAllActions();
        if (vipGlowAction) vipGlow->runAction(vipGlowAction->clone());
    }
}

// Hides the owned packs and closes the gaps. Targets come from the recorded positions and not from
// the current ones, so repeated calls give the same picture. Pack buttons are only hidden here,
// never shown again.
void GiftPackBar::updateGift() {
    const GlobalInfo* account = GameContext::globalInfo.get();
    if (!account) return;
    eng::Vec2 shift = giftButtonPos[1];
    if (account->isMars) {
        setVisible(buttons_[0], false);
        setVisible(giftGlow[0], false);
        setVisible(giftTimeLabel, false);
        // With Mars gone, the strengthen pack takes the second place raised by 23 units; with only
        // the pet pack gone it takes that place exactly.
        shift = giftButtonPos[1] + eng::Vec2(0.f, 23.f);
    }
    if (account->isPet) {
        setVisible(buttons_[1], false);
        setVisible(giftGlow[1], false);
    }
    if (account->isStrengthen) {
        setVisible(buttons_[2], false);
        setVisible(giftGlow[2], false);
    }
    if (account->isMars) {
        place(buttons_[1], giftButtonPos[0]);
        place(giftGlow[1], giftButtonPos[0]);
        // With both Mars and pet owned, the strengthen pack is the only one left and goes to the
        // first place.
        const eng::Vec2 third = account->isPet ? giftButtonPos[0] : shift;
        place(buttons_[2], third);
        place(giftGlow[2], third);
    } else if (account->isPet) {
        place(buttons_[2], shift);
        place(giftGlow[2], shift);
    }
    eng::ui::Widget* owned = find("ImgVip");
    if (account->isVip) {
        setVisible(btnVip_, false);
        setVisible(vipGlow, false);
        setVisible(owned, true);
    } else {
        setVisible(owned, false);
    }
}

// Runs from init and on every gift event. Without a saved document count and stamp are both 0, so
// a new VIP owner gets the first gold at once.
void GiftPackBar::initVipGift() {
    GlobalInfo* account = GameContext::globalInfo.get();
    if (!account || !account->isVip) return;
    const int64_t count = savedInt(DataCenter::G_GIFT, "count");
    const int64_t stamp = savedInt(DataCenter::G_GIFT, "Time");
    const int64_t now = getLocalTime();
    if (!vipGoldDue(now, stamp, count)) return;
    DataCenter& dc = DataCenter::instance();
    // Storing the new stamp and count turns a second call on the same day into a no-op. With count
    // 4 this is the last grant: 5 is stored and vipGoldDue refuses from then on.
    dc.setTime(DataCenter::G_GIFT, "Time", vipGoldStamp(now));
    dc.setCache(DataCenter::G_GIFT, "count", eng::Value(static_cast<int>(count) + 1));  // below 5 here
    account->addMoney(VIP_GOLD, VIP_GOLD_REASON);
    dc.flush(false);
    hub_.updateMoney();  // also while the hub is being built, when the menu is not reachable yet
    showVipGold();
}

void GiftPackBar::showVipGold() {
    eng::ui::Widget* layout = vorc::getLayoutCfg(VIP_GOLD_LAYOUT);
    if (!layout) return;
    eng::Node* popup = eng::Node::create();
    popup->setName(VIP_GOLD_NAME);
    popup->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    popup->setPosition(eng::Vec2(400.f, 240.f));
    // Puts the layout's point (400, 240) on the popup's origin, so that the scaling grows and
    // shrinks around that point instead of a corner.
    layout->setPosition(eng::Vec2(-400.f, -240.f));
    popup->addChild(layout);
    hub_.addChild(popup, OFFER_Z);
    popup->setScale(0.f);
    popup->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                           eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, 1.f))));
    eng::ui::Widget* ok = screenWidget(layout, VIP_GOLD_LAYOUT, "BtnBuy");
    if (!ok) return;
    // Shared, because the listener needs the flag long after this function has returned.
    auto closing = std::make_shared<bool>(false);  // one close, however often it is tapped
    ok->addTouchEventListener([popup, closing](eng::Ref*, int phase) {
        if (!GameContext::isTouchEventEnd(phase) || *closing) return;
        *closing = true;
        // A tap during the opening would otherwise leave two scale actions working against each
        // other.
        popup->stopAllActions();
        popup->runAction(eng::Sequence::create(eng::EaseBackIn::create(eng::ScaleTo::create(0.5f, 0.f)),
                                               eng::RemoveSelf::create()));
    });
}

void GiftPackBar::updateSign() {
    if (eng::ui::Widget* dot = find("ImgPoint")) dot->setVisible(!isSigned());
}

}  // namespace zel
