/*
 * Turns an attack number into a spark angle: 13 leaves 4, giving 0 degrees.
 */
#include "objects/Hit.h"

namespace zel {

float Hit::calcRotate(int /*dir*/, unsigned seqno) {
    return -40.f + 10.f * static_cast<float>(seqno % 9);
}

}  // namespace zel
