#pragma once
// The cut-scene stepper of the level flow: which entry of the running cut scene is shown and
// whether it waits for the shown dialogue to close. Showing the entries comes with the cut
// scenes.
namespace zel {

class CutSceneManager {
public:
    // The dialogue of the current entry closed: go on with the next one.
    void dialogClosed() {
        ++step;
        waiting = false;
    }

    int step = 0;
    bool waiting = false;
    bool playing = false;  // a cut scene runs (the battle clock stops)
};

}  // namespace zel
