/*
 * Turns entry chances into cumulative whole percents: 1, 1, 2 become 25, 50, 100.
 */
#include "resource/LottoData.h"

#include <cstdint>

namespace zel {

void LottoData::init() {
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) sum += entries[i].itemChance;
    int64_t running = 0;
    for (int i = 0; i < count; ++i) {
        running += entries[i].itemChance;
        // Division truncates: 1, 1, 1 give 33, 66, 100.
        entries[i].percent = sum > 0 ? static_cast<int>(running * 100 / sum) : 0;
    }
}

}  // namespace zel
