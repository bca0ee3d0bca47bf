#pragma once
// Skill cooldowns in integer milliseconds of the battle clock.
#include <map>

namespace zel {

class Cooldown {
public:
    enum State : int { COOLING = 0, JUST_FINISHED = 1, READY = 2 };

    void start(int cooldownId, int totalMs, int startTime);
    void reset();
    void update(int ms);
    bool isReady() const { return state == READY; }

    int id = 0;
    int state = READY;
    float progress = 1.f;  // 0 to 1
    int remainingMs = 0;
    int startTime = 0;
    int totalMs = 0;
};

class CooldownManager {
public:
    void start(int id, int totalMs, int startTime) { cooldowns[id].start(id, totalMs, startTime); }
    void reset(int id);
    void resetAll();
    Cooldown* getCooldown(int id);
    const Cooldown* getCooldown(int id) const;
    void update(int ms);
    // The frame time as the milliseconds cooldowns count: dt * 1000 truncated (1/60 s -> 16).
    static int toMs(float dt) { return static_cast<int>(dt * 1000.f); }

    std::map<int, Cooldown> cooldowns;
};

}  // namespace zel
