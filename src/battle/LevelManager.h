#pragma once
// The level flow of the running battle, one for the whole run.
//
// Only what the game context and the UI observer use; levels, waves, portals and scene changes
// come with the level flow.
#include <string>

#include "plot/CutSceneManager.h"

namespace zel {

class LevelManager {
public:
    static LevelManager& instance();
    // Back to the state of a new process (tests).
    void reset() { *this = LevelManager(); }

    int getCurrentLevelID() const { return levelId; }
    // The map-change cover is up: the next scene is built behind it.
    void performChangeScene() { ++changeScenes; }
    CutSceneManager& cutScene() { return cutScene_; }
    // The level flow of one battle frame (stand-in: counted).
    void update(float dt) { (void)dt; ++updates; }
    // An enemy death the battle counts; the level's answer whether the battle is won.
    // The endless waves go on (after a reward crate broke).
    void missionStart() { ++missionStarts; }
    void mobDie(int instanceId, int mobId) { (void)instanceId; (void)mobId; ++mobDeaths; }
    bool updateFinishCondition(int mobId) const { (void)mobId; return finished; }
    bool isDungeon() const { return false; }
    std::string getCurrentLevelName() const { return {}; }

    // The running level is the tutorial level.
    static bool isGuideLevel() { return guideLevel_; }
    static void setGuideLevel(bool on) { guideLevel_ = on; }
    static void changeSceneState(int state) { sceneState_ = state; }
    static int sceneState() { return sceneState_; }

    int levelId = 0;
    int changeScenes = 0;  // scene changes performed
    int updates = 0;       // frames of the level flow
    int mobDeaths = 0;     // enemy deaths counted
    bool finished = false; // the finish condition is met
    int missionStarts = 0;

private:
    CutSceneManager cutScene_;
    static inline bool guideLevel_ = false;
    static inline int sceneState_ = -1;
};

}  // namespace zel
