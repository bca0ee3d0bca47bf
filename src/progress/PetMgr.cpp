/*
 * Rebuilds the pet slots from the save, derives each pet's bonuses from its level, and handles
 * training and unlocking for gold or diamonds. setTrainPet selects a pet and works out the cost
 * that canTrainPet checks and trainPet charges. A diamond purchase only passes through payConfirm
 * here; upgradeSuccess and unlockSuccess apply the result to the pet in selected, so the selection
 * has to stay put until then. Completed training and unlocking refresh the hero's properties, then
 * store the slots and flush.
 */
#include "progress/PetMgr.h"

#include "app/GameContext.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/media/Sprite.h"
#include "info/CharInfo.h"
#include "info/GlobalInfo.h"
#include "items/BagMgr.h"
#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/ItemData.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"

namespace zel {
namespace {

constexpr int kQuestPetTrain = 5;

// Entry `level` of a per-level list of the pet row; 0 outside the list.
int perLevel(const std::array<int, kPetTrainLevels>& list, int level) {
    return level >= 0 && level < kPetTrainLevels ? list[level] : 0;
}

// Without an account the progress counts as 0.
int storyProgress() { return GameContext::globalInfo ? GameContext::globalInfo->levelProgress : 0; }

int arenaRanking() {
    const DataCenter::Document* doc = DataCenter::instance().getCacheDoc(DataCenter::G_ARENA);
    return doc && doc->IsObject() ? eng::json::getInt(*doc, "ranking") : 0;
}

// The shop row of a diamond unlock, by pet index 1 to 6 and whether the unlock level is reached.
int unlockShopRow(int i, bool reached) {
    // The columns are level not reached and level reached: pet 3 uses row 70004 before its level
    // and 70003 after. Pets 1 and 2 have 0 in the second column because they cost gold by then.
    // The index is not checked here, so callers keep i within 1 to 6.
    static constexpr int rows[7][2] = {{0, 0},         {70001, 0},     {70002, 0},    {70004, 70003},
                                       {70004, 70003}, {70006, 70004}, {70007, 70006}};
    return rows[i][reached ? 1 : 0];
}

}  // namespace

PetMgr& PetMgr::instance() {
    static PetMgr mgr;
    return mgr;
}

void PetMgr::reset() {
    slots.clear();
    trainData = PetTrainPropData{};
    selected = -1;
    material.reset();
    trainGold = diamond = unlockDiamond = unlockDiamond1 = unlockLevel = unlockType = unlockGold = 0;
    unlockLevelName.clear();
}

void PetMgr::init() {
    // Cleared before the save is looked at, so a save without a slot list leaves no pets at all.
    slots.clear();
    material.reset();
    const DataCenter::Document* doc = DataCenter::instance().getCacheDoc(DataCenter::G_PET);
    const eng::json::JValue* list = doc ? eng::json::arrayMember(*doc, "slots") : nullptr;
    if (!list) {
        ENG_ERROR("save: G_Pet has no slot list");
        return;
    }
    for (const auto& e : list->GetArray()) {
        // An entry that is not an object still yields a default slot; skipping it would shift the
        // ids of the pets after it.
        PetSlot slot;
        if (e.IsObject()) {
            slot.state = eng::json::getInt(e, "state");
            slot.actId = eng::json::getInt(e, "actId");
            if (const auto* train = eng::json::member(e, "trainData"))
                slot.trainData.level = eng::json::getInt(*train, "level");
        }
        // The slot is not in the list yet, so the current size is its future index. It has to be
        // set before the name and bonuses, which are looked up by it.
        slot.trainData.index = static_cast<int>(slots.size());
        if (const PetPropData* row = getPetPropData(slot.trainData.index)) slot.trainData.name = row->name.str();
        // The save supplies only the level; the bonuses are worked out again from the tables.
        updatePetTrainData(slot.trainData, slot.trainData.level);
        slots.push_back(std::move(slot));
    }
}

std::string PetMgr::getPetName(int i) const { return isPet(i) ? slots[i].trainData.name : std::string(); }
int PetMgr::getPetLevel(int i) const { return isPet(i) ? slots[i].trainData.level : 0; }
int PetMgr::getPetState(int i) const { return isPet(i) ? slots[i].state : 0; }

void PetMgr::setPetState(int i, int state) {
    if (isPet(i)) slots[i].state = state;
}

bool PetMgr::isPetUnlocked(int i) const { return getPetState(i) != 0; }
bool PetMgr::isPetMax(int i) const { return getPetLevel(i) >= MAX_LEVEL; }
bool PetMgr::isPetTrainMax() const { return isPetMax(selected); }
bool PetMgr::isLevelPassed() const {
    const PetPropData* row = getPetPropData(selected);
    return row && storyProgress() >= row->unlockLevel;
}
bool PetMgr::isPetFeatureUnlocked(int i) const { return getPetLevel(i) >= 10; }

// Switching a pet off puts it back to owned (1). The change stays in memory; nothing is saved
// here.
void PetMgr::activePet(bool active, int i, int position) {
    if (!isPet(i)) return;
    slots[i].state = active ? 2 : 1;
    slots[i].actId = position;
}

// Returns the first active pet in slot order, whatever its battle position, or -1. level is
// written only when a pet is found.
int PetMgr::getActivePet(int* level) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].state == 2) {
            if (level) *level = slots[i].trainData.level;
            return static_cast<int>(i);
        }
    return -1;
}

// Orders the active pets by battle position and then closes the gaps: pet 4 at position 0 and pet
// 2 at position 2 give {4, 2, -1}. If two pets share a position, the one with the higher index is
// kept.
void PetMgr::getUsedPet(std::array<int, 3>& out) const {
    std::array<int, 3> byPosition = {-1, -1, -1};
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].state == 2 && slots[i].actId >= 0 && slots[i].actId < 3)
            byPosition[slots[i].actId] = static_cast<int>(i);
    out = {-1, -1, -1};
    size_t n = 0;
    for (int pet : byPosition)
        if (pet >= 0) out[n++] = pet;
}

void PetMgr::getActvieSkillId(std::array<int, 3>& out) const {
    std::array<int, 3> used{};
    getUsedPet(used);
    for (size_t k = 0; k < 3; ++k) {
        const PetPropData* row = used[k] >= 0 ? getPetPropData(used[k]) : nullptr;
        // A pet's skill ids run on by level: a skillId of 500 gives 500 at level 1 and 502 at
        // level 3.
        out[k] = row ? row->skillId + getPetLevel(used[k]) - 1 : -1;
    }
}

const PetPropData* PetMgr::getPetPropData(int i) const { return ResourceManager::instance().getPetPropData(i); }

eng::Sprite* PetMgr::getPetIcon(int i) const {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(getPetIconFrame(i));
    if (s) s->setPosition(eng::Vec2{0, 0});
    return s;
}

int PetMgr::getPetTrainFactor(int level) const {
    if (const PetTrainFactorData* row = ResourceManager::instance().getPetTrainFactorData(level)) return row->factor;
    ENG_ERROR("petTrainFactor.json has no row for level %d; factor 0", level);
    return 0;
}

// Owned pets add their bonuses whether or not they are active in battle; only locked ones are left
// out.
void PetMgr::calcProp(PropData& props) const {
    for (const PetSlot& s : slots) {
        if (s.state == 0) continue;
        props.atk += s.trainData.atk;
        props.def += s.trainData.def;
        props.maxHp += s.trainData.hp;
    }
}

void PetMgr::updatePetTrainData(PetTrainPropData& data, int level) const {
    data.level = level;
    // The factor is a percentage, and multiplying before dividing limits the loss to the final
    // fraction: factor 150 on an attack of 25 gives 3750 / 100 = 37. A missing factor row makes
    // the three bonuses 0.
    const int f = getPetTrainFactor(level);
    const PetPropData* row = getPetPropData(data.index);
    data.atk = row ? f * row->prop.atk / 100 : 0;
    data.def = row ? f * row->prop.def / 100 : 0;
    data.hp = row ? f * row->prop.maxHp / 100 : 0;
}

void PetMgr::setTrainPet(int i) {
    material.reset();
    // Stored before the check, so an index outside the slots stays selected and canTrainPet then
    // answers 1.
    selected = i;
    trainData = PetTrainPropData{};
    trainGold = 0;
    const PetPropData* row = getPetPropData(i);
    if (!isPet(i) || !row) {
        ENG_ERROR("pet %d does not exist", i);
        return;
    }
    diamond = row->diamond;
    unlockDiamond = row->unlockDiamond;
    unlockDiamond1 = row->unlockDiamond1;
    unlockLevel = row->unlockLevel;
    unlockLevelName = row->unlockLevelName.str();
    unlockType = row->unlockType;
    unlockGold = row->unlockGold;
    const int level = getPetLevel(i);
    // At the top level there is no next step, so the view keeps no material and a gold cost of 0.
    if (level >= MAX_LEVEL) return;
    trainData = slots[i].trainData;
    // The view is a copy showing the next level: a pet at level 4 is previewed with the bonuses of
    // level 5, while its slot stays unchanged.
    updatePetTrainData(trainData, level + 1);
    Slot* m = Slot::create(Item::create(row->itemId));
    const SlotList* bag = BagMgr::instance().bag.get();
    m->num = bag ? bag->getItemNum(row->itemId) : 0;
    // The cost lists are indexed by the level being left, so going from 3 to 4 takes entry 3 for
    // both material and gold.
    m->needNum = perLevel(row->itemNum, level);
    material.reset(m);
    trainGold = perLevel(row->gold, level);
}

// Returns 0 when training can go ahead, 1 for no such pet or one at the top level, 2 for too
// little gold, 3 for too few diamonds and 4 for too little material. Material is tested before
// gold, so lacking both gives 4. The gold path relies on the cost set by setTrainPet.
int PetMgr::canTrainPet(bool useDiamonds) const {
    if (!isPet(selected) || isPetMax(selected)) return 1;
    const GlobalInfo* account = GameContext::globalInfo.get();
    if (useDiamonds) {
        const ShopData* shop = ResourceManager::instance().getShopData(TRAIN_SHOP_BASE + selected);
        return account && shop && account->getCash() >= shop->diamondCost ? 0 : 3;
    }
    const SlotList* bag = BagMgr::instance().bag.get();
    // Counts the bag again, since material->num dates from when the view was filled.
    if (!material || !bag || bag->getItemNum(material->itemId()) < material->needNum) return 4;
    return account && account->getMoney() >= trainGold ? 0 : 2;
}

int PetMgr::trainPet(bool useDiamonds) {
    const int code = canTrainPet(useDiamonds);
    // Code 3 arises only with diamonds and still goes on to the purchase, which reports the
    // shortage.
    if (code != 0 && code != 3) return code;
    if (useDiamonds) {
        // The purchase reports a diamond shortage itself; its delivery runs upgradeSuccess.
        GameContext::payConfirm(TRAIN_SHOP_BASE + selected, false);
        return code;
    }
    // Code 0 on the gold path means canTrainPet found the material, the bag and the account, so
    // they are used without another null check.
    BagMgr::instance().bag->removeItem(material->itemId(), material->needNum);
    GameContext::globalInfo->addMoney(-trainGold, 1110);
    PetTrainPropData& data = slots[selected].trainData;
    // The slot moves up a level but the view keeps the old cost, so setTrainPet has to run again
    // before the next training.
    updatePetTrainData(data, data.level + 1);
    afterChange();
    QuestManager::getInstance().update(kQuestPetTrain, 1, false);
    if (data.level >= MAX_LEVEL) AchievementManager::instance().onPetUp(1);
    return 0;
}

// Takes the selected pet straight to the top level from wherever it stands, yet counts as a single
// training for the quest.
void PetMgr::upgradeSuccess() {
    if (!isPet(selected)) return;
    updatePetTrainData(slots[selected].trainData, MAX_LEVEL);
    afterChange();
    QuestManager::getInstance().update(kQuestPetTrain, 1, false);
    AchievementManager::instance().onPetUp(1);
}

// Returns 0 when the price can be paid, 1 if already owned, 2 for too little gold and 3 for too
// few diamonds. 0 also comes back for pet 0, an unknown pet, a missing row or an unlisted unlock
// type, so it does not prove that a price was checked.
int PetMgr::canUnlockPet(int i) const {
    if (i <= 0 || !isPet(i)) return 0;
    // An owned pet is not sold twice.
    if (isPetUnlocked(i)) return 1;
    const PetPropData* row = getPetPropData(i);
    if (!row) return 0;
    const bool reached = storyProgress() >= row->unlockLevel;
    int price = 0;
    switch (row->unlockType) {
    case 1: price = reached ? row->unlockDiamond1 : row->unlockDiamond; break;
    case 2:
        if (reached) {
            const GlobalInfo* account = GameContext::globalInfo.get();
            return account && account->getMoney() >= row->unlockGold ? 0 : 2;
        }
        price = row->unlockDiamond;
        break;
    // The arena ranking decides here instead of story progress: rank 10 pays unlockDiamond1, rank
    // 11 pays unlockDiamond.
    case 3: price = arenaRanking() > 10 ? row->unlockDiamond : row->unlockDiamond1; break;
    case 4:
    case 5: price = row->unlockDiamond; break;
    default: return 0;
    }
    const GlobalInfo* account = GameContext::globalInfo.get();
    return account && account->getCash() >= price ? 0 : 3;
}

bool PetMgr::unlockPrice(int i, int& price, bool& isDiamond) const {
    price = 0;
    isDiamond = false;
    // The 1 to 6 limit keeps unlockShopRow inside its table. The gold and shop row choice below
    // matches unlockPet, so both have to change together.
    const PetPropData* row = i >= 1 && i <= 6 && isPet(i) ? getPetPropData(i) : nullptr;
    if (!row) return false;
    const bool reached = storyProgress() >= row->unlockLevel;
    if ((i == 1 || i == 2) && reached) {
        price = row->unlockGold;
        return true;
    }
    const ShopData* shop = ResourceManager::instance().getShopData(unlockShopRow(i, reached));
    if (!shop) return false;
    price = shop->diamondCost;
    isDiamond = true;
    return true;
}

int PetMgr::unlockPet(int i) {
    const int code = canUnlockPet(i);
    // Set even when the unlock is refused; unlockSuccess takes no index and works on this one.
    selected = i;
    if ((code != 0 && code != 3) || i < 1 || i > 6) return code;
    const PetPropData* row = getPetPropData(i);
    if (!row) return code;
    const bool reached = storyProgress() >= row->unlockLevel;
    if ((i == 1 || i == 2) && reached) {
        GlobalInfo* account = GameContext::globalInfo.get();
        // Gold is tested again because the branch here goes by pet index, while canUnlockPet goes
        // by unlockType and may have compared diamonds.
        if (!account || account->getMoney() < row->unlockGold) return 2;
        account->addMoney(-row->unlockGold, 1109);
        unlockSuccess();
        return 0;
    }
    GameContext::payConfirm(unlockShopRow(i, reached), false);
    return code;
}

void PetMgr::unlockSuccess() {
    if (!isPet(selected)) return;
    // Raised only from locked, so a pet already active keeps state 2.
    if (slots[selected].state == 0) slots[selected].state = 1;
    if (CharInfo* hero = GameContext::accountHero()) hero->updateProp();
    if (const PetPropData* row = getPetPropData(selected)) AchievementManager::instance().onAcqPet(row->color);
    // Paid for: saved at once, so a crash cannot lose the pet.
    DataCenter::instance().updateCharPetSlots(slots);
    DataCenter::instance().flush(false);
}

// Shared ending of both training paths: the slot has to hold its new level before this runs, as
// the slots are stored as they stand.
void PetMgr::afterChange() const {
    if (CharInfo* hero = GameContext::accountHero()) hero->updateProp();
    DataCenter::instance().updateCharPetSlots(slots);
    DataCenter::instance().flush(false);
}

}  // namespace zel
