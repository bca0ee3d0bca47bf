#pragma once
#include <cstdint>

namespace zel {

// The identity of a battle object: its type code and the serial its kind's factory gave it.
// Ordered by serial first, then by type code.
struct GUID {
    uint32_t type = 0;
    uint32_t serial = 0;

    // Both halves as one key (hit records are kept by it).
    constexpr uint64_t key() const { return (static_cast<uint64_t>(type) << 32) | serial; }
    constexpr bool operator==(const GUID& o) const { return type == o.type && serial == o.serial; }
    constexpr bool operator<(const GUID& o) const {
        return serial != o.serial ? serial < o.serial : type < o.type;
    }
};

}  // namespace zel
