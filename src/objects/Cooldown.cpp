/*
 * Counts skill cooldowns down by elapsed milliseconds, with one entry per id in the manager's map.
 * A started cooldown is COOLING, spends one update in JUST_FINISHED, and then becomes READY.
 */
#include "objects/Cooldown.h"

namespace zel {

void Cooldown::start(int cooldownId, int total, int start) {
    id = cooldownId;
    totalMs = total;
    startTime = start;
    state = COOLING;
    progress = 0.f;
    remainingMs = total;
}

void Cooldown::reset() {
    state = READY;
    progress = 1.f;
    remainingMs = 0;
}

void Cooldown::update(int ms) {
    switch (state) {
        case COOLING:
            // With a total of 100 and steps of 16, the first update leaves 84 and a progress of
            // 0.16. A total of 0 goes straight to the other branch, so nothing is divided by zero.
            if (ms < remainingMs) {
                remainingMs -= ms;
                progress = 1.f - static_cast<float>(remainingMs) / static_cast<float>(totalMs);
            } else {
                progress = 1.f;
                remainingMs = 0;
                state = JUST_FINISHED;
            }
            break;
        case JUST_FINISHED: state = READY; break;
        default: break;
    }
}

void CooldownManager::reset(int id) {
    // The index operator creates a missing entry, so resetting an unknown id adds a ready
    // cooldown.
    Cooldown& c = cooldowns[id];
    c.id = id;
    c.reset();
}

void CooldownManager::resetAll() {
    for (auto& [id, c] : cooldowns) c.reset();
}

Cooldown* CooldownManager::getCooldown(int id) {
    auto it = cooldowns.find(id);
    return it == cooldowns.end() ? nullptr : &it->second;
}

const Cooldown* CooldownManager::getCooldown(int id) const {
    auto it = cooldowns.find(id);
    return it == cooldowns.end() ? nullptr : &it->second;
}

void CooldownManager::update(int ms) {
    for (auto& [id, c] : cooldowns) c.update(ms);
}

}  // namespace zel
