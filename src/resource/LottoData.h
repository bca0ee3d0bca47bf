#pragma once
// One lotto row ("lotto.json"): the entries a random reward is drawn from.
#include <array>

namespace zel {

struct LottoEntry {
    int itemId = 0;
    int itemNum = 0;
    int itemChance = 0;
    int percent = 0;  // cumulative share in whole percent, computed by init()
};

struct LottoData {
    static constexpr int kMaxEntries = 50;

    int id = 0;
    int type = 0;  // 1: pick one entry; otherwise every entry rolls on its own
    std::array<LottoEntry, kMaxEntries> entries{};
    int count = 0;

    // Cumulative percentages of the first `count` entries. The running sums are
    // 64-bit; when the chances sum to 0 or less every percent is 0, so a pick
    // draws nothing.
    void init();
};

}  // namespace zel
