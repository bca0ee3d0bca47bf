#pragma once
// The level flow. So far only what the tutorial guide asks of it.
namespace zel {

class LevelManager {
public:
    // The running level is the tutorial level.
    static bool isGuideLevel() { return guideLevel_; }
    static void setGuideLevel(bool on) { guideLevel_ = on; }
    static void changeSceneState(int state) { sceneState_ = state; }
    static int sceneState() { return sceneState_; }

private:
    static inline bool guideLevel_ = false;
    static inline int sceneState_ = -1;
};

}  // namespace zel
