#pragma once
// The story manager: starts story chapters and remembers which were played.
//
// Stand-in: records the chapters asked for and marks them played at once (a persisted chapter
// plays only once); the story layer, steps and end callbacks come with the story scripting, so
// an end callback is called at once.
#include <functional>
#include <set>
#include <vector>

namespace zel {

class PlotManager {
public:
    static PlotManager& instance();
    // A chapter plays once: a played one is not started again.
    void startPlot(int chapter, bool persisted, float delay, std::function<void()> onEnd);
    bool isPloted(int chapter) const { return played.count(chapter) != 0; }
    void reset() { played.clear(); started.clear(); }

    std::set<int> played;
    std::vector<int> started;
};

}  // namespace zel
