/*
 * Each section is a stack of steps: play fills it, nextAction starts a clip for the step at the
 * back, and the clip's completion pops that step and asks for the next. The step stays on the
 * stack while its clip runs, so an empty stack means the section is over and the end callback is
 * due.
 */
#include "plot/PlotPlay.h"

#include "app/EventNames.h"
#include "plot/ActionClip.h"
#include "resource/CombatTables.h"

namespace zel {

PlotPlay::~PlotPlay() { destroy(); }

void PlotPlay::play(const std::vector<const PlotData*>& list, std::function<void()> cb) {
    destroy();
    steps = list;
    endCallback = std::move(cb);
    nextAction();
}

void PlotPlay::nextAction() {
    if (looping) {
        // A step completed inside the running loop: the loop runs the next one.
        again = true;
        return;
    }
    // The end callback may drop the last outside reference; this one keeps the members valid until
    // the function returns.
    eng::RefPtr<PlotPlay> hold(this);
    const unsigned mine = epoch;
    looping = true;
    do {
        again = false;
        if (steps.empty()) {
            // Cleared before the callback, so a callback that calls play gets a loop of its own
            // instead of only setting the flag.
            looping = false;
            endAction();
            break;
        }
        doAction(steps.back());
    } while (again && epoch == mine);
    looping = false;
    if (postEnd) {
        postEnd = false;
        event::post(event::PLOT_END);
    }
}

void PlotPlay::doAction(const PlotData* step) {
    const eng::RefPtr<ActionClip> clip = ActionClipFactory::make(step->action);
    clip->rowId = step->id;
    clip->init();
    current = clip;
    clip->setActionCompleteCallBack([this](ActionClip* c) { actionComplete(c); });
    const std::string target = step->target.str(), var1 = step->var1.str();
    clip->action(step->target.isNull() ? nullptr : &target, step->var1.isNull() ? nullptr : &var1, step->delay);
    if (clip->endsPlot() && current == clip.get()) postEnd = true;
}

void PlotPlay::actionComplete(ActionClip* clip) {
    if (!clip || current.get() != clip || steps.empty()) return;  // late: the section moved on
    steps.pop_back();
    clip->cancel();
    current.reset();
    nextAction();
}

void PlotPlay::endAction() {
    if (!endCallback) return;
    // Moved out first, so the callback can install a new one through play and is not called twice.
    const std::function<void()> cb = std::move(endCallback);
    endCallback = nullptr;
    cb();
}

void PlotPlay::destroy() {
    ++epoch;
    again = false;
    steps.clear();
    if (current) {
        current->cancel();
        current.reset();
    }
}

}  // namespace zel
