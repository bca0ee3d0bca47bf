#pragma once
namespace zel {

// An axis-aligned box in the plane of x and height (y is the height): body, attack and gather
// boxes. Depth is compared separately.
struct Rect2D {
    float minX = 0.f;
    float minY = 0.f;
    float maxX = 0.f;
    float maxY = 0.f;
};

}  // namespace zel
