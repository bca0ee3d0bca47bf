#pragma once
// The cache key of a skeleton: its name, followed by the decimal skin number when a skin is
// asked for (skin -1: no skin, the bare name). The skeleton cache, the resource loader and the
// skeleton sprites all form keys here.
#include <string>

namespace zel {

inline std::string skeletonKey(const std::string& name, int skin) {
    return skin == -1 ? name : name + std::to_string(skin);
}

}  // namespace zel
