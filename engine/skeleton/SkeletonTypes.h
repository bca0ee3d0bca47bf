#pragma once
// Small value types shared by the skeleton data and its instances.

namespace eng::skel {

struct SkeletonColor {
    float r = 1, g = 1, b = 1, a = 1;
    SkeletonColor operator*(const SkeletonColor& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const SkeletonColor&) const = default;
};

enum class SkeletonBlend { Normal, Additive, Multiply, Screen };

// How a bone takes its parent's world transform.
enum class BoneInherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

}  // namespace eng::skel
