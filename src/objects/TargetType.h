#pragma once
namespace zel {

// Targeting kinds of Unit::getTargets.
enum TargetType : int {
    TARGET_HOSTILE = 0,  // hostile units within a range
    TARGET_SELF = 1,
    TARGET_OWNER = 2,  // pets only
    TARGET_NONE = 3,
    TARGET_SELF_TOO = 4,
};

}  // namespace zel
