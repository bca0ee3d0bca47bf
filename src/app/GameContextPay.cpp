// Purchases paid in game: the diamond check and payment, and the goods delivery of every
// shop id.
#include <string>
#include <vector>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/SoundNames.h"
#include "app/EventNames.h"
#include "app/GameContext.h"
#include "app/PlatformInterface.h"
#include "app/SaveNotice.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "data/DataCenter.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "gui/InputLayer.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "items/EquipItemBlessMgr.h"
#include "items/EquipItemRefineMgr.h"
#include "items/Item.h"
#include "objects/Player.h"
#include "progress/AchievementManager.h"
#include "progress/PetMgr.h"
#include "progress/QuestManager.h"
#include "resource/ItemData.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"

namespace zel {

namespace {

// Ids of texts looked up through lang(), used for the prompts and the gain tips below.
constexpr int TEXT_NO_DIAMONDS = 4;
constexpr int TEXT_GOLD = 155;
constexpr int TEXT_DIAMONDS = 156;
constexpr int TEXT_GAINED = 298;
constexpr int TEXT_MARS_SKILL = 299;
constexpr int TEXT_VIP = 300;
constexpr int TEXT_BAG_FULL = 313;

// The first four are item ids. The last one is the number setWeaponId and swapWeaponById take, so
// it must never be passed where an item id is wanted.
constexpr int HP_POTION = 20001;
constexpr int PET_FOOD = 21002;
constexpr int MARS_WEAPON = 10064;
constexpr int MARS_SECOND = 10164;
constexpr int MARS_WEAPON_LOOK = 106;

// Both ends count: in(60006, 60002, 60006) is true and 60007 falls outside.
bool in(int id, int lo, int hi) { return id >= lo && id <= hi; }

std::string lang(int id) { return ResourceManager::instance().getLangData(id); }

// An unknown id gives an empty name, so a tip can still be put together without a null check.
std::string itemName(int id) {
    const ItemData* item = ResourceManager::instance().getItemData(id);
    return item ? item->name.str() : std::string();
}

std::string petName(int id) {
    const PetPropData* pet = ResourceManager::instance().getPetPropData(id);
    return pet ? pet->name.str() : std::string();
}

void tip(const std::string& text) { ActionCaster::instance().castPromptTips(text); }
void prompt(const std::string& text) {
    ActionCaster::instance().castPrompt(text, eng::Director::instance().getRunningScene(), false);
}

// Null outside battle, so goods that refresh a battle button test the result first.
InputLayer* inputLayer() { return GameContext::battleScene ? GameContext::battleScene->getInputLayer() : nullptr; }

// A missing bag is logged here, so callers only have to skip their work on null.
SlotList* bag() {
    SlotList* b = BagMgr::instance().bag.get();
    if (!b) ENG_ERROR_LINE();
    return b;
}

void addToBag(int id, int n) {
    if (SlotList* b = bag()) b->addItem(id, n);
}

// The account's own current hero, whom the goods reach in the tutorial too.
CharInfo* realHero() {
    CharInfo* hero = GameContext::accountHero();
    if (!hero) ENG_ERROR_LINE();
    return hero;
}

// Refine experience of an item at its highest refine level.
int maxRefineExp(int itemId) {
    // Adds up the experience of every level in the item's refine table; a table of 10, 20 and 30
    // would give 60. An item without a record or a refine table gives 0.
    const auto& rm = ResourceManager::instance();
    const ItemData* item = rm.getItemData(itemId);
    const EquipItemRefineData* refine = item ? rm.getEquipItemRefineData(item->refineCfg) : nullptr;
    if (!refine) return 0;
    int sum = 0;
    for (int e : refine->exp) sum += e;
    return sum;
}

// A Mars weapon into the bag at full refine and bless; true when it was added.
Slot* addMarsWeapon(int itemId) {
    // Room is tested before the achievement is reported, so a weapon that doesn't fit is not
    // counted as acquired. Null tells deliverMars that there is nothing to equip.
    SlotList* b = bag();
    if (!b || !b->canAddItem(itemId, 1)) return nullptr;
    if (const ItemData* item = ResourceManager::instance().getItemData(itemId))
        AchievementManager::instance().onAcqEquip(item->color);
    Slot* slot = Slot::create(ItemFactory::make(itemId, maxRefineExp(itemId), 10));
    return b->addSlot(slot) ? slot : nullptr;
}

// The item goods a shop id puts into the bag.
std::vector<ItemCfg> itemGoods(int shopId, bool& known) {
    // An empty list with known still true means the purchase needs no bag room. The amounts here
    // only serve the room check; the deliver functions below repeat them, so a change must be made
    // in both places.
    known = true;
    switch (shopId) {
        case 50010: return {{MARS_WEAPON, 1}, {MARS_SECOND, 1}};
        case 50011: return {{PET_FOOD, 500}};
        case 50012: return {{PET_FOOD, 2000}, {HP_POTION, 15}};
        case 90003: return {{HP_POTION, 10}};
        case 90004: return {{PET_FOOD, 5000}};
        default: break;
    }
    if (in(shopId, 91001, 91005)) {
        // The goods of this range are whatever the loading view offers at the moment. Without an
        // offered item the contents can't be told, which is reported through known and not as an
        // empty list, since canDeliver lets an empty list pass.
        const Slot* slot = GameContext::curSlot_;
        if (!slot || !slot->item) {
            known = false;
            return {};
        }
        return {{slot->itemId(), slot->num}};
    }
    return {};
}

void deliverMars(GlobalInfo& account) {
    account.setGitf("Mars");
    CharInfo* hero = realHero();
    if (hero) hero->learnSkill(10400);
    // Only in battle is the weapon also equipped; elsewhere it just stays in the bag.
    if (Slot* weapon = addMarsWeapon(MARS_WEAPON); weapon && GameContext::gameScene) {
        if (BagMgr::instance().placeEquip(weapon)) {
            if (hero) hero->setWeaponId(MARS_WEAPON_LOOK);
            // The look is set on the account's hero for keeping and swapped on the fighting player
            // for display. The two can differ, because charInfo is a demonstration copy during the
            // tutorial battle.
            CharInfo* fighting = GameContext::charInfo;
            if (fighting && fighting->player) fighting->player->swapWeaponById(MARS_WEAPON_LOOK);
        }
    }
    addMarsWeapon(MARS_SECOND);
    event::post(event::UPDATE_GIFT);
    event::post(event::UPDATE_MARS);
    event::post(event::CAST_SKILL4);
    event::post(event::BUY_GIFT_SUCCESS);
    if (GameContext::battleScene) event::post(event::BUY_MARS_SUCCESS);
    tip(lang(TEXT_GAINED) + lang(TEXT_MARS_SKILL));
    tip(lang(TEXT_GAINED) + itemName(MARS_SECOND));
}

void deliverVip(GlobalInfo& account) {
    account.setGitf("Vip");
    if (CharInfo* hero = realHero()) {
        hero->updateProp();
        hero->setFashionId(1, true);
    }
    event::post(event::UPDATE_GIFT);
    event::post(event::OPEN_VIP);
    event::post(event::UPDATE_VIP_BTN);
    event::post(event::BUY_GIFT_SUCCESS);
    tip(lang(TEXT_GAINED) + lang(TEXT_VIP));
}

void deliverPetGift(GlobalInfo& account) {
    account.setGitf("Pet");
    // The same two pets, 8 and 7, are named in the tips below, so the ids must be changed
    // together.
    PetMgr::instance().setPetState(8, 1);
    PetMgr::instance().setPetState(7, 1);
    addToBag(PET_FOOD, 500);
    event::post(event::UPDATE_PET);
    event::post(event::UPDATE_GIFT);
    event::post(event::BUY_GIFT_SUCCESS);
    tip(itemName(PET_FOOD) + "x500");
    tip(lang(TEXT_GAINED) + petName(8));
    tip(lang(TEXT_GAINED) + petName(7));
    if (GameContext::battleScene) {
        if (InputLayer* input = inputLayer()) input->updatePetBtn();
        event::post(event::BUY_PET_SUCCESS);
    }
}

void deliverStrengthenGift(GlobalInfo& account) {
    account.setGitf("Strengthen");
    addToBag(PET_FOOD, 2000);
    addToBag(HP_POTION, 15);
    // This gold comes on top of any money in the shop row, which payCallBack has already added by
    // the time the goods are delivered.
    account.addMoney(50000, 50012);
    tip(lang(TEXT_GOLD) + "x50000");
    tip(itemName(PET_FOOD) + "x2000");
    tip(itemName(HP_POTION) + "x15");
    event::post(event::UPDATE_GIFT);
    event::post(event::UPDATE_PET);
    event::post(event::BUY_GIFT_SUCCESS);
    if (InputLayer* input = inputLayer()) input->setHpBtn(true);
}

// The goods sold under a range of shop ids: the success of the action that asked for them.
void deliverRangedGoods(int shopId) {
    if (in(shopId, 60002, 60006)) {
        // Refining and blessing share these shop ids, so the id alone can't tell them apart. With
        // 60004 bought, isRefine true completes a refine and false completes a bless.
        if (GameContext::isRefine) {
            EquipItemRefineMgr::instance().refineSuccess();
            event::post(event::SHOP_REFINE);
        } else {
            EquipItemBlessMgr::instance().blessSuccess();
            event::post(event::SHOP_STRENGTH);
        }
    } else if (in(shopId, 60008, 60016)) {
        PetMgr::instance().upgradeSuccess();
        event::post(event::SHOP_UPGRADE_PET);
    } else if (in(shopId, 70001, 70007)) {
        PetMgr::instance().unlockSuccess();
        event::post(event::SHOP_UNLOCK_PET);
    } else if (in(shopId, 80001, 80004)) {
        event::post(event::SHOP_REVIVE);
    } else if (in(shopId, 91001, 91005)) {
        // The offered slot itself goes into the bag, the same one itemGoods measured, while the
        // tip takes its name from curEquipId_. Both must therefore describe the same offer.
        if (SlotList* b = bag(); b && GameContext::curSlot_) b->addSlot(GameContext::curSlot_);
        event::post(event::SHOP_TIPS_GIFT);
        tip(lang(TEXT_GAINED) + itemName(GameContext::curEquipId_));
    }
}

// Single ids are handled in the switch and return; what is left goes on to the ranges. An id found
// in neither place delivers nothing beyond the row's money and diamonds.
void deliverGoods(int shopId, GlobalInfo& account) {
    switch (shopId) {
        case 4:
            if (GameContext::gameScene) GameContext::gameScene->heroRevive();
            return;
        // Energy is set to the maximum, not added to, so the amount gained depends on what was
        // left.
        case 40001: account.setEnergy(GlobalInfo::MAX_ENERGY); return;
        case 50009: deliverVip(account); return;
        case 50010: deliverMars(account); return;
        case 50011: deliverPetGift(account); return;
        case 50012: deliverStrengthenGift(account); return;
        case 60001:
            QuestManager::getInstance().changeColorSuccess();
            event::post(event::SHOP_QUEST);
            return;
        case 60007: event::post(event::SHOP_PKCOUNT); return;
        case 80005:
            // Granted here, whoever is listening: the panel that asked may be gone by the answer.
            if (GameContext::curBuffProp_ >= 1 && GameContext::curBuffProp_ <= 4) account.buyProp(GameContext::curBuffProp_);
            // Clearing the choice keeps a later delivery of this row from granting the same prop
            // again; 0 fails the range test above.
            GameContext::curBuffProp_ = 0;
            event::post(event::SHOP_BUY_BUFF);
            return;
        case 90001: event::post(event::SHOP_UPDATE_TO_MAX); return;
        case 90002: event::post(event::SHOP_UPDATE_SKILL); return;
        case 90003:
            addToBag(HP_POTION, 10);
            if (InputLayer* input = inputLayer()) input->setHpBtn(true);
            return;
        case 90004:
            addToBag(PET_FOOD, 5000);
            event::post(event::UPDATE_PET);
            return;
        case 90005:
            // Granted here, whoever is listening: the panel that asked may be gone by the answer.
            BagMgr::instance().addBagSlotNum();
            event::post(event::SHOP_BAG);
            return;
        default: break;
    }
    deliverRangedGoods(shopId);
}

}  // namespace

// The goods are tested as one list, so 50010 passes only when both of its weapons fit together.
// Unknown goods are refused with a log line and no prompt, while a missing bag is answered with
// the same prompt as a full one.
bool GameContext::canDeliver(int shopId) {
    bool known = true;
    const std::vector<ItemCfg> goods = itemGoods(shopId, known);
    if (!known) {
        ENG_ERROR_LINE();
        return false;
    }
    if (goods.empty()) return true;
    SlotList* b = bag();
    if (b && b->canAddItems(goods)) return true;
    prompt(lang(TEXT_BAG_FULL));
    return false;
}

void GameContext::payConfirm(int shopId, bool) {
    if (!savenotice::purchasesOpen()) return;
    const ShopData* row = ResourceManager::instance().getShopData(shopId);
    // A shop id without a row takes this way too, not only rows without a diamond price.
    if (!row || row->diamondCost <= 0) {
        PlatformInterface::startPay(shopId);
        return;
    }
    if (!globalInfo) {
        ENG_ERROR_LINE();
        return;
    }
    // A balance equal to the price is enough: with a cost of 100, 99 is refused and 100 leaves 0.
    if (globalInfo->getCash() < row->diamondCost) {
        prompt(lang(TEXT_NO_DIAMONDS));
        return;
    }
    // Must stay ahead of the debit, so that a full bag costs no diamonds.
    if (!canDeliver(shopId)) return;
    if (in(shopId, 50009, 50012)) Audio::playEffect(sound::PURCHASE_SUCCESS, false, 1.0f, 0.0f, 1.0f);
    globalInfo->addCash(-row->diamondCost, shopId);
    payCallBack(shopId);
}

// Runs after payment and checks neither price nor bag room; payConfirm does both before it calls
// this.
void GameContext::payCallBack(int shopId) {
    AchievementManager::instance().onPurchaseItem();
    const ShopData* row = ResourceManager::instance().getShopData(shopId);
    if (!row) return;
    if (!globalInfo) {
        ENG_ERROR_LINE();
        return;
    }
    // Money and diamonds come straight from the row, whatever the id, and a row may carry both as
    // well as goods. Zero amounts show no tip.
    if (row->money > 0) {
        tip(lang(TEXT_GOLD) + "x" + std::to_string(row->money));
        globalInfo->addMoney(row->money, shopId);
    }
    if (row->diamond > 0) {
        tip(lang(TEXT_DIAMONDS) + "x" + std::to_string(row->diamond));
        globalInfo->addCash(row->diamond, shopId);
    }
    deliverGoods(shopId, *globalInfo);

    // Everything granted above has to be in place before the save, or the stored state would lack
    // the purchase. The money event comes last, so its listeners run after the flush.
    globalInfo->updateGift();
    event::post(event::UPDATE_STORE);
    DataCenter::updateData();
    DataCenter::instance().flush(false);
    event::post(event::UPDATE_MONEY);
}

}  // namespace zel
