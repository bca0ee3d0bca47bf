#pragma once

namespace zel {

// One basic-attack combo, keyed by profession; only the first count skills are meaningful.
struct ComboActionData {
    int id = 0;
    int skill[5] = {0, 0, 0, 0, 0};
    int count = 0;
};

}  // namespace zel
