/*
 * Shows one gift pack as an offer and takes it to a purchase or a close. The type selects a table
 * row that supplies both the layout and the shop row, so the price shown and the purchase agree.
 * Buying only hands the shop row to the payment flow; the panel closes when the success event
 * arrives or the close button is tapped. An offer opened during a battle pauses it, and the pause
 * is given back after the closing animation or, at the latest, in the destructor.
 */
#include "gui/GiftPanel.h"

#include <cmath>
#include <cstdio>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "app/VisibleRect.h"
#include "app/ZelTimer.h"
#include "battle/BattleScene.h"
#include "engine/core/Log.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "gui/FrameLoop.h"
#include "gui/MainUILayer.h"
#include "gui/TouchShield.h"
#include "gui/WidgetTable.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "items/Item.h"
#include "items/Slot.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"

namespace zel {

namespace {

constexpr int PET_FOOD = 21002;
constexpr int HP_POTION = 20001;

// What differs between the packs as data; the animations and the bag check branch on the type
// instead.
struct Pack {
    const char* layout;
    int shopRow;
    const char* ownedFlag;  // GlobalInfo's flag name, for the log
};

// Indexed by the pack type, so the order is fixed: 0 VIP, 1 Mars, 2 pet, 3 strengthen. A further
// row also needs the bound in pack() raised.
constexpr Pack kPacks[] = {
    {"VipGift.ExportJson", 50009, "Vip"},
    {"MarsGift.ExportJson", 50010, "Mars"},
    {"PetGift.ExportJson", 50011, "Pet"},
    {"StrGift.ExportJson", 50012, "Strengthen"},
};

const Pack* pack(int type) { return type >= 0 && type < 4 ? &kPacks[type] : nullptr; }

// Passes a null parent through as null, so nested lookups can be chained and a missing group
// simply yields nothing.
eng::ui::Widget* child(eng::Node* parent, const char* file, const char* name) {
    return parent ? screenWidget(parent, file, name) : nullptr;
}

// "GrpItem" followed by n, inside the pack layout (or inside "GrpItems" when given).
eng::ui::Widget* itemGroup(eng::Node* parent, const char* file, int n) {
    const std::string name = "GrpItem" + std::to_string(n);
    return child(parent, file, name.c_str());
}

// The glow frames: "glow/0_0000n.png" below 10, "glow/0_000n.png" from 10.
std::vector<std::string> glowFrames(const std::string& folder) {
    std::vector<std::string> names;
    // The number is padded to five digits by hand: 9 gives "/0_00009.png" and 10 gives
    // "/0_00010.png". The scheme holds up to 99.
    for (int n = 0; n < 15; ++n) names.push_back(folder + (n <= 9 ? "/0_0000" : "/0_000") + std::to_string(n) + ".png");
    return names;
}

void addLooping(eng::Node* parent, const std::vector<std::string>& frames, float delay, const eng::Vec2& pos) {
    if (!parent) return;
    // Missing frames give a bare sprite here, not null, so it can be placed without a test.
    eng::Sprite* s = frames::loopingSprite(frames, delay);
    s->setPosition(pos);
    parent->addChild(s);
}

}  // namespace

// An unknown type is refused before a panel is built, so no battle pause is taken for it.
GiftPanel* GiftPanel::create(int type) {
    if (!pack(type)) {
        ENG_ERROR("gift pack type %d does not exist", type);
        return nullptr;
    }
    return eng::createWith<GiftPanel>(type);
}

const char* GiftPanel::layoutFile(int type) { return pack(type) ? pack(type)->layout : nullptr; }

int GiftPanel::shopRow(int type) { return pack(type) ? pack(type)->shopRow : 0; }

// Without an account nothing counts as owned.
bool GiftPanel::isOwned(int type) {
    const GlobalInfo* account = GameContext::globalInfo.get();
    if (!account) return false;
    switch (type) {
        case GIFT_VIP: return account->isVip;
        case GIFT_MARS: return account->isMars;
        case GIFT_PET: return account->isPet;
        case GIFT_STRENGTHEN: return account->isStrengthen;
        default: return false;
    }
}

// Drops the fraction and shows negative time as zero: 3725.9 becomes 01:02:05. Hours do not wrap
// at a day, so 90000 gives 25:00:00.
std::string GiftPanel::countdownText(float remaining) {
    const long r = remaining > 0 ? static_cast<long>(remaining) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", r / 3600, r % 3600 / 60, r % 60);
    return text;
}

// Covers a panel destroyed without its closing animation; after a normal close there is nothing
// left to release.
GiftPanel::~GiftPanel() { releaseBattlePause(); }

bool GiftPanel::init(int type) {
    if (!pack(type) || !eng::LayerColor::init(eng::Color4B(0, 0, 0, 150))) return false;
    // Set before the animation setup below, which reads the type from this member and not from the
    // argument.
    giftType = type;
    setName(BattleScene::GIFT_PANEL_NAME);
    const char* file = layoutFile(type);

    // The holder is what gets scaled. It stands at the middle of the view with the layout shifted
    // back by (-400, -240), so the offer opens and closes around the layout's point (400, 240).
    holder = eng::Node::create();
    holder->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // On a wide view this moves the holder to half the design width: 960 gives x = 80 and a holder
    // at 480. Otherwise it stays at 400.
    const float x = VisibleRect::s_isWide
                        ? eng::Director::instance().getDesignResolutionSize().width * 0.5f - 400.f
                        : 0.f;
    holder->setPosition(eng::Vec2(400.f + x, 240.f));
    addChild(holder);
    layout = vorc::getLayoutCfg(file);
    if (layout) {
        layout->setPosition(eng::Vec2(-400.f, -240.f));
        holder->addChild(layout);
    }

    if (auto* buy = child(layout, file, "BtnBuy")) {
        buy->addTouchEventListener([this](eng::Ref* s, int phase) { buyHandler(s, phase); });
        // The price shown is the one the purchase charges.
        const ShopData* row = ResourceManager::instance().getShopData(shopRow(type));
        if (auto* button = dynamic_cast<eng::ui::Button*>(buy); button && row)
            button->setTitleText(std::to_string(row->diamondCost) + " " +
                                 ResourceManager::instance().getLangData(LANG_DIAMONDS));
    }
    if (auto* close = child(layout, file, "BtnClose"))
        close->addTouchEventListener([this](eng::Ref* s, int phase) { closeHandler(s, phase); });

    openAnimation();
    initTime();
    // The pet pack shows its own two figures in place of the glow; the VIP pack has the glow and,
    // on top, the hero and skin figures.
    if (type == GIFT_PET) {
        initPetAnimation();
    } else {
        initGlow();
        if (type == GIFT_VIP) initSkinAnimation();
    }
    holdBattlePause();
    // The purchase finishes outside this panel, so the event is what closes the offer after a
    // successful payment.
    buyListener_ = ListenerHandle::listen(event::BUY_GIFT_SUCCESS, [this] { closeAnimation(); });
    return true;
}

void GiftPanel::onEnter() {
    // Whoever added the offer, it runs on the engine's scheduler: the battle it pauses must
    // not stop its own animations.
    setScheduler(eng::Director::instance().getScheduler());
    eng::LayerColor::onEnter();
    // A panel that enters the stage again keeps the touch listener it already has.
    if (touchListener_.get()) return;
    touchListener_ = swallowTouches(this);
}

void GiftPanel::openAnimation() {
    holder->setScale(0.f);
    holder->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(OPEN_TIME, 1.f)));
}

// Can be reached from the close button and from the purchase event; closing_ lets only the first
// one through and also turns away further taps on the buttons.
void GiftPanel::closeAnimation() {
    if (closing_) return;
    closing_ = true;
    buyListener_.reset();
    // The opening may still be running, and its scale up would work against the scale down.
    holder->stopAllActions();
    holder->runAction(eng::Sequence::create(eng::EaseBackIn::create(eng::ScaleTo::create(CLOSE_TIME, 0.f)),
                                            eng::CallFunc::create([this] {
                                                // Removal may drop the last other reference, while
                                                // releaseBattlePause still needs the members
                                                // afterwards.
                                                eng::RefPtr<GiftPanel> keep(this);
                                                removeFromParent();
                                                releaseBattlePause();
                                            })));
}

// Only the Mars pack has a countdown and bobbing icons; the other types return here and never
// schedule the frame update.
void GiftPanel::initTime() {
    if (giftType != GIFT_MARS) return;
    const char* file = layoutFile(giftType);
    if (auto* group = child(layout, file, "GrpTime")) {
        timeLabel = eng::Label::createWithCharMap("Number/comNum.png", 51, 65, '0');
        if (timeLabel) {
            timeLabel->setPosition(eng::Vec2(70.f, 48.f));
            timeLabel->setAnchorPoint(eng::Vec2(0.f, 0.5f));
            // Stands until the first update that finds the hub's timer.
            timeLabel->setString("24:00:00");
            timeLabel->setScale(0.6f);
            group->addChild(timeLabel);
        }
    }
    scheduleUpdate();
    // Up 10 and down 10 in two seconds, so the icon returns to its start each round and does not
    // drift.
    auto* bob = eng::RepeatForever::create(eng::Sequence::create(eng::MoveBy::create(1.f, eng::Vec2(0.f, 10.f)),
                                                                 eng::MoveBy::create(1.f, eng::Vec2(0.f, -10.f))));
    for (int n : {1, 3}) {
        eng::ui::Widget* icon = child(itemGroup(layout, file, n), file, "ImgIcon");
        if (!icon) continue;
        // An action instance serves a single node, so the first icon runs the original and the
        // third a clone.
        icon->runAction(n == 1 ? static_cast<eng::Action*>(bob) : bob->clone());
    }
}

// Without a current hub or its timer the label keeps the text it last had.
void GiftPanel::update(float) {
    if (!timeLabel) return;
    const MainUILayer* hub = MainUILayer::current();  // the menu scene's hub
    const ZelTimer* timer = hub ? hub->getTimer() : nullptr;
    if (timer) timeLabel->setString(countdownText(timer->remainingTime));
}

// Puts a glow and a particle loop into each of the three item groups. With 15 frames at 1/15 s a
// round lasts one second. Groups the layout lacks are skipped by addLooping's null test.
void GiftPanel::initGlow() {
    const char* file = layoutFile(giftType);
    frames::loadSheet("glow");
    frames::loadSheet("lize");
    const auto glow = glowFrames("glow");
    const auto lize = glowFrames("lize");
    eng::ui::Widget* items = child(layout, file, "GrpItems");
    for (int n = 1; n <= 3; ++n) {
        eng::ui::Widget* group = itemGroup(items, file, n);
        addLooping(child(group, file, "GrpGlow"), glow, 1.f / 15.f, eng::Vec2(50.f, 50.f));
        addLooping(child(group, file, "GrpPart"), lize, 1.f / 15.f, eng::Vec2(50.f, 50.f));
    }
}

void GiftPanel::initPetAnimation() {
    const char* file = layoutFile(giftType);
    frames::loadSheet("petGift1");
    frames::loadSheet("petGift2");
    // Eight frames at 0.125 s make a one-second round, the same length as the glow loops.
    addLooping(child(itemGroup(layout, file, 1), file, "GrpPart"), frames::numbered("petGift1/", 8), 0.125f,
               eng::Vec2(30.f, 50.f));
    addLooping(child(itemGroup(layout, file, 2), file, "GrpPart"), frames::numbered("petGift2/", 8), 0.125f,
               eng::Vec2(60.f, 35.f));
}

void GiftPanel::initSkinAnimation() {
    const char* file = layoutFile(giftType);
    frames::loadSheet("skin");
    frames::loadSheet("hero");
    // Ten frames at 0.1 s, so the hero and the skin figure keep the same one-second beat.
    addLooping(child(layout, file, "GrpHero"), frames::numbered("hero/", 10), 0.1f, eng::Vec2(50.f, 50.f));
    addLooping(child(layout, file, "GrpSkin"), frames::numbered("skin/", 10), 0.1f, eng::Vec2(50.f, 65.f));
}

// Only the pet and strengthen packs are checked; for the others room stays true. A missing bag
// counts as full for those two.
bool GiftPanel::hasBagRoom() const {
    const SlotList* bag = BagMgr::instance().bag.get();
    bool room = true;
    if (giftType == GIFT_PET) room = bag && bag->canAddItem(PET_FOOD, 800);
    // Both items are asked for in one call, because each fitting alone would not show that they
    // fit together.
    if (giftType == GIFT_STRENGTHEN) room = bag && bag->canAddItems({{PET_FOOD, 2000}, {HP_POTION, 15}});
    if (!room) {
        ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(LANG_BAG_FULL),
                                            eng::Director::instance().getRunningScene(), false);
    }
    return room;
}

// Ownership and bag room are tested before payConfirm, so neither an owned pack nor one that does
// not fit reaches the payment.
void GiftPanel::buyHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || closing_) return;
    eng::RefPtr<GiftPanel> keep(this);  // the purchase closes the offer
    Audio::playEffect(sound::BTN_CLICK);
    if (isOwned(giftType)) {
        ENG_LOG("gift pack %s already owned: not bought again", pack(giftType)->ownedFlag);
        return;
    }
    if (!hasBagRoom()) return;
    GameContext::payConfirm(shopRow(giftType), false);
}

void GiftPanel::closeHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || closing_) return;
    eng::RefPtr<GiftPanel> keep(this);
    Audio::playEffect(sound::BTN_CLOSE);
    closeAnimation();
}

// Remembers which battle was paused, so the release goes to that one. A second call, or an offer
// opened without a battle, does nothing.
void GiftPanel::holdBattlePause() {
    if (pausedBattle_ || !GameContext::battleScene) return;
    pausedBattle_ = GameContext::battleScene;
    pausedBattle_->holdPause(BattleScene::PAUSE_OFFER);
}

void GiftPanel::releaseBattlePause() {
    BattleScene* battle = pausedBattle_;
    // Cleared before the release, so the destructor's call after a normal close finds null and
    // does not release twice.
    pausedBattle_ = nullptr;
    // A battle torn down while the offer was open has no pause left to release.
    if (battle && battle == GameContext::battleScene) battle->releasePause(BattleScene::PAUSE_OFFER);
}

}  // namespace zel
