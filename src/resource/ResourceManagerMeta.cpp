// Readers and lookups of the meta tables: shop, lotto, sign-in gifts, guide,
// leaderboards, achievements, quests and arena.
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/AchievementData.h"
#include "resource/ConfigReader.h"
#include "resource/DescribedTable.h"
#include "resource/FieldDesc.h"
#include "resource/LottoData.h"
#include "resource/MetaData.h"
#include "resource/QuestData.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"

namespace zel {

using eng::json::read;

namespace {

// A JSON number cut towards zero to an int; out-of-range values saturate.
void readTruncated(TableRow& row, const char* key, int& out) {
    // Going through a double lets a fractional value be accepted: 2.9 gives 2 and -2.9 gives -2.
    // When the key is absent or has the wrong type, out keeps its value.
    double v = 0;
    if (!row.read(key, v)) return;
    v = std::trunc(v);
    // The limits are tested before the cast because converting a double outside the int range is
    // undefined behaviour. 3000000000 therefore ends as 2147483647.
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) out = std::numeric_limits<int>::max();
    else if (v <= static_cast<double>(std::numeric_limits<int>::min())) out = std::numeric_limits<int>::min();
    else out = static_cast<int>(v);
}

}  // namespace

void ResourceManager::loadShopData() {
// The member name doubles as the JSON key, so the names in ShopData must match the keys in the
// file.
#define SH(t, k) ZEL_FIELD(FieldDesc::t, #k, ShopData, k)
    static const FieldDesc kShopFields[] = {
        SH(INT, id),    SH(INT, diamondCost), SH(INT, moneyCost), SH(TEXT, name),     SH(TEXT, detail),
        SH(INT, money), SH(INT, diamond),     SH(TEXT, items),    SH(INT, discount),
    };
#undef SH
    readDescribedTable<ShopData>("shop.json", kCappedRows, kShopFields, KeepRow::Last, shops_);
}

void ResourceManager::loadLottoData() {
    static const FieldDesc kEntryFields[] = {
        ZEL_REPEATED(FieldDesc::INT, "itemId%d", LottoEntry, itemId),
        ZEL_REPEATED(FieldDesc::INT, "itemNum%d", LottoEntry, itemNum),
        ZEL_REPEATED(FieldDesc::INT, "itemChance%d", LottoEntry, itemChance),
    };
    // The row is created here and handed to forEachRow, because the field slots below are resolved
    // against this very object. It has to outlive the loop, and a different row would not share
    // its slot numbering.
    TableRow row;
    std::vector<FieldSlots> entryFields;  // by entry
    entryFields.reserve(LottoData::kMaxEntries);
    for (int n = 0; n < LottoData::kMaxEntries; ++n)
        entryFields.emplace_back(row, kEntryFields, static_cast<int>(std::size(kEntryFields)), n);
    forEachRow("lotto.json", kAllRows, row, [&](TableRow& r) {
        auto d = std::make_unique<LottoData>();
        r.read("id", d->id);
        // Id 0 marks a row to ignore; leaving here skips only this row, and the loop goes on with
        // the next.
        if (d->id == 0) return;
        r.read("type", d->type);
        for (int n = 0; n < LottoData::kMaxEntries; ++n) {
            LottoEntry& e = d->entries[n];
            entryFields[n].fill(recordBytes(e), r);
            // The first entry with all three numbers zero ends the list, so entries after a gap
            // are not counted: with entries 0 and 1 filled and 2 blank, count is 2 whatever entry
            // 3 holds. An entry with just a zero chance still counts.
            if (e.itemId == 0 && e.itemNum == 0 && e.itemChance == 0) break;
            d->count = n + 1;
        }
        // A row without a single entry is dropped before init, which therefore runs only on
        // records with their entries and count in place.
        if (d->count == 0) return;
        d->init();
        const int id = d->id;
        storeFirst(lottos_, id, std::move(d));
    });
}

void ResourceManager::loadDailyGiftData() {
    static const FieldDesc kDailyFields[] = {
        ZEL_FIELD(FieldDesc::INT, "id", DailyData, id),
        ZEL_FIELD(FieldDesc::INT, "itemId", DailyData, itemId),
        ZEL_FIELD(FieldDesc::INT, "num", DailyData, num),
    };
    readDescribedTable<DailyData>("dailyGift.json", kCappedRows, kDailyFields, KeepRow::Last, dailyGifts_);
}

void ResourceManager::loadGuideData() {
    forEachRow("guide.json", kCappedRows, [this](TableRow& row) {
        auto d = std::make_unique<GuideData>();
        row.read("id", d->id);
        row.read("type", d->type);
        row.read("handType", d->handType);
        // Read as ints and then converted, since GuideRect holds floats. Starting from 0 gives a
        // row without one of these keys a 0 in that place.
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
        // The one number of this table read through readTruncated, so a fractional delay such as
        // 1.5 is taken as 1.
        readTruncated(row, "isDelay", d->isDelay);
        const int key = d->id;
        storeLast(guides_, key, std::move(d));
    });
}

void ResourceManager::loadRankData() {
#define RK(k) ZEL_FIELD(FieldDesc::INT, #k, RankData, k)
    static const FieldDesc kRankFields[] = {
        RK(id),        RK(rankId),     RK(maxValue),  RK(minValue),   RK(base),
        RK(baseParam), RK(bloodParam), RK(timeParam), RK(comboParam), RK(tuner),
    };
#undef RK
    readDescribedTable<RankData>("rank.json", kCappedRows, kRankFields, KeepRow::Last, ranks_);
}

void ResourceManager::loadFakeRankData() {
#define FR(t, k) ZEL_FIELD(FieldDesc::t, #k, FakeRankData, k)
    static const FieldDesc kFakeRankFields[] = {
        FR(INT, id),       FR(INT, rankId),    FR(INT, rank),      FR(INT, maxValue),
        FR(INT, minValue), FR(INT, baseValue), FR(TEXT, charName),
    };
#undef FR
    // Stored by id, although getFakeRankData searches by rankId and rank; two rows with different
    // ids may thus carry the same pair.
    readDescribedTable<FakeRankData>("fakeRank.json", kCappedRows, kFakeRankFields, KeepRow::Last, fakeRanks_);
}

// Fills the shared manager; the overload below takes the manager as a parameter, so another
// instance can be filled the same way.
void ResourceManager::loadAchievementData() { loadAchievementData(AchievementManager::instance()); }

void ResourceManager::loadAchievementData(AchievementManager& manager) {
#define AC(t, k) ZEL_FIELD(FieldDesc::t, #k, Achievement, k)
    static const FieldDesc kAchievementFields[] = {
        AC(INT, type),    AC(TEXT, name), AC(TEXT, desc), AC(TEXT, obj),  AC(INT, values),
        AC(INT, maxObj),  AC(TEXT, gold), AC(TEXT, cash), AC(TEXT, exps),
    };
#undef AC
    readDescribedRows<Achievement>(
        "achievement.json", kAllRows, kAchievementFields, [] { return std::make_shared<Achievement>(); },
        [&](std::shared_ptr<Achievement> d) {
            // The table and the manager receive the same shared object, not copies. try_emplace
            // keeps the first row of a type, while the manager is handed every row: with two rows
            // of type 3, both reach it but getAchievementData(3) finds the first. The pointer is
            // copied here and moved only afterwards, since moving first would leave nothing to
            // store.
            achievements_.try_emplace(d->type, d);
            manager.addAchievementItem(std::move(d));
        });
}

void ResourceManager::loadQuestData() { loadQuestData(QuestManager::getInstance()); }

void ResourceManager::loadQuestData(QuestManager& manager) {
#define QS(t, k) ZEL_FIELD(FieldDesc::t, #k, QuestData, k)
    static const FieldDesc kQuestFields[] = {
        QS(INT, id),     QS(TEXT, name),   QS(TEXT, desc),  QS(INT, type),   QS(INT, gold),   QS(INT, diamond),
        QS(INT, exps),   QS(INT, obj),     QS(INT, num),    QS(INT, level),  QS(INT, record), QS(INT, rate),
        QS(INT, color1), QS(INT, color2),  QS(INT, color3), QS(INT, color4),
    };
#undef QS
    readDescribedRows<QuestData>(
        "quest.json", kAllRows, kQuestFields, [] { return std::make_shared<QuestData>(); },
        [&](std::shared_ptr<QuestData> d) {
            // As with achievements, a repeated id leaves the first quest in the table, yet each
            // row is passed to the manager.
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
    readDescribedTable<ArenaData>("arena.json", kAllRows, kArenaFields, KeepRow::First, arenas_);
}

const ShopData* ResourceManager::getShopData(int id) const { return findRecord(shops_, id); }
const LottoData* ResourceManager::getLottoData(int id) const { return findRecord(lottos_, id); }
const DailyData* ResourceManager::getDailyData(int id) const { return findRecord(dailyGifts_, id); }
const GuideData* ResourceManager::getGuideData(int id) const { return findRecord(guides_, id); }
const RankData* ResourceManager::getRankData(int id) const { return findRecord(ranks_, id); }
const ArenaData* ResourceManager::getArenaData(int id) const { return findRecord(arenas_, id); }
// Returns a mutable record, the same object that was given to AchievementManager, so a change made
// through this pointer shows there too. The same holds for getQuestData and QuestManager.
Achievement* ResourceManager::getAchievementData(int type) const { return findRecord(achievements_, type); }
QuestData* ResourceManager::getQuestData(int id) const { return findRecord(quests_, id); }

// Scans the whole table, because the pair asked for is not its key. The first match in the table's
// order wins and null means no such row; the record stays owned by fakeRanks_.
const FakeRankData* ResourceManager::getFakeRankData(int rankId, int rank) const {
    for (const auto& [id, d] : fakeRanks_)
        if (d->rankId == rankId && d->rank == rank) return d.get();
    return nullptr;
}

}  // namespace zel
