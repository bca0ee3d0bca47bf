/*
 * Builds an item card on the tooltip layer from a slot, lets its buttons act on that slot, and
 * slides the card away afterwards. open() decides between one card and a pair, init() keeps the
 * slot and fills the layout, and the handlers pass the work to the bag, strengthen or refine
 * manager. Apart from the potion purchase, they go through actionTapped() and share
 * isActionEnabled, while close() has a flag of its own. Closing reports to the callback at once
 * and empties the layer only after the slide.
 */
#include "gui/panels/ItemTipsUI.h"

#include <string>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/LayoutCfg.h"
#include "app/SoundNames.h"
#include "app/Utils.h"
#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gui/MainUILayer.h"
#include "gui/PanelFactory.h"
#include "gui/PayCheckPanel.h"
#include "gui/WidgetTable.h"
#include "gui/WidgetTouch.h"
#include "gui/panels/SlotUI.h"
#include "gui/panels/TipsUILayer.h"
#include "info/CharInfo.h"
#include "items/BagMgr.h"
#include "items/EquipItemBlessMgr.h"
#include "items/EquipItemRefineMgr.h"
#include "items/EquipPropMgr.h"
#include "items/Item.h"
#include "progress/GuideManager.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"

namespace zel {

namespace {

constexpr int LANG_ATK = 132, LANG_DEF = 133, LANG_HP = 134, LANG_CRIT = 204, LANG_COLON = 206, LANG_REFINE_LOW = 207,
              LANG_SOLD = 210, LANG_NO_CRIT = 271, LANG_SUPPLY_DES = 308, LANG_SUPPLY = 314;
constexpr int Z_GROWTH_FLASH = 22, Z_GROWTH_PANEL = 20, TAG_REFINE_PANEL = 100, TAG_STRENGTHEN_PANEL = 101;
constexpr float FLASH_IN = 0.3f, FLASH_OUT = 0.1f;

std::string lang(int id) { return ResourceManager::instance().getLangData(id); }
const eng::Color4B BLACK(0, 0, 0, 255);
eng::Scene* runningScene() { return eng::Director::instance().getRunningScene(); }

// An equipment piece's totals: the table's stats, the refine and the strengthen bonuses; the
// critical rate takes no strengthen bonus.
PropData totals(const Slot* slot) {
    PropData p = Item::getPropData(slot->itemId());
    EquipPropMgr::addPieceBonuses(p, *slot);
    return p;
}

}  // namespace

// A null slot counts as not worn. The type doubles as the position, so a negative type, or one
// past the last equipment position, means a bag slot.
bool ItemTipsUI::isWornSlot(const Slot* s) { return s && s->type >= 0 && s->type < BagMgr::EQUIP_POSITIONS; }

// Needs a non-null slot, since totals() dereferences it. Totals of 20 attack, 10 defence, 100 HP
// and 5 critical give (100 + 150 + 200 + 600) / 10 = 105.
int ItemTipsUI::equipPower(const Slot* s) {
    const PropData p = totals(s);
    return (5 * p.atk + 15 * p.def + 2 * p.maxHp + 120 * p.crtRate) / 10;
}

void ItemTipsUI::open(Slot* s, bool showButtons, CloseCallback onClose) {
    TipsUILayer* tips = TipsUILayer::current();
    if (!tips || !s || !s->item) return;
    Audio::playEffect(sound::OPEN_PANEL_WITH_SLIDE);
    auto* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, 210));
    dim->setPosition(0, -47);
    tips->addChild(dim);
    // The worn piece is looked up only for equipment in a bag slot, so a worn piece or an ordinary
    // item takes the single-card path at the end.
    EquipSlot* worn = !isWornSlot(s) && Item::isEquip(s->itemId()) ? BagMgr::instance().getMatchEquipSlot(s->itemId())
                                                                   : nullptr;
    if (worn && worn->item) {
        // Both cards of a pair are created with slideIn false because the card nodes themselves
        // travel here: from 592 to 172 on the right and from -592 to -172 on the left. The worn
        // card never gets buttons. The tags let close() find both.
        ItemTipsUI* wornCard = create(worn, false, onClose, false);
        ItemTipsUI* card = wornCard ? create(s, showButtons, onClose, false) : nullptr;
        if (card) {
            card->setPosition(CARD_OFF_X, 0);
            card->runAction(eng::MoveTo::create(SLIDE, eng::Vec2(CARD_X, 0)));
            wornCard->setPosition(-CARD_OFF_X, 0);
            wornCard->runAction(eng::MoveTo::create(SLIDE, eng::Vec2(-CARD_X, 0)));
            tips->addChild(wornCard, 1, TipsUILayer::TAG_WORN_CARD);
            tips->addChild(card, 1, TipsUILayer::TAG_CARD);
        }
        return;
    }
    if (ItemTipsUI* card = create(s, showButtons, std::move(onClose), true))
        tips->addChild(card, 1, TipsUILayer::TAG_CARD);
}

// Places one card at a fixed spot, with no dim layer and no slide. The card gets no tag, so
// close() does not animate it; it goes when the layer is emptied.
void ItemTipsUI::open1(Slot* s, bool showButtons, CloseCallback onClose) {
    TipsUILayer* tips = TipsUILayer::current();
    if (!tips) return;
    if (ItemTipsUI* card = create(s, showButtons, std::move(onClose), false)) {
        card->setPosition(123, -80);
        tips->addChild(card);
    }
}

bool ItemTipsUI::init(Slot* s, bool buttons, CloseCallback onClose, bool slideIn) {
    if (!eng::Node::init()) return false;
    closeCallback = std::move(onClose);
    showButtons = buttons;
    slot = s;
    // The slot, its id and the button flag must be set before initUI(), which reads them. An empty
    // slot, an item id of 0 or a layout that does not load makes init() fail.
    if (!s || !s->item || s->itemId() == 0) return false;
    itemId = s->itemId();
    initUI(slideIn);
    return layout != nullptr;
}

eng::ui::Widget* ItemTipsUI::widget(const char* name) const { return screenWidget(layout, layoutFile_, name); }

// A name that yields no widget is skipped, so initUI() can use the same calls for the equipment
// and the item layout.
void ItemTipsUI::show(const char* name, bool visible) const {
    if (eng::ui::Widget* w = widget(name)) w->setVisible(visible);
}

void ItemTipsUI::setText(const char* name, const std::string& text) const {
    if (auto* t = dynamic_cast<eng::ui::Text*>(widget(name))) t->setString(text);
}

void ItemTipsUI::bind(const char* name, void (ItemTipsUI::*handler)(eng::Ref*, int)) {
    bindTouch(widget(name), this, handler);
}

void ItemTipsUI::initUI(bool slideIn) {
    const bool equip = Item::isEquip(itemId);
    layoutFile_ = equip ? EQUIP_LAYOUT : ITEM_LAYOUT;
    SlotUI::loadSheets();
    layout = vorc::getLayoutCfg(layoutFile_);
    if (!layout) return;
    if (equip) {
        fillEquip();
    } else {
        setText("TxtName", Item::getName(itemId));
        setText("TxtDesc", Item::getDesc(itemId));
    }
    static const char* const kEquipOutlined[] = {"TxtName", "TxtProf1", "TxtProf", "TxtPlaced", "TxtLevel1",
                                                 "TxtLevel", "TxtProp", "TxtProp_0", "TxtProp_1", "TxtProp_2",
                                                 "TxtProp1", "TxtBaoJi", "TxtPrice1", "TxtPrice"};
    static const char* const kItemOutlined[] = {"TxtName", "TxtType", "TxtDesc", "TxtPrice1", "TxtPrice", "TxtNoPrice"};
    auto outline = [this](const char* name) {
        if (auto* t = dynamic_cast<eng::ui::Text*>(widget(name))) t->enableOutline(BLACK, 1);
    };
    if (equip) for (const char* n : kEquipOutlined) outline(n);
    else for (const char* n : kItemOutlined) outline(n);

    if (eng::ui::Widget* grp = widget("GrpSlot")) {
        // The back is added before the icon so that the icon is drawn over it.
        if (eng::Sprite* back = Item::getBack(itemId)) {
            back->setAnchorPoint(eng::Vec2(0, 0));
            grp->addChild(back);
        }
        if (eng::Sprite* icon = Item::getIcon(itemId)) {
            icon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            icon->setPosition(36, 36);
            grp->addChild(icon);
        }
    }
    if (auto* name = dynamic_cast<eng::ui::Text*>(widget("TxtName"))) name->setTextColor(Item::getColor4B(itemId));
    if (!equip) setText("TxtType", Item::getTypeName(itemId));

    const bool sellable = Item::canSell(itemId);
    if (sellable) {
        shownPrice_ = BagMgr::calPrice(slot.get());
        setText("TxtPrice", std::to_string(shownPrice_));
    } else {
        // An item that cannot be sold loses its price and sell button and gets the no-sale marks.
        // The HP potion then takes the button back with another title and handler: a tap buys a
        // supply instead of selling.
        show("GrpPrice", false);
        show("GrpBtnSell", false);
        show("TxtNoPrice", true);
        show("ImgSellForbid", true);
        if (itemId == Item::HP_POTION) {
            show("GrpBtnSell", true);
            show("ImgSellForbid", false);
            if (auto* b = dynamic_cast<eng::ui::Button*>(widget("BtnSell"))) b->setTitleText(lang(LANG_SUPPLY));
            bind("BtnSell", &ItemTipsUI::supply);
        }
    }
    // This test follows the potion branch so that a card without buttons hides the supply button
    // too. A worn piece never gets the sell handler, even when it has a price.
    if (!showButtons) {
        show("GrpBtnSell", false);
    } else if (!isWornSlot(slot.get()) && sellable) {
        bind("BtnSell", &ItemTipsUI::sell);
    }
    addChild(layout, 1, TAG_LAYOUT);
    if (slideIn) {
        // The resting position is read before the layout is raised by 480, so the move ends where
        // the layout first stood.
        const eng::Vec2 p = layout->getPosition();
        layout->setPosition(p.x, p.y + 480);
        layout->runAction(eng::MoveTo::create(SLIDE, p));
    }
}

void ItemTipsUI::fillEquip() {
    const bool worn = isWornSlot(slot.get());
    const PropData base = Item::getPropData(itemId);
    const PropData total = totals(slot.get());
    // Null when the item is of another class; the card then shows "+0", "(0/0)" and no stars.
    const auto* item = dynamic_cast<const EquipBlessItem*>(slot->item.get());
    show("TxtPlaced", worn);
    setText("TxtProf", Item::getProfName(itemId));
    if (!Item::isProfMatch(itemId))
        if (auto* t = dynamic_cast<eng::ui::Text*>(widget("TxtProf"))) t->setTextColor(eng::Color4B(255, 0, 0, 255));
    setText("TxtName", Item::getName(itemId) + "+" + std::to_string(item ? item->blessLevel : 0));
    setText("TxtBaoJi", total.crtRate == 0 ? lang(LANG_NO_CRIT)
                                           : lang(LANG_CRIT) + lang(LANG_COLON) + "+" + std::to_string(total.crtRate) + "%");
    setText("TxtLevel", std::to_string(equipPower(slot.get())));
    // Every stat line is hidden before the fill, so a line shows only a stat of this piece.
    static const char* const kProps[] = {"TxtProp_0", "TxtProp_1", "TxtProp_2"};
    for (const char* n : kProps) show(n, false);
    // Stats take the lines from the top without gaps: with base attack 0, defence 12 and HP 50,
    // defence goes to TxtProp_0 and HP to TxtProp_1. The base value decides whether a line
    // appears, while the printed number is the total, so a bonus on a stat that the table leaves
    // at 0 is not listed.
    int next = 0;
    const struct { int base, total, text; } stats[] = {
        {base.atk, total.atk, LANG_ATK}, {base.def, total.def, LANG_DEF}, {base.maxHp, total.maxHp, LANG_HP}};
    for (const auto& s : stats) {
        if (s.base <= 0) continue;
        show(kProps[next], true);
        setText(kProps[next], lang(s.text) + lang(LANG_COLON) + "+" + std::to_string(s.total));
        ++next;
    }
    setText("TxtExp", "(" + std::to_string(item ? item->exp : 0) + "/" + std::to_string(item ? item->maxExp : 0) + ")");
    const int refineLevel = item ? item->refineLevel : 0;
    // Refine level 3 turns on ImgStar1 to ImgStar3; a level above 10 stops at the tenth star.
    for (int i = 1; i <= 10 && i <= refineLevel; ++i) show(("ImgStar" + std::to_string(i)).c_str(), true);
    // Strengthening and refining are offered for worn and bag pieces alike; the branches below
    // hide them only on a card without buttons, and otherwise choose between wearing and removing.
    bind("BtnStrengthen", &ItemTipsUI::strength);
    bind("BtnRefine", &ItemTipsUI::refine);
    if (!showButtons) {
        for (const char* n : {"GrpBtnPlace", "GrpBtnRemove", "GrpBtnStrengthen", "GrpBtnRefine", "GrpBtnSell", "ImgSellForbid"})
            show(n, false);
    } else if (!worn) {
        show("GrpBtnRemove", false);
        bind("BtnPlace", &ItemTipsUI::place);
    } else if (slot->item) {
        show("GrpBtnPlace", false);
        show("GrpBtnSell", false);
        show("GrpBtnRemove", true);
        show("ImgSellForbid", true);
        bind("BtnRemove", &ItemTipsUI::remove);
    }
}

void ItemTipsUI::onEnter() {
    eng::Node::onEnter();
    // A listener still attached is kept, since a second one would answer the same tap again.
    if (touchListener.connected()) return;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, without which onTouchEnded would not be called.
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event* e) {
        e->stopPropagation();
        // The callback that close() runs may release the card, so a reference is held until this
        // handler returns.
        eng::RefPtr<ItemTipsUI> keep(this);
        close(true);
    };
    touchListener = ListenerHandle::addForNode(listener, this);
}

void ItemTipsUI::onExit() {
    // The listener captures this, so it must not outlast the card's time in the scene.
    touchListener.reset();
    eng::Node::onExit();
}

void ItemTipsUI::close(bool cancelled) {
    if (closing) return;  // a second tap during the slide-out reports nothing more
    closing = true;
    eng::RefPtr<ItemTipsUI> keep(this);
    // The local copy keeps the callable alive while it runs, even if the call changes the card.
    // The report goes out before the slide starts.
    const CloseCallback call = closeCallback;
    if (call) call(cancelled ? nullptr : slot.get());
    TipsUILayer* tips = TipsUILayer::current();
    // The cards are found by tag and not through this, so closing from either card of a pair moves
    // both.
    auto* card = tips ? dynamic_cast<ItemTipsUI*>(tips->getChildByTag(TipsUILayer::TAG_CARD)) : nullptr;
    auto* worn = tips ? dynamic_cast<ItemTipsUI*>(tips->getChildByTag(TipsUILayer::TAG_WORN_CARD)) : nullptr;
    if (card && card->layout) {
        const eng::Vec2 p = card->layout->getPosition();
        if (!worn) {
            card->layout->runAction(eng::MoveBy::create(SLIDE, eng::Vec2(0, 480)));
        } else {
            // The layout moves inside a card that rests at 172, so it ends 172 + 592 = 764 to the
            // right of the layer's origin; the worn card mirrors this on the left.
            card->layout->runAction(eng::MoveTo::create(SLIDE, eng::Vec2(CARD_OFF_X, p.y)));
            if (worn->layout)
                worn->layout->runAction(eng::MoveTo::create(SLIDE, eng::Vec2(-CARD_OFF_X, worn->layout->getPositionY())));
        }
    }
    // The wait of 0.33 s outlasts the 0.3 s slide. The layer is looked up again afterwards because
    // it may be gone by then, and it is emptied whole, including the dim layer.
    runAction(eng::Sequence::create(eng::DelayTime::create(CLOSE_DELAY), eng::CallFunc::create([] {
        if (TipsUILayer* layer = TipsUILayer::current()) layer->removeAllChildren();
    })));
}

// The click sounds for every finished tap, even after an action was taken. The flag is only read
// here; the handlers clear it themselves, so one that refuses can leave the card usable.
bool ItemTipsUI::actionTapped(int phase) const {
    if (!GameContext::isTouchEventEnd(phase)) return false;
    Audio::playEffect(sound::BTN_CLICK);
    return isActionEnabled;
}

void ItemTipsUI::place(eng::Ref*, int phase) {
    if (!actionTapped(phase)) return;
    isActionEnabled = false;
    eng::RefPtr<ItemTipsUI> keep(this);
    eng::RefPtr<Slot> placed = slot;
    // The id was stored by init(), so it still names the placed piece whatever the slot holds
    // after the placement.
    const int id = itemId;
    if (BagMgr::instance().placeEquip(placed.get())) {
        close(false);
        // A hundreds digit of 0 marks a weapon and the tens digit picks its look: id 2035 gives
        // 2035 / 100 % 10 = 0, then 100 + 35 / 10 = 103. Other pieces leave the hero's weapon
        // unchanged.
        if (id / 100 % 10 == 0) {
            if (CharInfo* hero = GameContext::charInfo) hero->setWeaponId(100 + id % 100 / 10);
            event::post(event::SWAP_WEAPON);
            if (MainUILayer* hub = MainUILayer::current()) hub->swapWeapon();
        }
    }
    GuideManager::instance().guideNext();
}

void ItemTipsUI::remove(eng::Ref*, int phase) {
    if (!actionTapped(phase)) return;
    // A full bag offers the enlargement, whose dialog empties the layer this card is in.
    eng::RefPtr<ItemTipsUI> keep(this);
    const int id = itemId;
    // The flag is cleared only once the removal has succeeded, so a refusal leaves the buttons
    // working.
    if (!BagMgr::instance().removeEquip(slot.get())) return;
    isActionEnabled = false;
    if (id / 100 % 10 == 0) {
        // With the weapon taken off, the hero falls back to weapon 101.
        if (CharInfo* hero = GameContext::charInfo) hero->setWeaponId(101);
        event::post(event::SWAP_WEAPON);
        if (MainUILayer* hub = MainUILayer::current()) hub->swapWeapon();
    }
    close(false);
}

void ItemTipsUI::openGrowthPanel(bool refinePanel) {
    if (eng::Scene* scene = runningScene()) {
        auto* black = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
        scene->addChild(black, Z_GROWTH_FLASH);
        black->runAction(eng::Sequence::create(eng::FadeTo::create(FLASH_IN, 255), eng::FadeTo::create(FLASH_OUT, 0),
                                               eng::RemoveSelf::create()));
    }
    if (MainUILayer* hub = MainUILayer::current()) {
        eng::RefPtr<MainUILayer> main(hub);
        // The delay equals FLASH_IN, so the panel is built when the black cover has become opaque.
        // The wait runs on the main layer because the card is about to be removed, and the
        // captured reference keeps that layer alive until the panel is added.
        hub->runAction(eng::Sequence::create(eng::DelayTime::create(FLASH_IN), eng::CallFunc::create([main, refinePanel] {
            eng::Node* panel = createHubPanel(refinePanel ? HubPanel::Refine : HubPanel::Strengthen);
            if (panel) main->addChild(panel, Z_GROWTH_PANEL, refinePanel ? TAG_REFINE_PANEL : TAG_STRENGTHEN_PANEL);
        })));
    }
}

void ItemTipsUI::handToGrowthPanel(bool refinePanel) {
    isActionEnabled = false;
    eng::RefPtr<ItemTipsUI> keep(this);
    // The manager gets the slot before the panel is scheduled, so the goal is in place when the
    // panel is created 0.3 s later. The final close(false) reports an action taken, not a
    // dismissal.
    if (refinePanel)
        EquipItemRefineMgr::instance().setGoalSlot(slot.get());
    else
        EquipItemBlessMgr::instance().setGoalSlot(slot.get());
    openGrowthPanel(refinePanel);
    close(false);
}

void ItemTipsUI::strength(eng::Ref*, int phase) {
    if (!actionTapped(phase)) return;
    handToGrowthPanel(false);
}

void ItemTipsUI::refine(eng::Ref*, int phase) {
    if (!actionTapped(phase)) return;
    // Colours 0 and 1 are refused with a prompt. The flag stays set on this path, so another
    // action can still be chosen.
    if (Item::getColor(itemId) < 2) {
        ActionCaster::instance().castPrompt(lang(LANG_REFINE_LOW), runningScene(), false);
        return;
    }
    handToGrowthPanel(true);
}

void ItemTipsUI::sell(eng::Ref*, int phase) {
    if (!actionTapped(phase)) return;
    // Cleared before the sale so that a further tap cannot start a second one in the meantime.
    isActionEnabled = false;
    eng::RefPtr<ItemTipsUI> keep(this);
    // The toast names what the bag manager credits: its price, read before the sale.
    const int price = BagMgr::calPrice(slot.get());
    if (!BagMgr::instance().sellBagItem(slot.get(), 1)) {
        isActionEnabled = true;  // a failed sale leaves the card open and usable
        return;
    }
    Audio::playEffect(sound::SELL);
    std::string text = lang(LANG_SOLD);
    // The language text holds |0| where the price belongs, so a price of 250 replaces that mark
    // with "250".
    strreplace(text, "|0|", std::to_string(price));
    ActionCaster::instance().castPrompt(text, runningScene(), false);
    event::post(event::UPDATE_MONEY);
    close(false);
}

// Tests the touch itself instead of calling actionTapped(), so isActionEnabled is neither read nor
// cleared and the card stays open under the dialog.
void ItemTipsUI::supply(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    TipsUILayer* tips = TipsUILayer::current();
    const ShopData* row = ResourceManager::instance().getShopData(SHOP_HP_SUPPLY);
    if (!tips || !row) {
        if (!row) ENG_ERROR("data/shop.json: row %d missing", SHOP_HP_SUPPLY);
        return;
    }
    PayCheckPanel* dialog = PayCheckPanel::create();
    if (!dialog) return;
    // The displayed price comes from the same shop row whose id the confirm handler passes to
    // payConfirm().
    dialog->setPrice(row->diamondCost);
    dialog->setDes(lang(LANG_SUPPLY_DES) + row->name.str());
    dialog->setPositionX(dialog->getPositionX() + 10);
    dialog->scaleBack(0.9f);
    // The handler captures nothing from the card, so it does not depend on the card still existing
    // when the purchase is confirmed.
    dialog->setConfirmHandler([](eng::Ref*, int p) {
        if (!GameContext::isTouchEventEnd(p)) return;
        GameContext::payConfirm(SHOP_HP_SUPPLY, false);
        event::post(event::GET_HP_SUPPLY);
    });
    // Order 2 puts the dialog above the cards, which open() adds at order 1.
    tips->addChild(dialog, 2);
}

}  // namespace zel
