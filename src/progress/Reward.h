#pragma once
// One reward drawn from a lotto row.
namespace zel {

struct Reward {
    int itemId = 0;
    int count = 0;
    int chance = 0;
};

}  // namespace zel
