#include "info/GlobalInfo.h"

#include <algorithm>

#include "app/Analytics.h"
#include "data/DataCenter.h"
#include "engine/core/Json.h"
#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"

namespace zel {

bool GlobalInfo::init() {
    auto& dc = DataCenter::instance();
    if (const auto* base = dc.getCacheDoc(DataCenter::G_BASE); base && base->IsObject()) {
        account = eng::json::getString(*base, "account");
        cash = eng::json::getInt(*base, "cash");
        money = eng::json::getInt(*base, "money");
        energy = eng::json::getInt(*base, "energy");
        levelProgress = eng::json::getInt(*base, "levelProgress");
        audioOn = eng::json::getBool(*base, "AudioOn");
        musicOn = eng::json::getBool(*base, "MusicOn");
    }
    updateGift();
    return true;
}

void GlobalInfo::addMoney(int amount, int) {
    if (amount == 0) return;
    money += amount;
    if (amount < 0) AchievementManager::instance().onGoldConsume(-amount);
    DataCenter::instance().setGlobalBase("money", eng::Value(money));
}

void GlobalInfo::addCash(int amount, int reason) {
    if (amount == 0) return;
    cash += amount;
    if (amount < 0) {
        QuestManager::getInstance().update(3, -amount, false);
        AchievementManager::instance().onDiaConsume(-amount);
    }
    DataCenter::instance().setGlobalBase("cash", eng::Value(cash));
    if (amount < 0)
        analytics().onPurchase(std::to_string(reason), 1, -static_cast<double>(amount));
    else if (reason <= 9999)
        analytics().onReward(amount, std::to_string(reason));
}

void GlobalInfo::setEnergy(int v) {
    energy = std::min(v, MAX_ENERGY);
    DataCenter::instance().setGlobalBase("energy", eng::Value(energy));
}

void GlobalInfo::setSound(bool on, bool isMusic) {
    (isMusic ? musicOn : audioOn) = on;
    DataCenter::instance().setCache(DataCenter::G_BASE, isMusic ? "MusicOn" : "AudioOn", eng::Value(on));
}

void GlobalInfo::setGitf(const std::string& name) {
    DataCenter::instance().setCache(DataCenter::G_GIFT, name, eng::Value(true));
    updateGift();
}

void GlobalInfo::updateGift() {
    const auto* gift = DataCenter::instance().getCacheDoc(DataCenter::G_GIFT);
    if (!gift || !gift->IsObject()) return;
    isVip = eng::json::getBool(*gift, "Vip");
    isMars = eng::json::getBool(*gift, "Mars");
    isPet = eng::json::getBool(*gift, "Pet");
    isStrengthen = eng::json::getBool(*gift, "Strengthen");
    isSign = eng::json::getBool(*gift, "Sign");
}

}  // namespace zel
