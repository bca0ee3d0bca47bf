#pragma once
// The best record of one level, as the hero record keeps it and the save store writes it.

namespace zel {

struct LevelRecord {
    int id = 0;
    int grade = 0;  // lower is better; -1 = none
    int maxCombo = 0;
    float time = 0;  // seconds, lower is better
    bool firstEnter = false;
};

}  // namespace zel
