/*
 * Loads the account from the cached save documents, creates the heroes and writes balances,
 * progress and switches back as they change. init must run first; initSelectedChar then makes one
 * hero current, here and in GameContext, and starts its own loading. Spending also feeds
 * achievements, and for cash quests and analytics. The pack flags are read back from the gift
 * document by updateGift, and CharInfo::updateProp uses isVip from there.
 */
#include "info/GlobalInfo.h"

#include <algorithm>

#include "app/Analytics.h"
#include "app/Audio.h"
#include "app/GameContext.h"
#include "app/Utils.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"

namespace zel {
namespace {

DataCenter& dc() { return DataCenter::instance(); }

// Accepts only a JSON object, since callers read named members from it; otherwise logs and returns
// null.
const DataCenter::Document* docOf(const char* key) {
    const DataCenter::Document* d = dc().getCacheDoc(key);
    if (d && d->IsObject()) return d;
    ENG_ERROR("save: %s is missing", key);
    return nullptr;
}

}  // namespace

GlobalInfo* GlobalInfo::create() { return eng::createWith<GlobalInfo>(); }

bool GlobalInfo::init() {
    namespace json = eng::json;
    if (const auto* base = docOf(DataCenter::G_BASE)) {
        account = json::getString(*base, "account");
        timeStamp = json::get<int64_t>(*base, "timeStamp");
        nick = json::getString(*base, "nick");
        cash = json::getInt(*base, "cash");
        selected = json::getInt(*base, "selected");
        energy = json::getInt(*base, "energy");
        money = json::getInt(*base, "money");
        levelProgress = json::getInt(*base, "levelProgress");
        maxCombo = json::getInt(*base, "maxCombo");
        startDay = json::get<int64_t>(*base, "startDay");
        giftGet = json::getInt(*base, "giftGet");
        // Keys and indexes both start at 1, so element 0 stays unused.
        for (int i = 1; i <= PROP_COUNT; ++i) {
            ownProp[i] = json::getInt(*base, ("ownProp" + std::to_string(i)).c_str());
            usePropOn[i] = json::getBool(*base, ("useProp" + std::to_string(i)).c_str());
        }
        audioOn = json::getBool(*base, "AudioOn");
        musicOn = json::getBool(*base, "MusicOn");
    }
    if (const auto* kr = docOf(DataCenter::G_KINGROAD)) krProgress = json::getInt(*kr, "progress");
    updateGift();
    // Must follow the reading of the switches. Without a base record both are false and the
    // volumes become 0.
    Audio::setEffectsVolume(audioOn ? 1.0f : 0.0f);
    Audio::setBackgroundMusicVolume(musicOn ? 1.0f : 0.0f);
    // The professions in use are 0 and 2.
    for (int prof : {0, 2}) charInfos.insert(prof, CharInfo::create(prof));
    return true;
}

void GlobalInfo::initSelectedChar(int prof) {
    selected = prof;
    CharInfo* hero = charInfos.at(prof);
    if (!hero) {
        ENG_ERROR("%s function:%s line:%d", "jni/../../Classes/info/GlobalInfo", "initSelectedChar", 138);
        return;
    }
    curCharInfo = hero;
    // Set before initSelected, so code running inside it already finds the new hero as current.
    GameContext::charInfo = hero;
    hero->initSelected();
}

void GlobalInfo::addMoney(int amount, int /*reason*/) {
    if (amount == 0) return;
    money = addSaturated(money, amount);
    // Spending is a negative amount but is reported as a positive one: -300 counts as 300 gold
    // consumed.
    if (amount < 0) AchievementManager::instance().onGoldConsume(-amount);
    dc().setGlobalBase("money", eng::Value(money));
}

void GlobalInfo::addCash(int amount, int reason) {
    if (amount == 0) return;
    cash = addSaturated(cash, amount);
    if (amount < 0) {
        QuestManager::getInstance().update(3, -amount, false);
        AchievementManager::instance().onDiaConsume(-amount);
    }
    dc().setGlobalBase("cash", eng::Value(cash));
    // Spending is reported as one purchase with the reason as item id, so buyFashion's call gives
    // item "106" at price 1000. Gains are reported only for reasons up to 9999; above that they
    // are just saved.
    if (amount < 0)
        TDCCItem::onPurchase(std::to_string(reason), 1, -amount);
    else if (reason <= 9999)
        TDCCVirtualCurrency::onReward(amount, std::to_string(reason));
}

// Replaces the balance without touching quests, achievements or analytics, unlike addCash.
void GlobalInfo::setCash(int v) {
    cash = v;
    dc().setGlobalBase("cash", eng::Value(v));
}

void GlobalInfo::setMoney(int v) {
    money = v;
    dc().setGlobalBase("money", eng::Value(v));
}

void GlobalInfo::setEnergy(int v) {
    energy = std::min(v, MAX_ENERGY);
    dc().setGlobalBase("energy", eng::Value(energy));
}

void GlobalInfo::setLevelProgress(int v) {
    // Progress never goes back: replaying level 3 with progress 12 writes nothing.
    if (v <= levelProgress) return;
    levelProgress = v;
    dc().setGlobalBase("levelProgress", eng::Value(v));
}

// Stores the value as given, even if it is lower than before.
void GlobalInfo::setKRProgresss(int v) {
    krProgress = v;
    dc().setCache(DataCenter::G_KINGROAD, "progress", eng::Value(v));
}

void GlobalInfo::setMaxCombo(int v) {
    if (v <= maxCombo) return;
    maxCombo = v;
    dc().setGlobalBase("maxCombo", eng::Value(v));
}

// An index outside 1 to 4 reads as 0 owned, so hasProp is false for it.
int GlobalInfo::getProp(int i) const { return validProp(i) ? ownProp[i] : 0; }
bool GlobalInfo::isPropSet(int i) const { return validProp(i) && usePropOn[i]; }

// n may be negative, as in useProp; the count has no floor here, so callers check hasProp first.
void GlobalInfo::addProp(int i, int n) {
    if (!validProp(i)) return;
    ownProp[i] += n;
    dc().setGlobalBase("ownProp" + std::to_string(i), eng::Value(ownProp[i]));
}

void GlobalInfo::setProp(int i, bool on) {
    if (!validProp(i)) return;
    usePropOn[i] = on;
    dc().setGlobalBase("useProp" + std::to_string(i), eng::Value(on));
    dc().flush(false);
}

// Changes only the switch and its saved copy; in this class the volumes are set from the switches
// in init.
void GlobalInfo::setSound(bool on, bool isMusic) {
    if (isMusic) {
        musicOn = on;
        dc().setCache(DataCenter::G_BASE, "MusicOn", eng::Value(on));
    } else {
        audioOn = on;
        dc().setCache(DataCenter::G_BASE, "AudioOn", eng::Value(on));
    }
}

void GlobalInfo::setGitf(const std::string& name) {
    dc().setCache(DataCenter::G_GIFT, name, eng::Value(true));
    // Reads the flags again, so a name such as "Vip" takes effect in memory at once.
    updateGift();
}

void GlobalInfo::updateGift() {
    const auto* gift = docOf(DataCenter::G_GIFT);
    // Without the document the flags keep their earlier values. A change of isVip reaches the
    // hero's stats only at the next CharInfo::updateProp.
    if (!gift) return;
    isVip = eng::json::getBool(*gift, "Vip");
    isMars = eng::json::getBool(*gift, "Mars");
    isPet = eng::json::getBool(*gift, "Pet");
    isStrengthen = eng::json::getBool(*gift, "Strengthen");
    isSign = eng::json::getBool(*gift, "Sign");
}

}  // namespace zel
