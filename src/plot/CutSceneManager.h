#pragma once
// The cut-scene stepper of the level flow: shows the entries of the running cut scene one at a
// time, in "linesId" order, each until its dialogue closes; a gap in the numbering steps on to
// the next entry. The first entry shown makes a fresh dialogue overlay. At the end it removes
// the dialogue; cut scene 101, the game's ending, then fades to white and returns to the menu.
#include <string>

#include "resource/LevelTables.h"

namespace zel {

class CutSceneManager {
public:
    static constexpr int ENDING_ID = 101;
    static constexpr float STEP_INTERVAL = 0.1f;

    // Starts cut scene id; a portal's cut scene names the scene change that follows it.
    void init(int id, int nextScene, const std::string& nextPort);
    // The one-argument form keeps the scene change it has.
    void init(int id);
    // One frame of the running cut scene; true once it has ended (the level flow then changes
    // scene to targetScene, when set, or returns to battle).
    bool update(float dt);
    // The dialogue of the current entry closed: go on with the next one.
    void nextStep();
    void dialogClosed() { nextStep(); }

    // The battle is torn down: the ending's cooldown switch is given back.
    static void battleTornDown();

    float elapsed = 0;
    int cutSceneId = 0;
    int linesIndex = 1;
    int step = 0;  // entries closed in this cut scene
    bool waiting = false;
    bool playing = false;   // a cut scene runs (the battle clock stops)
    bool shownAny = false;  // an entry has been shown: later ones reuse its overlay
    const CutSceneLines* lines = nullptr;  // not owned; null for an id missing from the table
    int targetScene = 0;
    std::string targetPort;

private:
    void finish();
    void playEnding();
};

}  // namespace zel
