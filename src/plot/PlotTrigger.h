#pragma once
// Starts the story chapter the trigger table binds to a condition: the battle scene was built
// (its current scene id) or the level changed to another scene (the new scene id). A looping
// row is not saved: it plays once per run.
namespace zel {

enum TriggerType : int { TRIGGER_BATTLE_BUILT = 1, TRIGGER_SCENE_CHANGED = 2 };

class PlotTrigger {
public:
    static void init() {}
    static void checkTrigger(int type, int value);
    static void reset() { lastKind = lastId = checks = 0; }

    // What was last checked, and how many checks ran (tests).
    static inline int lastKind = 0, lastId = 0, checks = 0;
};

}  // namespace zel
