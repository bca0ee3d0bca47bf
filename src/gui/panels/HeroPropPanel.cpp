/*
 * Runs the hero screen: the worn pieces and the animated preview, the stat texts, and the bag grid
 * with its tooltips, quick sell and paid enlargement. init finds the widgets, fills them and
 * subscribes to events last; afterwards events and closing tooltips trigger redraws from BagMgr
 * and GameContext::charInfo, so the panel keeps no copy of the items. isEquipTab remembers which
 * bag list is shown, and isQuickSellOpen guards the sell sheet's buttons and the back action.
 * Delayed closing steps run as actions on the panel, which holds references to itself where a
 * callback might release it.
 */
#include "gui/panels/HeroPropPanel.h"

#include <string>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "app/Utils.h"
#include "app/VisibleRect.h"
#include "engine/core/Log.h"
#include "engine/media/Animation.h"
#include "engine/media/Label.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Event.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "gui/MainUILayer.h"
#include "gui/PayCheckPanel.h"
#include "gui/WidgetTable.h"
#include "gui/panels/HeroSpriter.h"
#include "gui/panels/ItemTipsUI.h"
#include "gui/panels/TipsUILayer.h"
#include "gui/TouchShield.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "progress/GuideManager.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"

namespace zel {

namespace {

// addSlot titles its dialog with LANG_BAG_FULL for a passive request and with LANG_BAG_OFFER when
// the player asked; LANG_BAG_DES is the line under both.
constexpr int LANG_SOLD = 210, LANG_BAG_FULL = 274, LANG_BAG_DES = 279, LANG_BAG_OFFER = 280;
constexpr const char* PAY_LAYOUT = "PayCheck.ExportJson";
const eng::Color4B BLACK(0, 0, 0, 255);

std::string lang(int id) { return ResourceManager::instance().getLangData(id); }
bool isEnd(int phase) { return GameContext::isTouchEventEnd(phase); }

// Accepts null and widgets that are not texts and does nothing for them, so lookups can be passed
// straight in.
void outline(eng::ui::Widget* w) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(w)) t->enableOutline(BLACK, 1);
}
void moveX(eng::ui::Widget* w, float dx) {
    if (w) w->setPositionX(w->getPositionX() + dx);
}

}  // namespace

// Returns null without a lookup when the layout failed to load.
eng::ui::Widget* HeroPropPanel::widget(const char* name) const { return layout ? screenWidget(layout, LAYOUT, name) : nullptr; }
eng::ui::Widget* HeroPropPanel::widgetIn(eng::Node* root, const char* name) const {
    return root ? screenWidget(root, LAYOUT, name) : nullptr;
}

// The listeners go first, so that no event, including the one posted at the end, can call into a
// panel that is being taken apart.
HeroPropPanel::~HeroPropPanel() {
    listeners.clear();
    sellMaskListener.reset();
    bagListView.reset();
    removePayDialog();
    // Once the application is ending nothing is posted and the hub is not called.
    if (appEnding()) return;
    // The hub may already be gone, in which case there is no power display to refresh.
    if (MainUILayer* hub = MainUILayer::current()) hub->updatePower();
    event::post(event::CAST_DAILY_PANEL);
}

bool HeroPropPanel::init() {
    layout = vorc::getLayoutCfg(LAYOUT);
    if (layout) {
        addChild(layout);
        // Moves the layout 400 left of the middle of the visible area: a width of 1136 gives 568 -
        // 400 = 168.
        layout->setPositionX(VisibleRect::getVisibleRect().size.width * 0.5f - 400);
    }
    if (!BasePanel::init()) return false;
    // A missing layout still counts as success. The panel then stays without widgets and
    // listeners, and methods that use widgets test their pointers first.
    if (!layout) return true;
    grpSprite = widget("GrpSprite");
    eng::ui::Widget* left = widget("GrpLeft");
    Audio::playEffect(sound::OPEN_PANEL_WITH_SLIDE);
    grpRight = widget("GrpRight");
    if (grpRight) {
        // The designed position is saved before the group is moved out to x 1300, because it is
        // where the slide has to end.
        const eng::Vec2 p = grpRight->getPosition();
        grpRight->setPosition(1300, p.y);
        grpRight->runAction(eng::Sequence::create(eng::MoveTo::create(SLIDE_IN, p),
                                                  eng::CallFunc::create([this] {
                                                      // The guide moves on after the slide, when the
                                                      // widgets stand where a pointer to them would be
                                                      // right.
                                                      slidIn = true;
                                                      GuideManager::instance().guideNext();
                                                  })));
    } else {
        // Without the group there is no slide to wait for.
        slidIn = true;
    }
    // Fades the glow between opacity 88 and 198 without end, 2 s each way, 4 s for a full round.
    if (eng::ui::Widget* glow = widgetIn(left, "ImgGuang"))
        glow->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(2.0f, 88), eng::FadeTo::create(2.0f, 198))));
    if (left) {
        if (eng::ParticleSystem* particles = eng::ParticleSystem::create("HeroPanelParticle.plist")) {
            particles->setPosition(176, 187);
            left->addChild(particles, 3);
        }
    }
    // The two init calls find the slot widgets and texts and create the bag grid, so they must
    // precede updateData, which fills them. listen comes last, so events meet a finished panel.
    initEquipSlotGrp();
    initPropInfoGrp();
    addHeroAnimation();
    updateData();
    showEquip();
    setConsour();
    initVipButton();
    listen();
    return true;
}

// Ties each event to the smallest redraw that covers it. The lambdas hold a plain this, which is
// why the destructor clears the listeners before anything else.
void HeroPropPanel::listen() {
    listeners.listen(event::HERO_CHANGED, [this] { addHeroAnimation(); });
    listeners.listen(event::UPDATE_HERO_PROP, [this] { updatePropInfoGrp(); });
    // The flag selects the dialog's title and shape in addSlot: true when the player asked for
    // more room, false otherwise.
    listeners.listen(event::ADD_SLOT_INITIATIVE, [this] { addSlot(true); });
    listeners.listen(event::ADD_SLOT_PASSIVE, [this] { addSlot(false); });
    listeners.listen(event::REFINE_USE_EQUIP, [this] {
        updateEquipSlotGrp();
        showEquip();
    });
    listeners.listen(event::EQUIP_UP_CLOSE, [this] { updateMoney(); });
    listeners.listen(event::SWAP_WEAPON, [this] { updateSwardView(); });
    listeners.listen(event::GET_HP_SUPPLY, [this] { showEquip(); });
    // Hides the gift button and builds the preview anew from the hero's current avatar name, then
    // refreshes the stats.
    listeners.listen(event::UPDATE_VIP_BTN, [this] {
        if (eng::ui::Widget* gift = widget("GrpGift")) gift->setVisible(false);
        if (heroSprite) heroSprite->removeFromParent();
        // Cleared at once, so that a missing skeleton leaves null here and not a pointer to the
        // removed sprite.
        heroSprite = nullptr;
        const CharInfo* hero = GameContext::charInfo;
        auto data = hero ? ResourceManager::instance().getSkeletonData(hero->getAvatarName(), -1) : nullptr;
        if (data && grpSprite) {
            if ((heroSprite = HeroSpriter::createWithData(data, 1.2f))) {
                heroSprite->playAnimation(HeroSpriter::ANIM_IDLE, 0);
                grpSprite->addChild(heroSprite);
            }
        }
        updatePropInfoGrp();
    });
    listeners.listen(event::SHOP_BAG, [this] { addSlotSuccess(); });
}

void HeroPropPanel::setConsour() {
    for (const char* n : {"TxtPowerTitle", "TxtPower", "TxtHp", "TxtAtk", "TxtDef", "TxtSp", "TxtEqu", "TxtQ1"})
        outline(widget(n));
}

// VIP accounts have the button hidden and load no frames. With no account object the button is
// shown.
void HeroPropPanel::initVipButton() {
    eng::ui::Widget* gift = widget("GrpGift");
    if (!gift) return;
    const GlobalInfo* account = GameContext::globalInfo.get();
    if (account && account->isVip) {
        gift->setVisible(false);
        return;
    }
    std::vector<eng::SpriteFrame*> frames;
    auto& cache = eng::SpriteFrameCache::instance();
    // Twelve frames at 1/12 s make a loop of one second. A missing frame is left out, so eleven
    // frames loop in 11/12 s.
    for (int i = 0; i < 12; ++i) {
        const std::string name = "vip/" + std::to_string(i) + ".png";
        if (eng::SpriteFrame* f = cache.findSpriteFrame(name)) frames.push_back(f);
        else ENG_ERROR("sprite frame \"%s\" missing: the VIP button plays without it", name.c_str());
    }
    gift->setScale(0.8f);
    // The sprite starts from frames[0], so at least one frame must have been found.
    if (!frames.empty()) {
        eng::Sprite* anim = eng::Sprite::createWithSpriteFrame(frames[0]);
        anim->setPosition(50, 57);
        gift->addChild(anim, -1);  // behind the button's title
        anim->runAction(eng::RepeatForever::create(
            eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, 1.f / 12))));
    }
    if (eng::ui::Widget* vip = widgetIn(gift, "BtnVip"))
        vip->addTouchEventListener([this](eng::Ref* s, int p) { vipHandler(s, p); });
}

void HeroPropPanel::vipHandler(eng::Ref*, int phase) {
    if (!isEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    GameContext::castGiftPanel(0);
}

void HeroPropPanel::initEquipSlotGrp() {
    eng::ui::Widget* grp = widget("GrpEquipSlot");
    if (!grp) return;
    for (int i = 0; i < 6; ++i) {
        // Entry i belongs to bag.equipSlots[i], so the tags must follow the order of the worn
        // slots.
        equipSlotWidgets[i] = screenWidgetByTag(grp, LAYOUT, FIRST_EQUIP_TAG + i);
    }
}

// Finds the stat texts, binds the quick sell sheet and creates the bag grid. Widgets that are
// missing leave null pointers, which the update methods skip.
void HeroPropPanel::initPropInfoGrp() {
    eng::ui::Widget* info = widget("GrpPropInfo");
    txtHp = dynamic_cast<eng::ui::Text*>(widgetIn(info, "TxtHp"));
    txtSp = dynamic_cast<eng::ui::Text*>(widgetIn(info, "TxtSp"));
    txtAtk = dynamic_cast<eng::ui::Text*>(widgetIn(info, "TxtAtk"));
    txtDef = dynamic_cast<eng::ui::Text*>(widgetIn(info, "TxtDef"));
    txtPower = dynamic_cast<eng::ui::Text*>(widget("TxtPower"));
    outline(widget("TxtPowerTitle"));
    if (eng::ui::Widget* sell = widget("Btn_Sell"))
        sell->addTouchEventListener([this](eng::Ref* s, int p) { onTouchSellBtn(s, p); });
    grpQuickSell = widget("GrpQuickSell");
    if (grpQuickSell) {
        // Saved while the sheet is at rest. Opening and closing both compute their path from this
        // point, so it must not be read again during a slide.
        quickSellPos = grpQuickSell->getPosition();
        // Box i carries the name Cb(i + 1), so cbSell[0] is Cb1. The same order is passed to
        // oneKeySellBagItem.
        for (int i = 0; i < 4; ++i)
            cbSell[i] = dynamic_cast<eng::ui::CheckBox*>(widgetIn(grpQuickSell, ("Cb" + std::to_string(i + 1)).c_str()));
        if (auto* b = widgetIn(grpQuickSell, "BtnSure"))
            b->addTouchEventListener([this](eng::Ref* s, int p) { onTouchSureBtn(s, p); });
        if (auto* b = widgetIn(grpQuickSell, "BtnCancel"))
            b->addTouchEventListener([this](eng::Ref* s, int p) { onTouchCancelBtn(s, p); });
    }
    auto* view = dynamic_cast<eng::ui::ScrollView*>(widget("RGrpEquip"));
    eng::RefVector<Slot> none;
    // The grid starts with an empty list, and updateTabEquip fills it later in init.
    bagListView = SlotListView::create(none, view, [this](SlotUI* c) { openEquipTipsUI1(c); }, 6, 4, 70);
}

void HeroPropPanel::updateData() {
    updateEquipSlotGrp();
    updatePropInfoGrp();
    updateTabEquip(false);
}

// Called on opening and on UPDATE_HERO_PROP. Without a hero the old values stay.
void HeroPropPanel::updatePropInfoGrp() {
    const CharInfo* hero = GameContext::charInfo;
    if (!hero) return;
    if (eng::ui::Widget* power = widget("GrpPower")) {
        // The old digits are removed first; otherwise each update would draw a new number over the
        // last.
        power->removeAllChildren();
        if (eng::Label* digits = eng::Label::createWithCharMap("Number/arenaNum.png", 16, 19, '0')) {
            digits->setString(std::to_string(hero->power()));
            digits->setAnchorPoint(eng::Vec2(0, 0.5f));
            power->addChild(digits);
        }
    }
    const std::pair<eng::ui::Text*, std::string> rows[] = {{txtAtk, std::to_string(hero->atk())},
                                                           {txtDef, std::to_string(hero->def())},
                                                           {txtHp, std::to_string(hero->maxHp())},
                                                           {txtSp, std::to_string(hero->crtRate()) + "%"}};
    for (const auto& [t, text] : rows) {
        if (!t) continue;
        t->setString(text);
        t->enableOutline(BLACK, 1);
    }
}

void HeroPropPanel::updateEquipSlotGrp() {
    auto& bag = BagMgr::instance();
    for (int i = 0; i < 6; ++i) {
        eng::ui::Widget* w = equipSlotWidgets[i];
        if (!w) continue;
        w->setScale(1, 1);
        // The cell keeps its back (an empty cell shows it); the piece it showed goes.
        while (eng::Node* shown = w->getChildByTag(1)) shown->removeFromParent();
        // A slot list shorter than six yields null, and the widget then gets a cell without an
        // item.
        Slot* worn = i < static_cast<int>(bag.equipSlots.size()) ? bag.equipSlots[i] : nullptr;
        if (SlotUI* cell = SlotUI::create(worn, [this](SlotUI* c) { openEquipTipsUI(c); })) {
            cell->setScale(0.85f);
            cell->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            cell->setPosition(31, 31);
            // The last argument is the tag. The loop above removes the old cell by tag 1, and
            // equipCell and onTouchEquipSlot find it by the same tag.
            w->addChild(cell, 1, 1);
        }
    }
}

// Positions run from 0 to 5; -1, 6 or a widget that was not found gives null.
SlotUI* HeroPropPanel::equipCell(int position) const {
    if (position < 0 || position >= 6 || !equipSlotWidgets[position]) return nullptr;
    return dynamic_cast<SlotUI*>(equipSlotWidgets[position]->getChildByTag(1));
}

// The flag is set even without a grid, since closeEquipTipsUI reads it to choose which list to
// redraw.
void HeroPropPanel::updateTabEquip(bool jumpToTop) {
    isEquipTab = true;
    if (!bagListView) return;
    eng::RefVector<Slot> all;
    BagMgr::instance().getBag(all);
    bagListView->updateList(all, false);
    if (jumpToTop) bagListView->jumpToTop();
}

// Clearing isEquipTab makes a closing tooltip refresh this list and not switch back to the
// equipment.
void HeroPropPanel::updateTabMaterial() {
    isEquipTab = false;
    if (!bagListView) return;
    eng::RefVector<Slot> items;
    BagMgr::instance().getBagItem(items);
    bagListView->updateList(items, false);
}

// Tag 100 is the equipment tab and 101 the material tab. Other tags are ignored.
void HeroPropPanel::onTouchTabSwitch(eng::Ref* sender, int phase) {
    if (!isEnd(phase)) return;
    const auto* w = dynamic_cast<eng::Node*>(sender);
    if (!w) return;
    if (w->getTag() == 100) showEquip();
    else if (w->getTag() == 101) updateTabMaterial();
}

void HeroPropPanel::onTouchEquipSlot(eng::Ref* sender, int phase) {
    if (!isEnd(phase)) return;
    auto* w = dynamic_cast<eng::Node*>(sender);
    if (!w) return;
    selectedEquipTag = w->getTag();
    if (auto* cell = dynamic_cast<SlotUI*>(w->getChildByTag(1))) openEquipTipsUI(cell);
}

// Builds the preview before clearing the old one, so a missing skeleton or a failed creation
// leaves the current preview standing.
void HeroPropPanel::addHeroAnimation() {
    const CharInfo* hero = GameContext::charInfo;
    auto data = hero ? ResourceManager::instance().getSkeletonData(hero->getAvatarName(), -1) : nullptr;
    if (!data) {
        if (hero) ENG_ERROR("skeleton \"%s\" missing: the hero panel shows no preview", hero->getAvatarName().c_str());
        return;
    }
    HeroSpriter* preview = HeroSpriter::createWithData(data, 1.2f);
    if (!preview) return;
    HeroSpriter::updateSwordView();
    preview->playAnimation(HeroSpriter::ANIM_IDLE, 0);
    if (grpSprite) {
        grpSprite->removeAllChildren();
        grpSprite->addChild(preview);
        heroSprite = preview;
    }
}

void HeroPropPanel::updateSwardView() { HeroSpriter::updateSwordView(); }

void HeroPropPanel::playHeroAnimation() {
    if (!heroSprite) return;
    heroSprite->playAnimation(HeroSpriter::ANIM_PROVOKE, 1);
}

// Returns the first cell with this item id in the container's child order. If two cells hold the
// same item, the later one is not reached.
SlotUI* HeroPropPanel::bagCellOf(int itemId) const {
    if (!bagListView || !bagListView->getScrollView()) return nullptr;
    for (eng::Node* child : bagListView->getScrollView()->getInnerContainer()->getChildren()) {
        auto* cell = dynamic_cast<SlotUI*>(child);
        if (cell && cell->getSlot() && cell->getSlot()->itemId() == itemId) return cell;
    }
    return nullptr;
}

// (0, 0) is the answer for an item that has no cell, so callers cannot tell it from a cell at that
// point.
eng::Vec2 HeroPropPanel::getGuideRectByItemId(int itemId) const {
    const SlotUI* cell = bagCellOf(itemId);
    return cell ? cell->convertToWorldSpace(bagListView->getScrollView()->getPosition()) : eng::Vec2(0, 0);
}

// ---- tooltips ----

void HeroPropPanel::openEquipTipsUI(SlotUI* cell) {
    Slot* s = cell ? cell->getSlot() : nullptr;
    if (!s) return;
    // The callback owns a reference, so the panel stays alive while the tooltip holds the
    // callback, even if it has left the scene by then.
    eng::RefPtr<HeroPropPanel> keep(this);
    ItemTipsUI::open(s, true, [keep](Slot* changed) { keep->closeEquipTipsUI(changed); });
}

void HeroPropPanel::openEquipTipsUI1(SlotUI* cell) {
    // Bag cells offer the action buttons like the worn cells do.
    openEquipTipsUI(cell);
}

// A null slot means nothing changed, and the lists stay as they are. A change on the equipment tab
// also redraws the worn cells and stats, since a piece may have moved between bag and hero.
void HeroPropPanel::closeEquipTipsUI(Slot* changed) {
    if (!changed) return;
    if (isEquipTab) updateData();
    else updateTabMaterial();
}

// ---- quick sell ----

void HeroPropPanel::onTouchSellBtn(eng::Ref*, int phase) {
    if (!isEnd(phase) || !grpQuickSell) return;
    Audio::playEffect(sound::BTN_CLICK);
    isQuickSellOpen = true;
    // The mask is made once per opening. While an earlier one still exists, this block is skipped.
    if (!sellMask) {
        sellMask = eng::LayerColor::create(eng::Color4B(0, 0, 0, 210));
        sellMask->setScale(1.5f);
        if (eng::ui::Widget* center = widget("GrpCenter")) center->addChild(sellMask, 3);
        else addChild(sellMask, 3);
        // Keeps taps on the dark area from reaching the widgets underneath.
        sellMaskListener = swallowTouches(sellMask);
    }
    Audio::playEffect(sound::OPEN_PANEL_WITH_SLIDE);
    // Stops a slide that may still be running before the sheet is set to its start. At rest y 240
    // it starts at 720 and comes down to 240.
    grpQuickSell->stopAllActions();
    grpQuickSell->setVisible(true);
    grpQuickSell->setPosition(quickSellPos.x, quickSellPos.y + 480);
    grpQuickSell->runAction(eng::MoveTo::create(SELL_SLIDE, quickSellPos));
    grpQuickSell->setEnabled(true);
}

// Unticks the boxes so that the next opening does not start with an old choice. Boxes missing from
// the layout are skipped.
void HeroPropPanel::clearBoxes() {
    for (eng::ui::CheckBox* cb : cbSell)
        if (cb) cb->setSelected(false);
}

// Touches are freed and the open flag falls at once, while the sheet and the mask stay visible
// until hideAfter has passed.
void HeroPropPanel::closeQuickSell(float hideAfter, bool thenDown) {
    sellMaskListener.reset();
    isQuickSellOpen = false;
    if (!grpQuickSell) return;
    grpQuickSell->setEnabled(false);
    grpQuickSell->stopAllActions();
    eng::RefPtr<HeroPropPanel> keep(this);
    grpQuickSell->runAction(eng::MoveTo::create(SELL_SLIDE, eng::Vec2(quickSellPos.x, quickSellPos.y + 480)));
    // With hideAfter 0.31 and thenDown true, the sheet is hidden and the mask removed at 0.31 s,
    // and the hidden sheet returns to its resting place at 0.41 s. With thenDown false the extra
    // 0.1 s falls away.
    runAction(eng::Sequence::create(eng::DelayTime::create(hideAfter), eng::CallFunc::create([this] {
        if (grpQuickSell) grpQuickSell->setVisible(false);
        if (sellMask) sellMask->removeFromParent();
        sellMask = nullptr;
    }), eng::DelayTime::create(thenDown ? 0.1f : 0.f), eng::CallFunc::create([this] {
        // If the sheet has been opened again meanwhile, its position belongs to the new slide and
        // is left alone.
        if (grpQuickSell && !isQuickSellOpen) {
            grpQuickSell->stopAllActions();
            grpQuickSell->setPosition(quickSellPos);
        }
    })));
}

void HeroPropPanel::onTouchSureBtn(eng::Ref*, int phase) {
    // closeQuickSell clears the flag at once, so a second tap during the slide out sells nothing.
    if (!isEnd(phase) || !isQuickSellOpen) return;
    Audio::playEffect(sound::BTN_CLICK);
    auto& bag = BagMgr::instance();
    const bool ticked[4] = {cbSell[0] && cbSell[0]->isSelected(), cbSell[1] && cbSell[1]->isSelected(),
                            cbSell[2] && cbSell[2]->isSelected(), cbSell[3] && cbSell[3]->isSelected()};
    // The four flags go in the order of the boxes. After a sale the marker |0| in the text is
    // replaced by bag.total, so a total of 250 shows as 250 in the prompt.
    if (bag.oneKeySellBagItem(ticked[0], ticked[1], ticked[2], ticked[3])) {
        std::string text = lang(LANG_SOLD);
        strreplace(text, "|0|", std::to_string(bag.total));
        ActionCaster::instance().castPrompt(text, eng::Director::instance().getRunningScene(), false);
        clearBoxes();
        event::post(event::UPDATE_MONEY);
    }
    showEquip();
    closeQuickSell(0.31f, true);
    Audio::playEffect(sound::SELL);
}

void HeroPropPanel::onTouchCancelBtn(eng::Ref*, int phase) {
    if (!isEnd(phase) || !isQuickSellOpen) return;
    Audio::playEffect(sound::BTN_CLICK);
    clearBoxes();
    closeQuickSell(0.31f, true);
}

// ---- bag enlargement ----

void HeroPropPanel::onExit() {
    removePayDialog();  // the dialog goes with the panel that opened it
    BasePanel::onExit();
}

// Can be called with no dialog open. The dialog leaves the scene before the reference to it is
// dropped.
void HeroPropPanel::removePayDialog() {
    if (payDialog) payDialog->removeFromParent();
    payDialog.reset();
}

// Fills the shared pay layout for the bag row of the shop and puts it on the tips layer. The
// dialog is kept in payDialog, since it hangs outside this panel and has to be taken down with it.
void HeroPropPanel::addSlot(bool initiative) {
    Audio::playEffect(sound::BTN_CLICK);
    TipsUILayer* tips = TipsUILayer::current();
    eng::ui::Widget* dialog = vorc::getLayoutCfg(PAY_LAYOUT);
    if (!tips || !dialog) return;
    // Drops an earlier dialog first, so that payDialog refers to the one on screen.
    removePayDialog();
    payDialog = dialog;
    auto find = [dialog](const char* n) { return screenWidget(dialog, PAY_LAYOUT, n); };
    if (auto* b = find("BtnCheck")) b->addTouchEventListener([this](eng::Ref* s, int p) { payCheck(s, p); });
    if (auto* b = find("BtnCancel")) b->addTouchEventListener([this](eng::Ref* s, int p) { payCancel(s, p); });
    const ShopData* row = ResourceManager::instance().getShopData(SHOP_BAG);
    if (!row) ENG_ERROR("data/shop.json: row %d missing", SHOP_BAG);
    // The price comes from the shop row, 0 if the row is missing. It is stored because payCheck
    // hands the same figure to shopRowPayable.
    bagPrice = row ? row->diamondCost : 0;
    if (!initiative) {
        PayCheckPanel::fill(dialog, lang(LANG_BAG_FULL), bagPrice, lang(LANG_BAG_DES), {15, 15, 15, 15});
    } else {
        for (const char* n : {"Back", "Back_0"})
            if (auto* w = find(n)) w->setScaleX(1);
        PayCheckPanel::fill(dialog, lang(LANG_BAG_OFFER), bagPrice, lang(LANG_BAG_DES), {20, -29, -24, -24});
        moveX(find("BtnCheck"), 10);
        moveX(find("BtnCancel"), -10);
    }
    eng::RefPtr<HeroPropPanel> keep(this);  // emptying the layer may end the tooltip that asked
    // The layer is emptied before the dialog goes in; the other way round the dialog would be
    // removed too.
    tips->removeAllChildren();
    tips->addChild(dialog);
}

void HeroPropPanel::payCheck(eng::Ref*, int phase) {
    // When the row is not payable the method ends here and the dialog stays open.
    if (!isEnd(phase) || !PayCheckPanel::shopRowPayable(SHOP_BAG, bagPrice)) return;
    Audio::playEffect(sound::BTN_CLICK);
    // Holds the panel until the end, as removePayDialog still uses it after payConfirm has
    // returned.
    eng::RefPtr<HeroPropPanel> keep(this);
    GameContext::payConfirm(SHOP_BAG, false);
    removePayDialog();
}

void HeroPropPanel::payCancel(eng::Ref*, int phase) {
    if (!isEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    eng::RefPtr<HeroPropPanel> keep(this);
    removePayDialog();
}

// The goods delivery has enlarged the bag; the grid's cells unlock with the new capacity.
void HeroPropPanel::addSlotSuccess() {
    if (bagListView) {
        for (SlotUI* cell : bagListView->getCells()) cell->setLockSlotTrue(false);
    }
    // Passing false leaves out the jump to the top of the grid.
    updateTabEquip(false);
}

// ---- closing ----

void HeroPropPanel::backToMain() {
    // Going back closes an open quick sell sheet first; the panel itself closes on the next call.
    if (isQuickSellOpen) {
        clearBoxes();
        closeQuickSell(0.3f, true);
        return;
    }
    if (grpRight) grpRight->runAction(eng::MoveTo::create(SLIDE_OUT, eng::Vec2(1000, grpRight->getPositionY())));
    eng::RefPtr<HeroPropPanel> keep(this);
    runAction(eng::Sequence::create(eng::DelayTime::create(SLIDE_OUT), eng::CallFunc::create([this] {
        // removeFromParent may drop the last other reference while this callback is running, so
        // one is held until it ends.
        eng::RefPtr<HeroPropPanel> self(this);
        if (eng::Node* parent = getParent()) {
            auto* black = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255));
            black->setScale(1.5f);
            // The black layer goes to the parent, not to the panel, so that it can fade out after
            // the panel is gone.
            parent->addChild(black);
            black->runAction(eng::Sequence::create(eng::FadeOut::create(CLOSE_FADE), eng::RemoveSelf::create()));
        }
        removeFromParent();
    })));
}

}  // namespace zel
