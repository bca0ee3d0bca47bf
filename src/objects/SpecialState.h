#pragma once
// The states that gate a unit's actions, as a bit mask; the two buff states are counted so
// that several sources may hold them.
#include <cstdint>
#include <map>

namespace zel {

class SpecialState {
public:
    enum State : int {
        BUSY = 0,
        ATTACK_WINDOW = 1,
        INVINCIBLE = 2,
        IRON_BODY = 3,
        ROOT_MOTION = 4,
        PROVOKING = 5,
        DEFENDING = 6,
        BUFF_INVINCIBLE = 11,  // counted
        BUFF_IRON_BODY = 12,   // counted
    };

    void setState(int s);
    // A counted state clears when its last holder lets go and never counts below 0.
    void clearState(int s);
    bool hasState(int s) const { return s >= 0 && s < 64 && (mask >> s) & 1u; }
    int count(int s) const;
    bool isInvincible() const { return hasState(INVINCIBLE) || hasState(BUFF_INVINCIBLE); }
    bool isIronBody() const { return hasState(IRON_BODY) || hasState(BUFF_IRON_BODY); }
    void reset() { mask = 0; counts.clear(); }

    uint64_t mask = 0;
    std::map<int, int> counts;

private:
    static bool isCounted(int s) { return s == BUFF_INVINCIBLE || s == BUFF_IRON_BODY; }
};

}  // namespace zel
