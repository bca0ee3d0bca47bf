#pragma once
// Runs the steps of one story section in ascending "id" order, one clip per step. Steps that
// complete at once run in a loop, not by recursion; a step asking for the end of the story has
// "PLOT_END" posted once the step has returned.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "plot/ActionClip.h"

namespace zel {

struct PlotData;

class PlotPlay : public eng::Node {
public:
    static PlotPlay* create() { return eng::createWith<PlotPlay>(); }
    ~PlotPlay() override;

    // steps sorted by descending "id": the last one runs first.
    void play(const std::vector<const PlotData*>& steps, std::function<void()> endCallback);
    void nextAction();
    void doAction(const PlotData* step);
    // A clip completed; a clip that is not the running one (a late call) is ignored.
    void actionComplete(ActionClip* clip);
    void endAction();
    // Drops the queued steps and releases the running clip with its timers (the end callback stays).
    void destroy();

    size_t pendingSteps() const { return steps.size(); }
    ActionClip* runningClip() const { return current.get(); }

private:
    std::vector<const PlotData*> steps;
    std::function<void()> endCallback;
    eng::RefPtr<ActionClip> current;
    unsigned epoch = 0;      // a new play or a destroy ends the loop of the earlier one
    bool looping = false;    // inside nextAction's loop
    bool again = false;      // a step completed inside the loop: run the next one
    bool postEnd = false;    // a step asked for the end of the story
};

}  // namespace zel
