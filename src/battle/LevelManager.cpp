#include "battle/LevelManager.h"

namespace zel {

LevelManager& LevelManager::instance() {
    static LevelManager manager;
    return manager;
}

}  // namespace zel
