#pragma once
// Injectable random sources, all seedable.
#include <cstdint>
#include <random>

namespace eng {

// 48-bit linear congruential generator with srand48/lrand48/drand48 semantics.
class Rand48 {
public:
    explicit Rand48(long seed = 0) { seed48(seed); }
    void seed48(long seed) { x_ = ((static_cast<uint64_t>(seed) & 0xffffffffu) << 16) | 0x330e; }
    // Next value in [0, 2^31).
    long next() { step(); return static_cast<long>(x_ >> 17); }
    // Next value in [0, 1).
    double nextDouble() { step(); return static_cast<double>(x_) / static_cast<double>(1ull << 48); }
    uint64_t state() const { return x_; }

private:
    void step() { x_ = (0x5deece66dull * x_ + 0xb) & ((1ull << 48) - 1); }
    uint64_t x_ = 0;
};

// The game's generator: drops, lotto draws, battle chances.
Rand48& rand48();
// The engine's shared Mersenne Twister (weighted rolls, daily quests).
std::mt19937& sharedMt();
// Cosmetic stream: shakes, jitter, sound pickers; never touches gameplay.
std::mt19937& cosmeticRandom();

// Seeds every source from one number (the host's --seed).
void seedAll(uint32_t seed);

}  // namespace eng
