#pragma once
// The story triggers: a story chapter bound to a battle moment (kind 1: a level's cut scene at
// the battle's start, kind 2: entering a scene).
//
// Stand-in: the triggers' table and the chapters they start come with the story scripting;
// until then a check only counts what was asked.
namespace zel {

class PlotTrigger {
public:
    static void checkTrigger(int kind, int id) {
        lastKind = kind;
        lastId = id;
        ++checks;
    }
    static void reset() { lastKind = lastId = checks = 0; }

    static inline int lastKind = 0, lastId = 0, checks = 0;
};

}  // namespace zel
