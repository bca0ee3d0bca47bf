#pragma once
// Slow motion: sets the time scale of one scheduler for a while.
namespace eng { class Scheduler; }

namespace zel {

class SlowMotion {
public:
    enum Type { NONE = -1, LEVEL_0 = 0, LEVEL_1 = 1, LEVEL_2 = 2 };

    explicit SlowMotion(eng::Scheduler* scheduler);

    static float getSlowMotionTimeScale(int level);
    void start(int level, float seconds);
    void reset();
    void doUpdate(float dt);

    eng::Scheduler* scheduler;
    int level;
    float remaining;
};

}  // namespace zel
