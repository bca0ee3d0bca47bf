#pragma once
// The cut-scene stepper of the level flow: which entry of the running cut scene is shown and
// whether it waits for the shown dialogue to close.
//
// Stand-in: showing the entries comes with the cut scenes; until then a cut scene started here
// ends on its first update, and the level flow goes on (or changes scene, for a portal's).
#include <string>

namespace zel {

class CutSceneManager {
public:
    // Starts cut scene id; a portal's cut scene names the scene change that follows it.
    void init(int id, int nextScene = 0, const std::string& nextPort = {}) {
        cutSceneId = id;
        targetScene = nextScene;
        targetPort = nextPort;
        step = 0;
        waiting = false;
    }
    // One frame of the running cut scene; true once it has ended.
    bool update(float dt) {
        (void)dt;
        return true;
    }
    // The dialogue of the current entry closed: go on with the next one.
    void dialogClosed() {
        ++step;
        waiting = false;
    }

    int cutSceneId = 0;
    int targetScene = 0;
    std::string targetPort;
    int step = 0;
    bool waiting = false;
    bool playing = false;  // a cut scene runs (the battle clock stops)
};

}  // namespace zel
