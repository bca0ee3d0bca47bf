#pragma once
// The battle's draws. Game draws come from the 48-bit generator, so a seed replays a battle;
// cosmetic draws (shakes, jitter, sound pickers) from the cosmetic stream, which never moves
// a game number.
#include "engine/core/Random.h"

namespace zel {

// Uniform in [0, n); 0 for n <= 0.
inline int battleRandom(int n) { return n <= 0 ? 0 : static_cast<int>(eng::rand48().next() % n); }
// Uniform in [lo, hi]; lo when hi < lo.
inline int battleRandomRange(int lo, int hi) { return hi < lo ? lo : lo + battleRandom(hi - lo + 1); }
// Cosmetic, uniform in [-1, 1): a 31-bit value * 2^-31 * 2 - 1.
inline float cosmeticSigned() {
    const auto v = static_cast<double>(eng::cosmeticRandom()() & 0x7fffffffu);
    return static_cast<float>(v / 2147483648.0 * 2.0 - 1.0);
}
// Cosmetic, uniform in [0, n); 0 for n <= 0.
inline int cosmeticRandom(int n) { return n <= 0 ? 0 : static_cast<int>(eng::cosmeticRandom()() % static_cast<unsigned>(n)); }

}  // namespace zel
