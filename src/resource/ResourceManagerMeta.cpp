// Readers and lookups of the meta tables: shop, lotto, sign-in gifts, guide,
// leaderboards, achievements, quests and arena.
#include <cmath>
#include <iterator>
#include <limits>

#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/ConfigReader.h"
#include "resource/FieldDesc.h"
#include "resource/ResourceManager.h"

namespace zel {

using eng::json::read;

namespace {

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
    forEachRow("shop.json", kCappedRows, [this](const JValue& row) {
        auto d = std::make_unique<ShopData>();
        read(row, "id", d->id);
        read(row, "diamondCost", d->diamondCost);
        read(row, "moneyCost", d->moneyCost);
        readText(row, "name", d->name);
        readText(row, "detail", d->detail);
        read(row, "money", d->money);
        read(row, "diamond", d->diamond);
        readText(row, "items", d->items);
        read(row, "discount", d->discount);
        const int key = d->id;
        storeLast(shops_, key, std::move(d));
    });
}

void ResourceManager::loadLottoData() {
    forEachRow("lotto.json", kAllRows, [this](const JValue& row) {
        auto d = std::make_unique<LottoData>();
        read(row, "id", d->id);
        if (d->id == 0) return;
        read(row, "type", d->type);
        static FieldDesc entryDesc[] = {
            ZEL_REPEATED(FieldDesc::INT, "itemId%d", LottoEntry, itemId),
            ZEL_REPEATED(FieldDesc::INT, "itemNum%d", LottoEntry, itemNum),
            ZEL_REPEATED(FieldDesc::INT, "itemChance%d", LottoEntry, itemChance),
        };
        constexpr int kDescs = static_cast<int>(std::size(entryDesc));
        for (int n = 0; n < LottoData::kMaxEntries; ++n) {
            LottoEntry& e = d->entries[n];
            formatKeys(entryDesc, kDescs, n);
            fillData(entryDesc, kDescs, recordBytes(e), row);
            if (e.itemId == 0 && e.itemNum == 0 && e.itemChance == 0) break;
            d->count = n + 1;
        }
        if (d->count == 0) return;
        d->init();
        const int id = d->id;
        storeFirst(lottos_, id, std::move(d));
    });
}

void ResourceManager::loadDailyGiftData() {
    forEachRow("dailyGift.json", kCappedRows, [this](const JValue& row) {
        auto d = std::make_unique<DailyData>();
        read(row, "id", d->id);
        read(row, "itemId", d->itemId);
        read(row, "num", d->num);
        const int key = d->id;
        storeLast(dailyGifts_, key, std::move(d));
    });
}

void ResourceManager::loadGuideData() {
    forEachRow("guide.json", kCappedRows, [this](const JValue& row) {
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
        readText(row, "content", d->content);
        read(row, "scene", d->scene);
        readTruncated(row, "isDelay", d->isDelay);
        const int key = d->id;
        storeLast(guides_, key, std::move(d));
    });
}

void ResourceManager::loadRankData() {
    forEachRow("rank.json", kCappedRows, [this](const JValue& row) {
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
        storeLast(ranks_, key, std::move(d));
    });
}

void ResourceManager::loadFakeRankData() {
    forEachRow("fakeRank.json", kCappedRows, [this](const JValue& row) {
        auto d = std::make_unique<FakeRankData>();
        read(row, "id", d->id);
        read(row, "rankId", d->rankId);
        read(row, "rank", d->rank);
        read(row, "maxValue", d->maxValue);
        read(row, "minValue", d->minValue);
        read(row, "baseValue", d->baseValue);
        readText(row, "charName", d->charName);
        const int key = d->id;
        storeLast(fakeRanks_, key, std::move(d));
    });
}

void ResourceManager::loadAchievementData() { loadAchievementData(AchievementManager::instance()); }

void ResourceManager::loadAchievementData(AchievementManager& manager) {
    forEachRow("achievement.json", kAllRows, [this, &manager](const JValue& row) {
        auto d = std::make_shared<Achievement>();
        read(row, "type", d->type);
        readText(row, "name", d->name);
        readText(row, "desc", d->desc);
        readText(row, "obj", d->obj);
        read(row, "values", d->values);
        read(row, "maxObj", d->maxObj);
        readText(row, "gold", d->gold);
        readText(row, "cash", d->cash);
        readText(row, "exps", d->exps);
        achievements_.try_emplace(d->type, d);
        manager.addAchievementItem(std::move(d));
    });
}

void ResourceManager::loadQuestData() { loadQuestData(QuestManager::getInstance()); }

void ResourceManager::loadQuestData(QuestManager& manager) {
    forEachRow("quest.json", kAllRows, [this, &manager](const JValue& row) {
        auto d = std::make_shared<QuestData>();
        read(row, "id", d->id);
        readText(row, "name", d->name);
        readText(row, "desc", d->desc);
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
    forEachRow("arena.json", kAllRows, [this](const JValue& row) {
        auto d = std::make_unique<ArenaData>();
        read(row, "id", d->id);
        read(row, "level", d->level);
        read(row, "power", d->power);
        read(row, "ranking", d->ranking);
        readText(row, "name", d->name);
        read(row, "time", d->time);
        const int key = d->id;
        storeFirst(arenas_, key, std::move(d));
    });
}

const ShopData* ResourceManager::getShopData(int id) const { return findRecord(shops_, id); }
const LottoData* ResourceManager::getLottoData(int id) const { return findRecord(lottos_, id); }
const DailyData* ResourceManager::getDailyData(int id) const { return findRecord(dailyGifts_, id); }
const GuideData* ResourceManager::getGuideData(int id) const { return findRecord(guides_, id); }
const RankData* ResourceManager::getRankData(int id) const { return findRecord(ranks_, id); }
const ArenaData* ResourceManager::getArenaData(int id) const { return findRecord(arenas_, id); }
Achievement* ResourceManager::getAchievementData(int type) const { return findRecord(achievements_, type); }
QuestData* ResourceManager::getQuestData(int id) const { return findRecord(quests_, id); }

const FakeRankData* ResourceManager::getFakeRankData(int rankId, int rank) const {
    for (const auto& [id, d] : fakeRanks_)
        if (d->rankId == rankId && d->rank == rank) return d.get();
    return nullptr;
}

}  // namespace zel
