// Readers and lookups of the meta tables: shop, lotto, sign-in gifts, guide,
// leaderboards, achievements, quests and arena.
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/ConfigReader.h"
#include "resource/FieldDesc.h"
#include "resource/ResourceManager.h"

namespace zel {

using eng::json::read;

namespace {

// A JSON number cut towards zero to an int; out-of-range values saturate.
void readTruncated(TableRow& row, const char* key, int& out) {
    double v = 0;
    if (!row.read(key, v)) return;
    v = std::trunc(v);
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) out = std::numeric_limits<int>::max();
    else if (v <= static_cast<double>(std::numeric_limits<int>::min())) out = std::numeric_limits<int>::min();
    else out = static_cast<int>(v);
}

}  // namespace

void ResourceManager::loadShopData() {
    forEachRow("shop.json", kCappedRows, [this](TableRow& row) {
        auto d = std::make_unique<ShopData>();
        row.read("id", d->id);
        row.read("diamondCost", d->diamondCost);
        row.read("moneyCost", d->moneyCost);
        row.readText("name", d->name);
        row.readText("detail", d->detail);
        row.read("money", d->money);
        row.read("diamond", d->diamond);
        row.readText("items", d->items);
        row.read("discount", d->discount);
        const int key = d->id;
        storeLast(shops_, key, std::move(d));
    });
}

void ResourceManager::loadLottoData() {
    static const FieldDesc kEntryFields[] = {
        ZEL_REPEATED(FieldDesc::INT, "itemId%d", LottoEntry, itemId),
        ZEL_REPEATED(FieldDesc::INT, "itemNum%d", LottoEntry, itemNum),
        ZEL_REPEATED(FieldDesc::INT, "itemChance%d", LottoEntry, itemChance),
    };
    TableRow row;
    std::vector<FieldSlots> entryFields;  // by entry
    entryFields.reserve(LottoData::kMaxEntries);
    for (int n = 0; n < LottoData::kMaxEntries; ++n)
        entryFields.emplace_back(row, kEntryFields, static_cast<int>(std::size(kEntryFields)), n);
    forEachRow("lotto.json", kAllRows, row, [&](TableRow& r) {
        auto d = std::make_unique<LottoData>();
        r.read("id", d->id);
        if (d->id == 0) return;
        r.read("type", d->type);
        for (int n = 0; n < LottoData::kMaxEntries; ++n) {
            LottoEntry& e = d->entries[n];
            entryFields[n].fill(recordBytes(e), r);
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
    forEachRow("dailyGift.json", kCappedRows, [this](TableRow& row) {
        auto d = std::make_unique<DailyData>();
        row.read("id", d->id);
        row.read("itemId", d->itemId);
        row.read("num", d->num);
        const int key = d->id;
        storeLast(dailyGifts_, key, std::move(d));
    });
}

void ResourceManager::loadGuideData() {
    forEachRow("guide.json", kCappedRows, [this](TableRow& row) {
        auto d = std::make_unique<GuideData>();
        row.read("id", d->id);
        row.read("type", d->type);
        row.read("handType", d->handType);
        int x = 0, y = 0, w = 0, h = 0;
        row.read("posX", x);
        row.read("posY", y);
        row.read("width", w);
        row.read("height", h);
        d->rect = GuideRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
        row.read("nextId", d->nextId);
        row.read("introPos", d->introPos);
        row.readText("content", d->content);
        row.read("scene", d->scene);
        readTruncated(row, "isDelay", d->isDelay);
        const int key = d->id;
        storeLast(guides_, key, std::move(d));
    });
}

void ResourceManager::loadRankData() {
    forEachRow("rank.json", kCappedRows, [this](TableRow& row) {
        auto d = std::make_unique<RankData>();
        row.read("id", d->id);
        row.read("rankId", d->rankId);
        row.read("maxValue", d->maxValue);
        row.read("minValue", d->minValue);
        row.read("base", d->base);
        row.read("baseParam", d->baseParam);
        row.read("bloodParam", d->bloodParam);
        row.read("timeParam", d->timeParam);
        row.read("comboParam", d->comboParam);
        row.read("tuner", d->tuner);
        const int key = d->id;
        storeLast(ranks_, key, std::move(d));
    });
}

void ResourceManager::loadFakeRankData() {
    forEachRow("fakeRank.json", kCappedRows, [this](TableRow& row) {
        auto d = std::make_unique<FakeRankData>();
        row.read("id", d->id);
        row.read("rankId", d->rankId);
        row.read("rank", d->rank);
        row.read("maxValue", d->maxValue);
        row.read("minValue", d->minValue);
        row.read("baseValue", d->baseValue);
        row.readText("charName", d->charName);
        const int key = d->id;
        storeLast(fakeRanks_, key, std::move(d));
    });
}

void ResourceManager::loadAchievementData() { loadAchievementData(AchievementManager::instance()); }

void ResourceManager::loadAchievementData(AchievementManager& manager) {
    forEachRow("achievement.json", kAllRows, [this, &manager](TableRow& row) {
        auto d = std::make_shared<Achievement>();
        row.read("type", d->type);
        row.readText("name", d->name);
        row.readText("desc", d->desc);
        row.readText("obj", d->obj);
        row.read("values", d->values);
        row.read("maxObj", d->maxObj);
        row.readText("gold", d->gold);
        row.readText("cash", d->cash);
        row.readText("exps", d->exps);
        achievements_.try_emplace(d->type, d);
        manager.addAchievementItem(std::move(d));
    });
}

void ResourceManager::loadQuestData() { loadQuestData(QuestManager::getInstance()); }

void ResourceManager::loadQuestData(QuestManager& manager) {
    forEachRow("quest.json", kAllRows, [this, &manager](TableRow& row) {
        auto d = std::make_shared<QuestData>();
        row.read("id", d->id);
        row.readText("name", d->name);
        row.readText("desc", d->desc);
        row.read("type", d->type);
        row.read("gold", d->gold);
        row.read("diamond", d->diamond);
        row.read("exps", d->exps);
        row.read("obj", d->obj);
        row.read("num", d->num);
        row.read("level", d->level);
        row.read("record", d->record);
        row.read("rate", d->rate);
        row.read("color1", d->color1);
        row.read("color2", d->color2);
        row.read("color3", d->color3);
        row.read("color4", d->color4);
        quests_.try_emplace(d->id, d);
        manager.addQuestItem(std::move(d));
    });
}

void ResourceManager::loadArenaData() {
    static const FieldDesc kArenaFields[] = {
        ZEL_FIELD(FieldDesc::INT, "id", ArenaData, id),          ZEL_FIELD(FieldDesc::INT, "level", ArenaData, level),
        ZEL_FIELD(FieldDesc::INT, "power", ArenaData, power),    ZEL_FIELD(FieldDesc::INT, "ranking", ArenaData, ranking),
        ZEL_FIELD(FieldDesc::TEXT, "name", ArenaData, name),     ZEL_FIELD(FieldDesc::INT, "time", ArenaData, time),
    };
    TableRow row;
    const FieldSlots fields(row, kArenaFields);
    forEachRow("arena.json", kAllRows, row, [&](const TableRow& r) {
        auto d = std::make_unique<ArenaData>();
        fields.fill(recordBytes(*d), r);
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
