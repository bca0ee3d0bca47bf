#pragma once
// Draws random rewards from a lotto row on the game's 48-bit generator.
#include <functional>
#include <vector>

#include "progress/Reward.h"

namespace zel {

class LottoManager {
public:
    static constexpr int GOLD_ITEM = 2000;
    // The index every draw passes; 0 to 4 take the entry at that position of a pick row.
    static constexpr int DRAW = 5;

    // Empties out and fills it with the rewards drawn from row lottoId.
    static void lotto(int lottoId, std::vector<Reward>& out, int index);

    // Replaces lrand48 (tests); empty goes back to the game's generator.
    static void setRandomSource(std::function<long()> source);
};

}  // namespace zel
