#pragma once
// TEMPORARY stand-in until the reader core lands.
namespace zel {
struct PropData {
    int atk = 0, def = 0, maxHp = 0, maxSp = 0, crtRate = 0, power = 0;
};
}  // namespace zel
