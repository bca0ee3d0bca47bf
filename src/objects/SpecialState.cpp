/*
 * Keeps one bit per state in a 64-bit mask, where a counted state holds its bit until its clears
 * match its sets.
 */
#include "objects/SpecialState.h"

namespace zel {

void SpecialState::setState(int s) {
    if (s < 0 || s >= 64) return;
    if (isCounted(s)) ++counts[s];
    mask |= uint64_t{1} << s;
}

void SpecialState::clearState(int s) {
    if (s < 0 || s >= 64) return;
    if (isCounted(s)) {
        auto it = counts.find(s);
        // A clear without a matching set stops here.
        if (it == counts.end() || it->second <= 0) return;
        if (--it->second > 0) return;
        counts.erase(it);
    }
    mask &= ~(uint64_t{1} << s);
}

int SpecialState::count(int s) const {
    auto it = counts.find(s);
    return it == counts.end() ? 0 : it->second;
}

}  // namespace zel
