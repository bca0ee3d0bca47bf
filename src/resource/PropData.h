#pragma once
// The stat block shared by the profession, item, pet and bless records.
#include <cstdint>

namespace zel {

struct PropData {
    int32_t atk = 0;
    int32_t def = 0;
    int32_t maxHp = 0;
    int32_t maxSp = 0;
    int32_t crtRate = 0;
    int32_t power = 0;

    PropData& operator+=(const PropData& o) {
        atk += o.atk;
        def += o.def;
        maxHp += o.maxHp;
        maxSp += o.maxSp;
        crtRate += o.crtRate;
        power += o.power;
        return *this;
    }
    bool operator==(const PropData&) const = default;
};

}  // namespace zel
