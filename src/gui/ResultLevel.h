#pragma once
// The level the screens that end a battle report on, and the endless run's result.
#include "battle/LevelIds.h"

namespace zel {

struct SceneData;
struct LevelDescData;

// The running level: its id, the record of its last scene, its description record.
int currentLevelId();
const SceneData* currentLastScene();
const LevelDescData* currentLevelDesc();
constexpr int ENDLESS_LEVEL_TYPE = 6;

// The score and wave number of the endless run that just ended (0 without a running level).
struct EndlessResult {
    int score = 0;
    int wave = 0;
};
EndlessResult endlessResult();

}  // namespace zel
