// Readers and lookups of the meta tables: shop, lotto, sign-in gifts, guide,
// leaderboards, achievements, quests and arena.
#include <cmath>
#include <cstdio>
#include <limits>

#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/ResourceManager.h"
#include "resource/TableRows.h"

namespace zel {

using eng::json::read;
using rows::JValue;

namespace {

constexpr int kCappedRows = 100;

template <class T>
const T* find(const std::map<int, std::unique_ptr<T>>& table, int key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second.get();
}

template <class Ptr>
auto* findShared(const std::map<int, Ptr>& table, int key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second.get();
}

// A later row of a present key replaces the earlier record, which is freed.
template <class T>
void replace(std::map<int, std::unique_ptr<T>>& table, int key, std::unique_ptr<T> rec) {
    table.insert_or_assign(key, std::move(rec));
}

template <class T>
void keepFirst(std::map<int, std::unique_ptr<T>>& table, int key, std::unique_ptr<T> rec) {
    table.try_emplace(key, std::move(rec));
}

// A JSON number cut towards zero to an int; out-of-range values saturate.
void readTruncated(const JValue& row, const char* key, int& out) {
    double v = 0;
    if (!read(row, key, v)) return;
    v = std::trunc(v);
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) out = std::numeric_limits<int>::max();
    else if (v <= static_cast<double>(std::numeric_limits<int>::min())) out = std::numeric_limits<int>::min();
    else out = static_cast<int>(v);
}

}  // namespace

void ResourceManager::loadShopData() {
    rows::forEach(getConfigData("shop.json"), "shop.json", kCappedRows, [this](const JValue& row) {
        auto d = std::make_unique<ShopData>();
        read(row, "id", d->id);
        read(row, "diamondCost", d->diamondCost);
        read(row, "moneyCost", d->moneyCost);
        rows::readText(row, "name", d->name);
        rows::readText(row, "detail", d->detail);
        read(row, "money", d->money);
        read(row, "diamond", d->diamond);
        rows::readText(row, "items", d->items);
        read(row, "discount", d->discount);
        const int key = d->id;
        replace(shops_, key, std::move(d));
    });
}

void ResourceManager::loadLottoData() {
    rows::forEach(getConfigData("lotto.json"), "lotto.json", -1, [this](const JValue& row) {
        auto d = std::make_unique<LottoData>();
        read(row, "id", d->id);
        if (d->id == 0) return;
        read(row, "type", d->type);
        char key[32];
        for (int n = 0; n < LottoData::kMaxEntries; ++n) {
            LottoEntry& e = d->entries[n];
            std::snprintf(key, sizeof key, "itemId%d", n);
            read(row, key, e.itemId);
            std::snprintf(key, sizeof key, "itemNum%d", n);
            read(row, key, e.itemNum);
            std::snprintf(key, sizeof key, "itemChance%d", n);
            read(row, key, e.itemChance);
            if (e.itemId == 0 && e.itemNum == 0 && e.itemChance == 0) break;
            d->count = n + 1;
        }
        if (d->count == 0) return;
        d->init();
        const int id = d->id;
        keepFirst(lottos_, id, std::move(d));
    });
}

void ResourceManager::loadDailyGiftData() {
    rows::forEach(getConfigData("dailyGift.json"), "dailyGift.json", kCappedRows, [this](const JValue& row) {
        auto d = std::make_unique<DailyData>();
        read(row, "id", d->id);
        read(row, "itemId", d->itemId);
        read(row, "num", d->num);
        const int key = d->id;
        replace(dailyGifts_, key, std::move(d));
    });
}

void ResourceManager::loadGuideData() {
    rows::forEach(getConfigData("guide.json"), "guide.json", kCappedRows, [this](const JValue& row) {
        auto d = std::make_unique<GuideData>();
        read(row, "id", d->id);
        read(row, "type", d->type);
        read(row, "handType", d->handType);
        int x = 0, y = 0, w = 0, h = 0;
        read(row, "posX", x);
        read(row, "posY", y);
        read(row, "width", w);
        read(row, "height", h);
        d->rect = GuideRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
        read(row, "nextId", d->nextId);
        read(row, "introPos", d->introPos);
        rows::readText(row, "content", d->content);
        read(row, "scene", d->scene);
        readTruncated(row, "isDelay", d->isDelay);
        const int key = d->id;
        replace(guides_, key, std::move(d));
    });
}

void ResourceManager::loadRankData() {
    rows::forEach(getConfigData("rank.json"), "rank.json", kCappedRows, [this](const JValue& row) {
        auto d = std::make_unique<RankData>();
        read(row, "id", d->id);
        read(row, "rankId", d->rankId);
        read(row, "maxValue", d->maxValue);
        read(row, "minValue", d->minValue);
        read(row, "base", d->base);
        read(row, "baseParam", d->baseParam);
        read(row, "bloodParam", d->bloodParam);
        read(row, "timeParam", d->timeParam);
        read(row, "comboParam", d->comboParam);
        read(row, "tuner", d->tuner);
        const int key = d->id;
        replace(ranks_, key, std::move(d));
    });
}

void ResourceManager::loadFakeRankData() {
    rows::forEach(getConfigData("fakeRank.json"), "fakeRank.json", kCappedRows, [this](const JValue& row) {
        auto d = std::make_unique<FakeRankData>();
        read(row, "id", d->id);
        read(row, "rankId", d->rankId);
        read(row, "rank", d->rank);
        read(row, "maxValue", d->maxValue);
        read(row, "minValue", d->minValue);
        read(row, "baseValue", d->baseValue);
        rows::readText(row, "charName", d->charName);
        const int key = d->id;
        replace(fakeRanks_, key, std::move(d));
    });
}

void ResourceManager::loadAchievementData() { loadAchievementData(AchievementManager::instance()); }

void ResourceManager::loadAchievementData(AchievementManager& manager) {
    rows::forEach(getConfigData("achievement.json"), "achievement.json", -1, [this, &manager](const JValue& row) {
        auto d = std::make_shared<Achievement>();
        read(row, "type", d->type);
        rows::readText(row, "name", d->name);
        rows::readText(row, "desc", d->desc);
        rows::readText(row, "obj", d->obj);
        read(row, "values", d->values);
        read(row, "maxObj", d->maxObj);
        rows::readText(row, "gold", d->gold);
        rows::readText(row, "cash", d->cash);
        rows::readText(row, "exps", d->exps);
        achievements_.try_emplace(d->type, d);
        manager.addAchievementItem(std::move(d));
    });
}

void ResourceManager::loadQuestData() { loadQuestData(QuestManager::getInstance()); }

void ResourceManager::loadQuestData(QuestManager& manager) {
    rows::forEach(getConfigData("quest.json"), "quest.json", -1, [this, &manager](const JValue& row) {
        auto d = std::make_shared<QuestData>();
        read(row, "id", d->id);
        rows::readText(row, "name", d->name);
        rows::readText(row, "desc", d->desc);
        read(row, "type", d->type);
        read(row, "gold", d->gold);
        read(row, "diamond", d->diamond);
        read(row, "exps", d->exps);
        read(row, "obj", d->obj);
        read(row, "num", d->num);
        read(row, "level", d->level);
        read(row, "record", d->record);
        read(row, "rate", d->rate);
        read(row, "color1", d->color1);
        read(row, "color2", d->color2);
        read(row, "color3", d->color3);
        read(row, "color4", d->color4);
        quests_.try_emplace(d->id, d);
        manager.addQuestItem(std::move(d));
    });
}

void ResourceManager::loadArenaData() {
    rows::forEach(getConfigData("arena.json"), "arena.json", -1, [this](const JValue& row) {
        auto d = std::make_unique<ArenaData>();
        read(row, "id", d->id);
        read(row, "level", d->level);
        read(row, "power", d->power);
        read(row, "ranking", d->ranking);
        rows::readText(row, "name", d->name);
        read(row, "time", d->time);
        const int key = d->id;
        keepFirst(arenas_, key, std::move(d));
    });
}

const ShopData* ResourceManager::getShopData(int id) const { return find(shops_, id); }
const LottoData* ResourceManager::getLottoData(int id) const { return find(lottos_, id); }
const DailyData* ResourceManager::getDailyData(int id) const { return find(dailyGifts_, id); }
const GuideData* ResourceManager::getGuideData(int id) const { return find(guides_, id); }
const RankData* ResourceManager::getRankData(int id) const { return find(ranks_, id); }
const ArenaData* ResourceManager::getArenaData(int id) const { return find(arenas_, id); }
Achievement* ResourceManager::getAchievementData(int type) const { return findShared(achievements_, type); }
QuestData* ResourceManager::getQuestData(int id) const { return findShared(quests_, id); }

const FakeRankData* ResourceManager::getFakeRankData(int rankId, int rank) const {
    for (const auto& [id, d] : fakeRanks_)
        if (d->rankId == rankId && d->rank == rank) return d.get();
    return nullptr;
}

}  // namespace zel
