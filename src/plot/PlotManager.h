#pragma once
// The story manager: starts story chapters and remembers which were played.
//
// Stand-in until the story scripting: a chapter asked for is recorded and counts as played at
// once, and its end callback is called at once; the played chapters of the save ("G_Plot") count
// too, so the title's choice between the tutorial and the menu reads the real record.
#include <functional>
#include <set>
#include <vector>

namespace zel {

class PlotManager {
public:
    static PlotManager& instance();
    // A chapter plays once: a played one is not started again.
    void startPlot(int chapter, bool persisted, float delay, std::function<void()> onEnd);
    // Played in this run, or recorded with a value above 0 in "G_Plot".
    bool isPloted(int chapterId) const;
    void reset() { played.clear(); started.clear(); }

    std::set<int> played;
    std::vector<int> started;
};

}  // namespace zel
