/*
 * Answers which level a closing battle screen is about by asking the level manager first and the
 * battle scene second; both record lookups go through that one id.
 */
#include "gui/ResultLevel.h"

#include "app/GameContext.h"
#include "battle/GameScene.h"
#include "battle/Level.h"
#include "battle/LevelManager.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"

namespace zel {

int currentLevelId() {
    const int id = LevelManager::instance().getCurrentLevelID();
    if (id != 0 || !GameContext::gameScene) return id;
    return GameContext::gameScene->levelId;
}

const SceneData* currentLastScene() {
    const LevelData* level = ResourceManager::instance().getLevelData(currentLevelId());
    if (!level || level->scenes.empty()) return nullptr;
    // The raw pointer is a view into the level's record, which keeps ownership: do not delete it.
    return level->scenes.rbegin()->second.get();
}

const LevelDescData* currentLevelDesc() { return ResourceManager::instance().getLevelDescData(currentLevelId()); }

EndlessResult endlessResult() {
    const Level* level = LevelManager::instance().getLevel();
    return level ? EndlessResult{level->getScore(), level->getWaveNum()} : EndlessResult{};
}

}  // namespace zel
