/*
 * Answers, from the live game, whether a state named in a scenario script holds. A state is text
 * of a verb and at most one argument; validState checks that form while the script is read, and
 * stateHolds is then asked frame by frame until it says yes. Nothing is remembered between calls:
 * each answer comes from the running scene, the game context and the level manager. A new verb has
 * to go into both functions, since stateHolds answers false for one it does not know and the
 * script would wait to its end.
 */
#include "support/PlayState.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "app/GameContext.h"
#include "app/ScreenGallery.h"
#include "battle/BattleScene.h"
#include "battle/Level.h"
#include "battle/LevelManager.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "gui/ArenaResultPanels.h"
#include "gui/BattleAccountPanel.h"
#include "gui/BattleResultPanel.h"
#include "gui/GiftPanel.h"
#include "gui/LoadingLayer.h"
#include "gui/LottoPanel.h"
#include "gui/RevivePanel.h"
#include "gui/ShadowLayer.h"
#include "gui/WinPanel.h"
#include "plot/CutScenePanel.h"
#include "plot/ScrollDailog.h"
#include "plot/TalkDialog.h"
#include "gui/panels/AchievementPanel.h"
#include "gui/panels/ArenaPanel.h"
#include "gui/panels/DailyPanel.h"
#include "gui/panels/EndlessPanel.h"
#include "gui/panels/HeroPropPanel.h"
#include "gui/panels/HeroSkillPanel.h"
#include "gui/panels/KingRoadPanel.h"
#include "gui/panels/PetPanel.h"
#include "gui/panels/QuestPanel.h"
#include "gui/panels/SetPanel.h"
#include "gui/MissonPanel.h"

namespace test {

namespace {

// Whether a shown panel of a kind is under a node.
using IsKind = std::function<bool(const eng::Node*)>;

// Turns the type into a value the table can store. The search goes by dynamic_cast, so a class
// derived from T counts as well.
template <class T>
IsKind kind() {
    return [](const eng::Node* n) { return shownPanelOf<T>(n) != nullptr; };
}

// Built on the first call. Both the check of a script and the look-up at run time use this table,
// so a name accepted there is also found here.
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
        {"MissonPanel", kind<zel::MissonPanel>()},
        {"ArenaPanel", kind<zel::ArenaPanel>()},
        {"EndlessPanel", kind<zel::EndlessPanel>()},
        {"AchievementPanel", kind<zel::AchievementPanel>()},
        {"QuestPanel", kind<zel::QuestPanel>()},
        {"SetPanel", kind<zel::SetPanel>()},
        {"DailyPanel", kind<zel::DailyPanel>()},
        {"HeroPropPanel", kind<zel::HeroPropPanel>()},
        {"PetPanel", kind<zel::PetPanel>()},
        {"HeroSkillPanel", kind<zel::HeroSkillPanel>()},
        {"KingRoadPanel", kind<zel::KingRoadPanel>()},
    };
    return table;
}

// The type of the battle's overlay, or -1 when there is none to judge. A battle scene that is set
// but not the running one, as during a switch, counts as none.
int overlayType() {
    const zel::BattleScene* battle = zel::GameContext::battleScene;
    if (!battle || eng::Director::instance().getRunningScene() != battle || !battle->overlay) return -1;
    return battle->overlay->shadowType;
}

// The overlay of the menu guide step is on the running scene and its talk box has typed its text
// (its arrow shows).
bool guideShown(int id, const eng::Scene* running) {
    const zel::ShadowLayer* overlay = zel::GameContext::modalOverlay_.get();
    if (!running || !overlay || !overlay->guideData || overlay->guideData->id != id) return false;
    // Climbs to the topmost parent. The context can hold an overlay that hangs in another scene or
    // in none, and then the top is not the running scene.
    const eng::Node* n = overlay;
    while (n->getParent()) n = n->getParent();
    const zel::TalkDialog* talk = overlay->getTalkDialog();
    return n == running && (!talk || (talk->getConfirmArrow() && talk->getConfirmArrow()->isVisible()));
}

// Splits at white space and returns false when a third word follows: "wave 3 4" gives "wave", "3"
// and false. A missing word leaves its string as it was, so callers pass empty ones.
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
    // Stays false for an unknown verb. Numbers go through atoi and must come out above 0: "3"
    // passes, "0" and "abc" do not, and "3x" passes as 3.
    bool ok = false;
    if (verb == "won" || verb == "lost" || verb == "loaded" || verb == "idle" || verb == "play" || verb == "still" ||
        verb == "talk" || verb == "cutscene")
        ok = one && arg.empty();
    else if (verb == "scene") ok = one && !arg.empty();
    else if (verb == "panel") ok = one && panels().count(arg) > 0;
    else if (verb == "wave" || verb == "guide") ok = one && !arg.empty() && std::atoi(arg.c_str()) > 0;
    else if (verb == "screen") {
        const auto& names = zel::gallery::screenNames();
        ok = one && std::find(names.begin(), names.end(), arg) != names.end();
    }
    if (!ok)
        error = "unknown state '" + state +
                "' (scene NAME, panel NAME, screen NAME, still, talk, cutscene, loaded, won, lost, wave N, guide N, idle, play)";
    return ok;
}

// The result of split is ignored here and in stateHolds, because the script reader has already put
// the text through validState.
bool judgesInput(const std::string& state) {
    std::string verb, arg;
    split(state, verb, arg);
    return verb == "still" || verb == "talk" || verb == "cutscene" || verb == "screen";
}

bool stateHolds(const std::string& state) {
    std::string verb, arg;
    split(state, verb, arg);
    // Answered before the scene is looked at, so these two hold even while no scene is running.
    if (verb == "idle" || verb == "play") return true;
    const eng::Scene* running = eng::Director::instance().getRunningScene();
    if (verb == "scene") return running && running->getName() == arg;
    if (verb == "panel") {
        auto it = panels().find(arg);
        // The null check comes first because the search dereferences the node it is given at once.
        return running && it != panels().end() && it->second(running);
    }
    if (verb == "loaded") {
        const auto* view = running ? test::shownPanelOf<zel::LoadingLayer>(running) : nullptr;
        // Being loaded is not enough: the view must also have been up for LAST_TIME.
        return view && view->loaded() && view->getShownTime() >= zel::LoadingLayer::LAST_TIME;
    }
    if (verb == "won") return overlayType() == zel::ShadowLayer::SHADOW_SUCCESS;
    if (verb == "lost") return overlayType() == zel::ShadowLayer::SHADOW_FAILED;
    if (verb == "guide") return guideShown(std::atoi(arg.c_str()), running);
    if (verb == "screen") return zel::gallery::screenShown(arg);
    // Both questions are needed, as a scene switch can be under way while the nodes of the running
    // scene are at rest.
    if (verb == "still") return running && !eng::Director::instance().isInTransition() && !running->isMoving();
    if (verb == "talk") {
        const auto* talk = running ? shownPanelOf<zel::TalkDialog>(running) : nullptr;
        // The box has to stand still as well, since its arrow could show before the box has come
        // in. A box without an arrow never counts as ready.
        return talk && !talk->isMoving() && talk->getConfirmArrow() && talk->getConfirmArrow()->isVisible();
    }
    if (verb == "cutscene") {
        const auto* panel = running ? shownPanelOf<zel::CutScenePanel>(running) : nullptr;
        return panel && !panel->isMoving() && panel->getViewStage() == 0 && panel->getTalkContent() &&
               !panel->getTalkContent()->isRunning();
    }
    if (verb == "wave") {
        const zel::Level* level = zel::LevelManager::instance().getLevel();
        // At least N, not exactly N: a script that starts to wait for wave 3 when wave 4 is on
        // goes ahead at once. Without a battle scene a level alone does not count.
        return level && zel::GameContext::battleScene && level->getWaveNum() >= std::atoi(arg.c_str());
    }
    return false;
}

}  // namespace test
