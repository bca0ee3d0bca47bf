#include "support/PlayState.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "app/GameContext.h"
#include "battle/BattleScene.h"
#include "battle/Level.h"
#include "battle/LevelManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "gui/ArenaResultPanels.h"
#include "gui/BattleAccountPanel.h"
#include "gui/BattleResultPanel.h"
#include "gui/GiftPanel.h"
#include "gui/LottoPanel.h"
#include "gui/RevivePanel.h"
#include "gui/ShadowLayer.h"
#include "gui/WinPanel.h"

namespace test {

namespace {

using IsKind = std::function<bool(const eng::Node*)>;

template <class T>
IsKind kind() {
    return [](const eng::Node* n) { return dynamic_cast<const T*>(n) != nullptr; };
}

const std::map<std::string, IsKind>& panels() {
    static const std::map<std::string, IsKind> table = {
        {"BattleResultPanel", kind<zel::BattleResultPanel>()},
        {"WinPanel", kind<zel::WinPanel>()},
        {"LottoPanel", kind<zel::LottoPanel>()},
        {"RevivePanel", kind<zel::RevivePanel>()},
        {"BattleAccountPanel", kind<zel::BattleAccountPanel>()},
        {"ArenaWinPanel", kind<zel::ArenaWinPanel>()},
        {"ArenaFailPanel", kind<zel::ArenaFailPanel>()},
        {"GiftPanel", kind<zel::GiftPanel>()},
    };
    return table;
}

// A node of the kind that is shown (it and every parent visible) under node.
bool shownUnder(const eng::Node* node, const IsKind& is) {
    if (!node->isVisible()) return false;
    if (is(node)) return true;
    for (const eng::Node* child : node->getChildren())
        if (shownUnder(child, is)) return true;
    return false;
}

int overlayType() {
    const zel::BattleScene* battle = zel::GameContext::battleScene;
    if (!battle || eng::Director::instance().getRunningScene() != battle || !battle->overlay) return -1;
    return battle->overlay->shadowType;
}

bool split(const std::string& state, std::string& verb, std::string& arg) {
    std::istringstream is(state);
    is >> verb;
    is >> arg;
    std::string rest;
    return !(is >> rest);
}

}  // namespace

bool validState(const std::string& state, std::string& error) {
    std::string verb, arg;
    const bool one = split(state, verb, arg);
    bool ok = false;
    if (verb == "won" || verb == "lost" || verb == "idle" || verb == "play") ok = one && arg.empty();
    else if (verb == "scene") ok = one && !arg.empty();
    else if (verb == "panel") ok = one && panels().count(arg) > 0;
    else if (verb == "wave") ok = one && !arg.empty() && std::atoi(arg.c_str()) > 0;
    if (!ok) error = "unknown state '" + state + "' (scene NAME, panel NAME, won, lost, wave N, idle, play)";
    return ok;
}

bool stateHolds(const std::string& state) {
    std::string verb, arg;
    split(state, verb, arg);
    if (verb == "idle" || verb == "play") return true;
    const eng::Scene* running = eng::Director::instance().getRunningScene();
    if (verb == "scene") return running && running->getName() == arg;
    if (verb == "panel") {
        auto it = panels().find(arg);
        return running && it != panels().end() && shownUnder(running, it->second);
    }
    if (verb == "won") return overlayType() == zel::ShadowLayer::SHADOW_SUCCESS;
    if (verb == "lost") return overlayType() == zel::ShadowLayer::SHADOW_FAILED;
    if (verb == "wave") {
        const zel::Level* level = zel::LevelManager::instance().getLevel();
        return level && zel::GameContext::battleScene && level->getWaveNum() >= std::atoi(arg.c_str());
    }
    return false;
}

}  // namespace test
