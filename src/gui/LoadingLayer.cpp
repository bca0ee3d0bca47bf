/*
 * Builds the loading view, carries it from waiting to ready to closed, and sells one piece of
 * equipment on the way. init sets up the layout, the figures and the gift; update counts the time
 * and switches to the ready look once the minimum time has passed and the loader has reported.
 * continueTap tests the same two conditions for itself before it runs the handler and closes the
 * view. The gift travels through the game context's current slot and equipment id, which initGift
 * and buyHandler set; the delivery answers with an event that ends in buyGiftSuccess.
 */
#include "gui/LoadingLayer.h"

#include <algorithm>
#include <string>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/SoundNames.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/VisibleRect.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/EventListener.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gui/MenuScene.h"
#include "gui/panels/SlotUI.h"
#include "gui/panels/TipsUILayer.h"
#include "gui/WidgetTable.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "items/Item.h"
#include "progress/AchievementManager.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"
#include "resource/ShopData.h"

namespace zel {

namespace {

constexpr int STARTER_WEAPONS[] = {10014, 10114};
constexpr int LANG_DIAMOND = 156;
constexpr int LANG_BAG_FULL = 174;
constexpr int LANG_STAT_FIRST = 201;  // attack, defence, maximum HP, critical rate
constexpr float BLINK = 1.f;
constexpr float CONTINUE_COVER = 0.2f;

// Without global info the progress counts as 0, which leads to gift level 1 and keeps the starter
// weapons out of the offer.
int levelProgress() { return GameContext::globalInfo ? GameContext::globalInfo->levelProgress : 0; }

// A null widget or one of another type is passed over, so callers can hand in a lookup's result
// unchecked.
void setText(eng::ui::Widget* w, const std::string& s) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(w)) t->setString(s);
    else if (auto* b = dynamic_cast<eng::ui::Button*>(w)) b->setTitleText(s);
}

}  // namespace

LoadingLayer::~LoadingLayer() {
    // The purchase's delivery reads the offered slot; it must not outlive the offer.
    if (giftSlot_ && GameContext::curSlot_ == giftSlot_.get()) {
        // Only this view's own slot is cleared; a slot that another view has set since stays in
        // place.
        GameContext::curSlot_ = nullptr;
        GameContext::curEquipId_ = 0;
    }
}

bool LoadingLayer::init() {
    if (!eng::LayerColor::init(eng::Color4B(0, 0, 0, 255))) return false;
    root_ = vorc::getLayoutCfg(LAYOUT);
    if (root_) {
        const eng::Size visible = VisibleRect::getVisibleRect().size;
        const eng::Size size = root_->getContentSize();
        root_->setAnchorPoint(eng::Vec2(0, 0));
        // Centres the layout: 960 visible and 800 wide gives an offset of 80. A layout larger than
        // the screen gets a negative offset and overhangs equally on both sides.
        root_->setPosition(eng::Vec2((visible.width - size.width) * 0.5f, (visible.height - size.height) * 0.5f));
        addChild(root_, 1);

        // The light effect goes into Grp3 to Grp7; Grp1 and Grp2 hold the two figures below. A
        // missing group or effect leaves out just that one light.
        for (int n = 3; n <= 7; ++n) {
            const std::string name = "Grp" + std::to_string(n);
            eng::ui::Widget* holder = screenWidget(root_, LAYOUT, name.c_str());
            if (!holder) continue;
            if (auto* light = eng::ParticleSystem::create("light_a.plist")) holder->addChild(light);
        }
        auto& rm = ResourceManager::instance();
        if (auto data = rm.getSkeletonData(LOADING_SKELETON, 2)) {
            walker_ = eng::skel::SkeletonAnimation::createWithData(std::move(data));
            walker_->setAnimation(0, "walk", true);
            walker_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            walker_->setScale(0.4f);
            if (auto* g = screenWidget(root_, LAYOUT, "Grp1")) g->addChild(walker_);
            else walker_ = nullptr;
        }
        if ((effect_ = rm.makeSkeletonAnimation(asset::SKEL_LOADING_EFFECT))) {
            effect_->setAnimation(0, "play", true);
            effect_->setAnchorPoint(eng::Vec2(0.5f, 0));
            if (auto* g = screenWidget(root_, LAYOUT, "Grp2")) g->addChild(effect_);
            else effect_ = nullptr;
        }
        tip_ = screenWidget(root_, LAYOUT, "Txt2");
        const LoadingTipData* tip = rm.getLoadingTip(levelProgress());
        setText(tip_, tip ? tip->tips.str() : std::string(NO_TIP));
        // Stays hidden until changeRealState shows it as the sign that a tap will now continue.
        if (auto* cont = screenWidget(root_, LAYOUT, "ImgContinue")) cont->setVisible(false);
    }
    loadHandler_ = nullptr;
    scheduleUpdate();
    initGift();
    giftListener_ = ListenerHandle::listen(event::SHOP_TIPS_GIFT, [this] { buyGiftSuccess(); });
    Audio::preloadBackgroundMusic(sound::MUSIC_IN_BATTLE);
    return true;
}

// The gift's slot view opens its tooltip on the menu's tooltip layer, which lies under the
// view: while the view is up on the menu scene, that layer is lifted above it.
void LoadingLayer::liftTooltips(bool up) {
    MenuScene* menu = GameContext::menuScene_.get();
    TipsUILayer* tips = menu ? menu->getTipsUILayer() : nullptr;
    // The drawing order compares only children of one parent, so a tooltip layer placed elsewhere
    // is left alone.
    if (!tips || tips->getParent() != getParent()) return;
    // The flag keeps a second lift from saving the raised order as the one to restore. With the
    // tips at 5 and this view at 10, the tips go to 11 and later back to 5.
    if (up && !tipsLifted_) {
        tipsZ_ = tips->getLocalZOrder();
        tips->setLocalZOrder(getLocalZOrder() + 1);
        tipsLifted_ = true;
    } else if (!up && tipsLifted_) {
        tips->setLocalZOrder(tipsZ_);
        tipsLifted_ = false;
    }
}

void LoadingLayer::onEnter() {
    eng::LayerColor::onEnter();
    liftTooltips(true);
    if (touchListener_.get()) return;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Claiming the touch here is what brings its end to the handler below.
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event* event) {
        event->stopPropagation();
        continueTap();
    };
    touchListener_ = ListenerHandle::addForNode(listener, this);
}

void LoadingLayer::onExit() {
    liftTooltips(false);
    eng::LayerColor::onExit();
    touchListener_.reset();
}

void LoadingLayer::update(float dt) {
    shownTime += dt;
    // The two conditions may come true in either order: a level loaded after 0.2 s still waits for
    // 0.5 s, and one loaded after 3 s switches on the next frame. Unscheduling then makes the
    // switch happen once.
    if (shownTime >= LAST_TIME && isLoaded) {
        changeRealState();
        unscheduleUpdate();
    }
}

void LoadingLayer::changeRealState() {
    ready_ = true;
    // The loop takes the addresses of the members so that it can null them too: once a figure
    // leaves its parent, the pointer must not be used again.
    for (eng::skel::SkeletonAnimation** figure : {&walker_, &effect_}) {
        if (*figure) (*figure)->removeFromParent();
        *figure = nullptr;
    }
    eng::ui::Widget* cont = root_ ? eng::ui::findWidget(root_, "ImgContinue") : nullptr;
    if (!cont) return;
    cont->setVisible(true);
    // Fades out for one second and back in for one second, without end.
    cont->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(BLINK, 0), eng::FadeTo::create(BLINK, 255))));
}

void LoadingLayer::continueTap() {
    // The flag is set before the handler runs, so a second tap, or one arriving from within the
    // handler, cannot start the battle twice.
    if (shownTime < LAST_TIME || !isLoaded || continued_) return;
    continued_ = true;
    eng::RefPtr<LoadingLayer> keep(this);  // closing the view releases it
    if (eng::Scene* scene = eng::Director::instance().getRunningScene()) {
        eng::RefPtr<eng::LayerColor> cover(eng::LayerColor::create(eng::Color4B(0, 0, 0, 255)));
        scene->addChild(cover.get());
        // The black cover belongs to the scene and not to this view, so it stays for 0.2 s
        // although the view closes at once. The callback's own reference keeps the cover valid
        // until it is removed.
        scene->runAction(eng::Sequence::create(eng::DelayTime::create(CONTINUE_COVER),
                                               eng::CallFunc::create([cover] { cover->removeFromParent(); })));
    }
    if (loadHandler_) {
        const auto handler = loadHandler_;  // the handler may replace itself
        handler();
    }
    // Comes last, because the handler has to run while the view is still open.
    GameContext::enterLoadingView(GameContext::LOADING_CLOSE, 0, 1);
}

// ---- the gift ----

int LoadingLayer::giftLevelFor(int progress) { return std::clamp(progress / 10 + 1, 1, MAX_GIFT_LEVEL); }

// Looks through the bag first and then the worn slots; a missing bag or an empty slot entry counts
// as not owning the item.
bool LoadingLayer::ownsItem(int itemId) {
    const BagMgr& bags = BagMgr::instance();
    if (bags.bag && bags.bag->getItemNum(itemId) > 0) return true;
    for (const EquipSlot* s : bags.equipSlots)
        if (s && s->itemId() == itemId) return true;
    return false;
}

std::vector<int> LoadingLayer::giftCandidates(const LoadingGiftData& row, int progress,
                                              const std::function<bool(int)>& owned) {
    std::vector<int> eligible, fresh;
    for (int id : row.items) {
        // An unusable id costs only itself: it is logged and the rest of the row is still
        // considered.
        if (!Item::isEquipId(id) || !Item::getData(id)) {
            ENG_ERROR("data/loadingGift.json: row %d: field item: %d is no equipment of the item table", row.id, id);
            continue;
        }
        // Progress 0 and 1 both count as before the second level.
        if (progress <= 1 && std::find(std::begin(STARTER_WEAPONS), std::end(STARTER_WEAPONS), id) != std::end(STARTER_WEAPONS))
            continue;
        eligible.push_back(id);
        if (!owned(id)) fresh.push_back(id);
    }
    // For a row of A, B and C with A owned, B and C are returned. With all three owned all three
    // come back, so the view can still offer something.
    return fresh.empty() ? eligible : fresh;
}

void LoadingLayer::hideGift() {
    if (auto* center = root_ ? eng::ui::findWidget(root_, "GrpCenter") : nullptr) center->setVisible(false);
}

// Chooses the item, builds it, publishes it to the game context and fills the widgets. Each
// failure before the slot exists hides the gift group and leaves giftSlot_ empty, which buyHandler
// and buyGiftSuccess take as no offer.
void LoadingLayer::initGift() {
    eng::ui::Widget* center = root_ ? screenWidget(root_, LAYOUT, "GrpCenter") : nullptr;
    if (!center) return;
    if (auto* buy = screenWidget(center, LAYOUT, "BtnBuy"))
        buy->addTouchEventListener([this](eng::Ref* s, int phase) { buyHandler(s, phase); });

    const int progress = levelProgress();
    // Progress 0 to 9 gives level 1, 37 gives 4, and 40 or more gives 5. The level picks both the
    // gift row and the shop row, so the two tables must have matching rows.
    giftLevel = giftLevelFor(progress);
    auto& rm = ResourceManager::instance();
    const LoadingGiftData* row = rm.getLoadingGiftData(giftLevel);
    const ShopData* shop = rm.getShopData(GIFT_SHOP_BASE + giftLevel);
    if (!row || !shop) {
        ENG_ERROR("%s: row %d missing: the loading view offers no gift",
                  row ? "data/shop.json" : "data/loadingGift.json", row ? GIFT_SHOP_BASE + giftLevel : giftLevel);
        hideGift();
        return;
    }
    const std::vector<int> candidates = giftCandidates(*row, progress, &LoadingLayer::ownsItem);
    if (candidates.empty()) {
        hideGift();
        return;
    }
    // The empty list was turned away above, so the remainder never divides by zero.
    const int itemId = candidates[static_cast<size_t>(eng::rand48().next()) % candidates.size()];
    // The factory takes refinement as experience, so the row's refine level is converted first.
    const int exp = EquipItem::calcRefineExp(itemId, row->refineLevel);
    eng::RefPtr<Item> made(ItemFactory::make(itemId, exp, row->strengthLevel));
    // The slot needs this exact kind of equipment; anything else the factory makes, or nothing at
    // all, ends the offer.
    auto* equip = dynamic_cast<EquipBlessItem*>(made.get());
    if (!equip) {
        hideGift();
        return;
    }
    giftItemId = itemId;
    giftSlot_ = Slot::create(equip);
    GameContext::curSlot_ = giftSlot_.get();

    // The button shows what the purchase charges: the shop row's price.
    setText(screenWidget(center, LAYOUT, "BtnBuy"), std::to_string(shop->diamondCost) + " " + rm.getLangData(LANG_DIAMOND));
    setText(screenWidget(center, LAYOUT, "TxtTitle"),
            Item::getName(itemId) + "+" + std::to_string(row->strengthLevel));
    screenWidget(center, LAYOUT, "ImgIcon");
    if (auto* equipGroup = screenWidget(center, LAYOUT, "GrpEquip")) {
        if (auto* icon = screenWidget(equipGroup, LAYOUT, "GrpIcon")) {
            if (SlotUI* cell = SlotUI::create(giftSlot_.get(), nullptr)) {
                cell->setScale(0.8f);
                cell->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
                cell->setPosition(eng::Vec2(35, 35));
                icon->addChild(cell);
            }
        }
    }
    fillStats(center, *equip);
    GameContext::curEquipId_ = giftItemId;
}

// Writes the nonzero stats into three rows from the top, without gaps. Attack 120, defence 0, HP
// 300 and critical 5 fill the rows with +120, +300 and +5%. With all four nonzero the critical
// rate finds no row left.
void LoadingLayer::fillStats(eng::ui::Widget* center, const Item& item) {
    const auto* equip = dynamic_cast<const EquipBlessItem*>(&item);
    PropData total = Item::getPropData(item.itemId);
    if (equip) {
        // The table's base values are joined by what refining and blessing add, so the view shows
        // the totals of this very item.
        total += equip->refineProp;
        total += equip->blessProp;
    }
    // The order must match the language entries that start at LANG_STAT_FIRST, because the index
    // picks the stat's name as well.
    const int stats[] = {total.atk, total.def, total.maxHp, total.crtRate};
    // These serve as the value texts of rows 1 to 3, whatever their names: when defence is 0, the
    // HP value lands in TxtDef.
    const char* values[] = {"TxtAck", "TxtDef", "TxtCri"};
    auto& rm = ResourceManager::instance();
    int row = 1;
    for (int i = 0; i < 4 && row <= 3; ++i) {
        if (stats[i] == 0) continue;
        const std::string group = "GrpProp" + std::to_string(row);
        if (auto* g = screenWidget(center, LAYOUT, group.c_str()))
            setText(screenWidget(g, LAYOUT, "TxtName"), rm.getLangData(LANG_STAT_FIRST + i) + ":");
        setText(screenWidget(center, LAYOUT, values[row - 1]), "+" + std::to_string(stats[i]) + (i == 3 ? "%" : ""));
        ++row;
    }
    // Rows without a stat have both their value and their name hidden, so no placeholder text from
    // the layout shows.
    for (; row <= 3; ++row) {
        const std::string group = "GrpProp" + std::to_string(row);
        if (auto* v = screenWidget(center, LAYOUT, values[row - 1])) v->setVisible(false);
        if (auto* g = screenWidget(center, LAYOUT, group.c_str()))
            if (auto* n = screenWidget(g, LAYOUT, "TxtName")) n->setVisible(false);
    }
}

void LoadingLayer::buyHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase) || !giftSlot_) return;
    // Keeps the view alive to the end of the handler even if the purchase leads to its closing.
    eng::RefPtr<LoadingLayer> keep(this);
    const SlotList* bag = BagMgr::instance().bag.get();
    // Room is checked before the payment starts, so a full bag brings a prompt and no charge.
    if (!bag || !bag->canAddItem(giftItemId, 1)) {
        ActionCaster::instance().castPrompt(ResourceManager::instance().getLangData(LANG_BAG_FULL),
                                            eng::Director::instance().getRunningScene(), false);
        return;
    }
    if (isGiftBought) return;
    // The delivery hands over the offered slot: this view's, whatever view was opened since.
    // The purchase checks the diamonds and prompts when they are short; the gift counts as
    // bought only when its delivery posts "Shop_TipsGift".
    GameContext::curSlot_ = giftSlot_.get();
    GameContext::curEquipId_ = giftItemId;
    // The shop row is the base plus the gift level, so level 3 buys row 91003, the same row whose
    // price the button shows.
    GameContext::payConfirm(GIFT_SHOP_BASE + giftLevel, false);
    Audio::playEffect(sound::BTN_CLICK);
}

void LoadingLayer::buyGiftSuccess() {
    // The event carries nothing that names a view, so one without an offer ignores it, and a
    // repeated event cannot count the acquisition twice.
    if (isGiftBought || !giftSlot_) return;
    isGiftBought = true;
    if (Item::isEquipId(giftItemId)) AchievementManager::instance().onAcqEquip(Item::getColor(giftItemId));
    eng::ui::Widget* center = root_ ? eng::ui::findWidget(root_, "GrpCenter") : nullptr;
    // The purchase is already recorded at this point; a missing group only skips the change of the
    // button and the sold text.
    if (!center) return;
    if (auto* buy = screenWidget(center, LAYOUT, "BtnBuy")) buy->setVisible(false);
    if (auto* sold = screenWidget(center, LAYOUT, "TxtBuy")) sold->setVisible(true);
}

}  // namespace zel
