#pragma once
namespace zel {

// A point of the battle world: x runs right, y is the height above the ground, z the depth.
struct Vec3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
};

}  // namespace zel
