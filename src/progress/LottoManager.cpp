/*
 * Fills a reward list from one lotto row in one of two ways: rows of a type other than 1 test each
 * entry on its own, while type 1 rows yield at most one entry. Random numbers come through next(),
 * so a replaced source steers both ways.
 */
#include "progress/LottoManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "resource/LottoData.h"
#include "resource/ResourceManager.h"

namespace zel {

namespace {

std::function<long()>& source() {
    static std::function<long()> s;
    return s;
}

long next() { return source() ? source()() : eng::rand48().next(); }

// A draw result in [0, m) as lrand48() % m gives it.
int below(int m) { return static_cast<int>(next() % m); }

void add(std::vector<Reward>& out, const LottoEntry& e, int count) {
    // An entry with item 0 is a blank: it can be drawn but gives nothing.
    if (e.itemId != 0) out.push_back({e.itemId, count, e.itemChance});
}

}  // namespace

void LottoManager::setRandomSource(std::function<long()> s) { source() = std::move(s); }

void LottoManager::lotto(int lottoId, std::vector<Reward>& out, int index) {
    out.clear();
    const LottoData* row = ResourceManager::instance().getLottoData(lottoId);
    if (!row) return;
    const int n = std::min(row->count, LottoData::kMaxEntries);
    if (row->type != 1) {
        for (int i = 0; i < n; ++i) {
            const LottoEntry& e = row->entries[static_cast<size_t>(i)];
            // A chance of 100 is drawn 99 times in 100, as the tables were tuned with.
            if (!(below(100) + 1 < e.itemChance)) continue;
            int count = e.itemNum;
            // Gold above 10 varies by up to 5 either way: 20 becomes 15 to 25.
            if (e.itemId == GOLD_ITEM && count > 10) count = count + 5 - below(11);
            add(out, e, count);
        }
        return;
    }
    if (index >= 0 && index <= 4) {
        if (index < n) add(out, row->entries[static_cast<size_t>(index)], row->entries[static_cast<size_t>(index)].itemNum);
        return;
    }
    const int r = below(100);
    for (int i = 0; i < n; ++i) {
        const LottoEntry& e = row->entries[static_cast<size_t>(i)];
        // percent works as a running total: with 30 and 100, a draw of 29 takes the first entry
        // and 30 the second.
        if (e.percent > r) {
            add(out, e, e.itemNum);
            return;
        }
    }
}

}  // namespace zel
