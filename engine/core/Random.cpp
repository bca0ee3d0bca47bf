/*
 * Keeps the shared generators as function-local statics, built on first use, and reseeds them
 * together from one number.
 */
#include "engine/core/Random.h"

namespace eng {

Rand48& rand48() {
    static Rand48 r;
    return r;
}
std::mt19937& sharedMt() {
    static std::mt19937 mt;
    return mt;
}
std::mt19937& cosmeticRandom() {
    static std::mt19937 mt(12345u);
    return mt;
}

void seedAll(uint32_t seed) {
    rand48().seed48(static_cast<long>(seed));
    sharedMt().seed(seed);
    // The XOR gives this stream a different seed from sharedMt, so the two sequences differ.
    cosmeticRandom().seed(seed ^ 0x9e3779b9u);
}

}  // namespace eng
