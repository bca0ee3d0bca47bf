// The pet panel's details page, the unlock price it shows, unlocking and training with their
// dialogs and offers.
#include <string>

#include "app/ActionCaster.h"
#include "app/Audio.h"
#include "app/GameContext.h"
#include "app/SoundNames.h"
#include "app/Utils.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/ui/ImageView.h"
#include "gui/GiftPanel.h"
#include "gui/PayCheckPanel.h"
#include "gui/panels/GrowthFeedback.h"
#include "gui/panels/PetPanel.h"
#include "info/GlobalInfo.h"
#include "items/Item.h"
#include "progress/GuideManager.h"
#include "progress/PetMgr.h"
#include "resource/CombatTables.h"
#include "resource/ItemData.h"
#include "resource/ResourceManager.h"
#include "resource/CodeAssets.h"
#include "resource/ShopData.h"

namespace zel {

using growth::lang;

namespace {

// Keys for lang(). The LANG_MATERIAL_OFFER text may hold the marker |0|, which upgrade() fills
// with an amount.
constexpr int LANG_ATK = 132, LANG_DEF = 133, LANG_HP = 134, LANG_COOLDOWN = 180, LANG_NO_MATERIAL = 190,
              LANG_MAXED = 200, LANG_BELOW = 255, LANG_AT_LEVEL = 256, LANG_MATERIAL_OFFER = 305, LANG_UNLOCK = 306;
// Used both as the answer of unlockPet and trainPet that means too little gold and as the prompt
// id handed to castErrorPrompt.
constexpr int PROMPT_GOLD = 2;
constexpr int ARENA_TOP = 10;
const eng::Vec2 IN_SLOT = PetPanel::IN_SLOT;

PetMgr& pets() { return PetMgr::instance(); }
const PetPropData* petRow(int i) { return pets().getPetPropData(i); }

// Reads the cached arena document and asks for nothing itself; without a cached JSON object the
// result is 0.
int arenaRanking() {
    const DataCenter::Document* doc = DataCenter::instance().getCacheDoc(DataCenter::G_ARENA);
    return doc && doc->IsObject() ? eng::json::getInt(*doc, "ranking") : 0;
}

}  // namespace

// ---- Details ---------------------------------------------------------------------------

void PetPanel::updatePerProp(int pet) {
    // PetMgr has to know the pet first: trainGold and material, read further down, are not asked
    // for by index.
    pets().setTrainPet(pet);
    const PetPropData* row = petRow(pet);
    // petCells is indexed with pet below, so an index outside 0 to 8 must stop here.
    if (!row || pet < 0 || pet >= PETS) return;
    const int level = pets().getPetLevel(pet);
    const bool top = pets().isPetMax(pet);
    if (eng::ui::Widget* icons = ui.get("Grp_SkillIcon")) {
        // The page is redrawn after each selection or training step, so the sprites of the last
        // draw go first or they would pile up.
        icons->removeChildByTag(TAG_SKILL_ICON);
        icons->removeChildByTag(TAG_SKILL_FRAME);
        if (eng::Sprite* icon = frameSprite("pet/" + std::to_string(row->icon) + ".png")) {
            icon->setPosition(IN_SLOT);
            icon->setScale(0.8f);
            icons->addChild(icon, 0, TAG_SKILL_ICON);
        }
        // A colour without a frame gives an empty name, for which frameSprite returns null, and
        // the icon stays unframed.
        if (eng::Sprite* frame = frameSprite(qualityFrame(row->color))) {
            frame->setPosition(IN_SLOT);
            icons->addChild(frame, 0, TAG_SKILL_FRAME);
        }
    }
    // Training factors are percentages: 150 becomes 1.5. At the top level there is no further
    // level to look up, so next stays 0.
    const float cur = static_cast<float>(pets().getPetTrainFactor(level) / 100.0);
    const float next = top ? 0.f : static_cast<float>(pets().getPetTrainFactor(level + 1) / 100.0);
    const auto& rm = ResourceManager::instance();
    const SkillData* skill = rm.getSkillData(row->skillId);
    // A skill's levels are consecutive rows: level 1 reads skillId itself, level 3 reads skillId +
    // 2. Name and cooldown come from the first row, the description from the row of the current
    // level.
    const SkillData* levelSkill = rm.getSkillData(row->skillId + level - 1);
    ui.set("Txt_SkillTime", skill ? to_string(skill->cooldown) + lang(LANG_COOLDOWN) : std::string());
    ui.set("Txt_SkillName", skill ? skill->name : std::string());
    ui.set("Txt_Des", levelSkill ? levelSkill->desc : std::string());
    ui.set("Txt_Effect", row->unlockLevelName.str());
    if (auto* lv = dynamic_cast<eng::ui::Text*>(inCell(petCells[pet].widget, "Txt_Lv"))) lv->setString(std::to_string(level));
    if (eng::ui::Text* name = ui.text("Txt_PetName")) {
        name->setString(row->name.str());
        // Colours outside 0 to 4 fall back to the first entry, which keeps the index inside the
        // table.
        name->setTextColor(row->color >= 0 && row->color < 5 ? Item::RGB[row->color] : Item::RGB[0]);
    }
    // The cast drops the fraction: 15 at a factor of 1.5 is 22.5 and shows as 22.
    const auto scaled = [](int v, float f) { return std::to_string(static_cast<int>(static_cast<float>(v) * f)); };
    ui.set("Txt_CurHp", lang(LANG_HP) + "+" + scaled(row->prop.maxHp, cur));
    ui.set("Txt_CurDef", lang(LANG_DEF) + "+" + scaled(row->prop.def, cur));
    ui.set("Txt_CurAtk", lang(LANG_ATK) + "+" + scaled(row->prop.atk, cur));
    // At the top level these texts keep their old strings, which is harmless because GrpNextLev is
    // hidden below.
    if (!top) {
        ui.set("Txt_NextHp", lang(LANG_HP) + "+" + scaled(row->prop.maxHp, next));
        ui.set("Txt_NextDef", lang(LANG_DEF) + "+" + scaled(row->prop.def, next));
        ui.set("Txt_NextAtk", lang(LANG_ATK) + "+" + scaled(row->prop.atk, next));
    }
    ui.show("GrpNextLev", !top);
    ui.show("TxtMaxLv", top);
    const Slot* material = pets().material.get();
    if (!top && material) {
        ui.set("Txt_Gold", std::to_string(pets().trainGold));
        // The needed amount comes first: needNum 20 and num 350 read "20/350".
        ui.set("Txt_Material", std::to_string(material->needNum) + "/" + std::to_string(material->num));
    } else {
        ui.set("Txt_Gold", "/");
        ui.set("Txt_Material", "/");
    }
    // A pet in a battle slot is drawn by its own node, so its level is refreshed separately. The
    // badge and the label inside it carry the same tag, hence the two lookups.
    for (const PetInfo& slot : slotCells)
        if (slot.petIndex == pet && slot.petNode)
            if (eng::Node* badge = slot.petNode->getChildByTag(TAG_BADGE))
                if (auto* label = dynamic_cast<eng::Label*>(badge->getChildByTag(TAG_BADGE)))
                    label->setString(std::to_string(level));
    // Taken from the cell, not from PetMgr, so whoever unlocks a pet must update the cell's flag
    // before calling this.
    const bool locked = petCells[pet].locked;
    if (upgradeGroup) upgradeGroup->setVisible(!locked);
    if (unlockGroup) unlockGroup->setVisible(locked);
    if (!locked) return;
    // unlockMoney works on curPetIndex, which may differ from the pet being drawn. It is swapped
    // for the one call and put back, so the selection does not change.
    const int saved = curPetIndex;
    curPetIndex = pet;
    int price = 0;
    bool isDiamond = false;
    const bool priced = unlockMoney(price, isDiamond);
    curPetIndex = saved;
    ui.set("txtDia", priced ? std::to_string(price) : std::string("-"));
    if (auto* img = dynamic_cast<eng::ui::ImageView*>(unlockPriceIcon))
        img->loadTexture(isDiamond ? asset::FRAME_SKILL_DIAMOND : asset::FRAME_SKILL_JINBI, true);
    // Type 4 pets come with a gift offer, so the gift group replaces the cost group; unlockHandler
    // branches on the same type.
    const bool gift = row->unlockType == 4;
    if (unlockCostGroup) unlockCostGroup->setVisible(!gift);
    if (giftGroup) giftGroup->setVisible(gift);
}

// Both outputs are reset first, so they are defined even when the result is false. With no row for
// the pet the caption is left as it was.
bool PetPanel::unlockMoney(int& price, bool& isDiamond) {
    const PetPropData* row = petRow(curPetIndex);
    price = 0;
    isDiamond = false;
    if (!row) return false;
    const bool reached = pets().isLevelPassed();
    int caption = LANG_AT_LEVEL;
    switch (row->unlockType) {
        case 1:
        case 2: caption = reached ? LANG_AT_LEVEL : LANG_BELOW; break;
        // The limit is inclusive: rank 10 gets LANG_AT_LEVEL, rank 11 gets LANG_BELOW.
        case 3: caption = arenaRanking() <= ARENA_TOP ? LANG_AT_LEVEL : LANG_BELOW; break;
        default: break;
    }
    ui.set("txtCost", lang(caption) + ":");
    // The price and currency are the ones PetMgr::unlockPet charges.
    return pets().unlockPrice(curPetIndex, price, isDiamond);
}

void PetPanel::showDialog(PayCheckPanel* dialog) {
    // The dialogs are kept in members and reused; one that is still on screen has a parent and
    // must not be added a second time.
    if (dialog && !dialog->getParent()) addChild(dialog, 100);
}

// Three ways out: a gift pet opens its offer, a gold price is charged at once, and a diamond price
// waits for confirmHandler.
void PetPanel::unlockHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    Audio::playEffect(sound::BTN_CLICK);
    const PetPropData* row = petRow(curPetIndex);
    if (!row) return;
    if (row->unlockType == 4) {
        if (GiftPanel* offer = GiftPanel::create(GiftPanel::GIFT_PET)) addChild(offer, 100);
        return;
    }
    // upgrade() borrows this same dialog for its material offer, so text, position and confirmMode
    // are all set again here.
    unlockUi.set("TxtDes1", lang(LANG_UNLOCK));
    if (desGroup) desGroup->setPosition(desGroupPos);
    confirmMode = CONFIRM_UNLOCK;
    int price = 0;
    bool isDiamond = false;
    if (!unlockMoney(price, isDiamond)) return;  // not for sale here
    if (!isDiamond) {
        unLockPet(curPetIndex);
        return;
    }
    unlockUi.set("TxtDiamon", std::to_string(price));
    showDialog(unlockDialog.get());
}

void PetPanel::confirmHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    // Holds a reference so the panel lives until the handler returns, even if a call below takes
    // it off the screen.
    eng::RefPtr<PetPanel> keep(this);
    // The mode was set by whichever handler opened the dialog; the initial -1 matches neither
    // branch and nothing happens.
    if (confirmMode == CONFIRM_UNLOCK)
        unLockPet(curPetIndex);
    else if (confirmMode == CONFIRM_MATERIAL)
        GameContext::payConfirm(SHOP_MATERIAL, false);
}

// The dialogs play the click and take themselves away; nothing was charged.
void PetPanel::cancelHandler(eng::Ref*, int) {}

// unlockSuccess refreshes curPetIndex, not pet, so callers pass the selected pet, as unlockHandler
// and confirmHandler do.
void PetPanel::unLockPet(int pet) {
    const int code = pets().unlockPet(pet);
    if (code == PROMPT_GOLD) {
        ActionCaster::instance().castErrorPrompt(PROMPT_GOLD, 0);
        return;
    }
    if (code == 3) return;  // the purchase reports it
    // Whatever the answer, the pet is unlocked only when PetMgr says so.
    if (pets().isPetUnlocked(pet)) unlockSuccess();
}

void PetPanel::unlockSuccess() {
    // Must come before updatePerProp, which picks the unlock or the training controls from this
    // flag.
    petCells[curPetIndex].locked = !pets().isPetUnlocked(curPetIndex);
    updatePetsState();
    updatePerProp(curPetIndex);
    updateMoney();
}

void PetPanel::upgradeSuccess() {
    updatePerProp(curPetIndex);
    updateMoney();
}

void PetPanel::castPrompt(const std::string& text) { growth::toast(text); }

void PetPanel::upgrade(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    eng::RefPtr<PetPanel> keep(this);
    // isPetTrainMax and trainPet take no index and act on the pet set here.
    pets().setTrainPet(curPetIndex);
    if (pets().isPetTrainMax()) {
        castPrompt(lang(LANG_MAXED));
        return;
    }
    const int code = pets().trainPet(false);
    // Code 4 means too little material. Accounts without isStrengthen, or with no account data,
    // get the gift panel; the others are offered material for diamonds.
    if (code == 4) {
        castPrompt(lang(LANG_NO_MATERIAL));
        const GlobalInfo* account = GameContext::globalInfo.get();
        if (!account || !account->isStrengthen) {
            GameContext::castGiftPanel(3);
        } else {
            confirmMode = CONFIRM_MATERIAL;
            std::string text = lang(LANG_MATERIAL_OFFER);
            // Only the first marker is replaced, all three characters of it: "|0|" becomes "5000".
            // A text without the marker is shown as it is.
            if (const size_t at = text.find("|0|"); at != std::string::npos) text.replace(at, 3, std::to_string(MATERIAL_COUNT));
            unlockUi.set("TxtDes1", text);
            // The price the purchase charges: the row's own cost.
            const ShopData* shop = ResourceManager::instance().getShopData(SHOP_MATERIAL);
            unlockUi.set("TxtDiamon", std::to_string(shop ? shop->diamondCost : 0));
            // Measured from the saved position, not the current one, so repeated offers do not
            // drift further left.
            if (desGroup) desGroup->setPosition(desGroupPos - eng::Vec2(10, 0));
            showDialog(unlockDialog.get());
        }
    } else if (code == PROMPT_GOLD) {
        ActionCaster::instance().castErrorPrompt(PROMPT_GOLD, 0);
    } else {
        updatePerProp(curPetIndex);
    }
    Audio::playEffect(sound::BTN_CLICK);
    updateMoney();
    // Reached whatever trainPet answered, shortages included; a pet already at the top level
    // returned earlier and does not advance the guide.
    GuideManager::instance().guideNext();
}

void PetPanel::toMaxLv(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    pets().setTrainPet(curPetIndex);
    if (pets().isPetTrainMax()) {
        castPrompt(lang(LANG_MAXED));
        return;
    }
    Audio::playEffect(sound::BTN_CLICK);
    // Each pet has its own shop row, found by offset: pet 3 is priced by TRAIN_SHOP_BASE + 3.
    // Nothing is charged until upConfirmHandler.
    const ShopData* shop = ResourceManager::instance().getShopData(PetMgr::TRAIN_SHOP_BASE + curPetIndex);
    toMaxUi.set("TxtDiamon", std::to_string(shop ? shop->diamondCost : 0));
    showDialog(toMaxDialog.get());
}

void PetPanel::upConfirmHandler(eng::Ref*, int phase) {
    if (!GameContext::isTouchEventEnd(phase)) return;
    eng::RefPtr<PetPanel> keep(this);
    // The row bought is the one the dialog priced.
    pets().setTrainPet(curPetIndex);
    // True takes the paid route to the top level that toMaxLv priced; upgrade() passes false for
    // an ordinary training step.
    pets().trainPet(true);
}

// Empty because toMaxLv only showed a price, which leaves nothing to undo.
void PetPanel::upCancelHandler(eng::Ref*, int) {}

}  // namespace zel
