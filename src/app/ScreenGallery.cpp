/*
 * Opens one screen of the running game by name and tells when it has come to rest. A table pairs
 * each name with a function that opens it; openScreen clears away what the previous call left,
 * then runs that function. Nodes added here are kept in g_opened, while some screens are held by
 * GameContext or the battle scene instead, and screenShown looks wherever the named screen lives.
 * Apart from "loading" and "battle", which enter a level themselves, the battle screens need a
 * battle that is already running.
 */
#include "app/ScreenGallery.h"

#include <functional>
#include <map>

#include "app/ActionCaster.h"
#include "app/GameContext.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "gui/BattlePrePanel.h"
#include "gui/ConfirmPanel.h"
#include "gui/DebugPanel.h"
#include "gui/GamePauseLayer.h"
#include "gui/GiftPanel.h"
#include "gui/LoadingLayer.h"
#include "gui/LottoPanel.h"
#include "gui/MainUILayer.h"
#include "gui/MenuScene.h"
#include "gui/PanelFactory.h"
#include "gui/PayCheckPanel.h"
#include "gui/ShadowLayer.h"
#include "gui/panels/EndlessPanel.h"
#include "gui/panels/ItemTipsUI.h"
#include "gui/panels/TipsUILayer.h"
#include "items/BagMgr.h"
#include "info/CharInfo.h"
#include "progress/AchievementManager.h"
#include "resource/TuningGlobals.h"

namespace zel::gallery {

namespace {

// Holding a reference keeps the node valid after the game itself removes it, so closePrevious can
// still ask for its parent.
eng::RefPtr<eng::Node> g_opened;  // what the last call added, removed by the next
std::string g_name;               // the screen the last call opened
// Only compared by address and never followed, so it need not keep the scene alive.
const eng::Scene* g_from = nullptr;  // the scene that ran when it was opened
constexpr int STARSHARD = 21002;

eng::Scene* running() { return eng::Director::instance().getRunningScene(); }

void keep(eng::Node* node) { g_opened = eng::RefPtr<eng::Node>(node); }

void closePrevious() {
    // The screen may have been closed by its own button already, hence the test for a parent.
    if (g_opened && g_opened->getParent()) g_opened->removeFromParent();
    g_opened = {};
    // The developer panel and the quit dialog are held by GameContext and not by g_opened, so they
    // are closed through it.
    if (GameContext::debugPanel_) GameContext::openDebugPanel(false);
    if (GameContext::quitPanel_ && GameContext::quitPanel_->getParent()) GameContext::quitPanel_->removeFromParent();
    if (TipsUILayer* tips = TipsUILayer::current()) tips->removeAllChildren();
    // Pauses are lifted by reason. The "timeout" row sets PAUSE_TIMEOUT itself, and without this
    // the battle would still be held by it when the next screen opens.
    if (GameContext::gameScene)
        for (auto reason : {GameScene::PAUSE_DEATH, GameScene::PAUSE_TIMEOUT, GameScene::PAUSE_DIALOG, GameScene::PAUSE_ACCOUNT})
            GameContext::gameScene->resumeFor(reason);
    if (GameContext::battleScene) {
        GameContext::battleScene->closePauseView();
        GameContext::battleScene->clearShadow();
    }
}

// Makes a hub panel, adds it at the given z and keeps it for the next closePrevious. The error
// text is written only on failure.
bool hubPanel(HubPanel id, int z, std::string& error) {
    MainUILayer* hub = MainUILayer::current();
    // A hub can exist without being on stage, so its pointer alone does not prove that it is
    // shown.
    if (!hub || !hub->isRunning()) {
        error = "the hub is not shown";
        return false;
    }
    eng::Node* panel = createHubPanel(id);
    if (!panel) {
        error = "the panel could not be made";
        return false;
    }
    hub->addChild(panel, z);
    keep(panel);
    return true;
}

// The caller makes the node in the argument itself, so a failed create arrives here as null. With
// neither scene nor node, the missing scene is the reason given.
bool onScene(eng::Node* node, int z, std::string& error) {
    eng::Scene* scene = running();
    if (!scene || !node) {
        error = scene ? "the screen could not be made" : "no scene runs";
        return false;
    }
    scene->addChild(node, z);
    keep(node);
    return true;
}

bool inBattle(const std::function<void(BattleScene&)>& show, std::string& error) {
    // The null test comes first: with no battle and no running scene both pointers are null and
    // would compare equal.
    if (!GameContext::battleScene || GameContext::battleScene != running()) {
        error = "no battle runs";
        return false;
    }
    show(*GameContext::battleScene);
    return true;
}

// A battle's result screen, opened as the battle's own end opens it (its overlay the battle's).
bool battleResult(const std::function<void(GameScene&, BattleScene&)>& show, std::string& error) {
    // The empty callback uses inBattle for its check alone; show runs further down, once the model
    // is known to exist too.
    if (!inBattle([](BattleScene&) {}, error)) return false;
    if (!GameContext::gameScene) {
        error = "no battle model";
        return false;
    }
    show(*GameContext::gameScene, *GameContext::battleScene);
    return true;
}

// The endless panel with its leaderboard open, as its rank button opens it.
bool endlessBoard(std::string& error) {
    if (!hubPanel(HubPanel::Endless, 0, error)) return false;
    // hubPanel returns only success, so the panel is fetched back from g_opened and cast to reach
    // its handler.
    auto* panel = dynamic_cast<EndlessPanel*>(g_opened.get());
    if (!panel) {
        error = "the endless panel could not be made";
        return false;
    }
    panel->callRankHandler(nullptr, eng::ui::TOUCH_ENDED);
    // Calls the handler directly with the event that ends a touch, and without a sender.
    return true;
}

// The achievement toast of the achievement whose description is longest, on the hub.
bool achievementToast(std::string& error) {
    MainUILayer* hub = MainUILayer::current();
    if (!hub || !hub->isRunning()) {
        error = "the hub is not shown";
        return false;
    }
    auto& achievements = AchievementManager::instance();
    Achievement* longest = nullptr;
    int longestId = 0;
    // Both end ids are included, and an id without an achievement is skipped. Lengths are compared
    // on the finished text, with the target number filled in, and on a tie the lower id stays
    // because the test is strictly greater.
    for (int id = AchievementManager::CARBON_WIN; id <= AchievementManager::DESTROY; ++id) {
        Achievement* a = achievements.getAchievement(id);
        if (a && (!longest || ActionCaster::achievementText(a->desc.str(), static_cast<int>(a->curObj), id).size() >
                                  ActionCaster::achievementText(longest->desc.str(), static_cast<int>(longest->curObj), longestId).size())) {
            longest = a;
            longestId = id;
        }
    }
    if (!longest) {
        error = "no achievement";
        return false;
    }
    auto& caster = ActionCaster::instance();
    caster.achComAct(longest->desc.str(), static_cast<int>(longest->curObj), longestId);
    // The toast just cast is taken to be the last prompt node. Keeping it lets screenShown follow
    // its entry and closePrevious remove it.
    const auto nodes = caster.promptNodes();
    if (nodes.empty()) {
        error = "no toast shown";
        return false;
    }
    keep(nodes.back());
    return true;
}

// The pause menu, as the battle's pause button opens it (also during a battle's opening talk),
// with its quit dialog when asked.
bool pauseMenu(bool quitDialog, std::string& error) {
    if (!inBattle([](BattleScene&) {}, error)) return false;
    GamePauseLayer* layer = GamePauseLayer::create();
    if (!layer) {
        error = "the pause menu could not be made";
        return false;
    }
    // The layer goes on the battle scene under the tag and z order that GameContext and
    // GamePauseLayer define for it.
    GameContext::battleScene->addChild(layer, GamePauseLayer::Z_ORDER, GameContext::PAUSE_LAYER_TAG);
    keep(layer);
    if (quitDialog) layer->gameOff();
    return true;
}

void enterLevel(int level, bool withLoading) {
    // The option is global, so its old value is put back after the switch; otherwise later level
    // entries would stay free as well.
    const int wasFree = option::dgnFree;
    option::dgnFree = 1;
    // An existing character selection is left alone; character 0 is chosen only when there is
    // none.
    if (!GameContext::charInfo) GameContext::initSelectedChar(0);
    GameContext::switchToBattleScene(level, withLoading);
    option::dgnFree = wasFree;
}

using Open = std::function<bool(std::string&)>;

// Built once, on first use. The order of the rows is the order screenNames returns, so a new row
// belongs after the one that sets its stage: hub panels after "hub", and battle overlays after
// "battle".
const std::vector<std::pair<std::string, Open>>& screens() {
    static const std::vector<std::pair<std::string, Open>> all = {
        {"hub", [](std::string&) {
             if (!GameContext::charInfo) GameContext::initSelectedChar(0);
             GameContext::switchToMenuScene(0);
             return true;
         }},
        {"levels", [](std::string& e) { return hubPanel(HubPanel::Levels, 0, e); }},
        {"arena", [](std::string& e) { return hubPanel(HubPanel::Arena, 0, e); }},
        {"endless", [](std::string& e) { return hubPanel(HubPanel::Endless, 0, e); }},
        {"endless-board", endlessBoard},
        {"toast", achievementToast},
        {"achievements", [](std::string& e) { return hubPanel(HubPanel::Achievements, 1, e); }},
        {"quests", [](std::string& e) { return hubPanel(HubPanel::Quests, 1, e); }},
        {"settings", [](std::string& e) { return hubPanel(HubPanel::Settings, 100, e); }},
        {"daily", [](std::string& e) { return hubPanel(HubPanel::DailySign, 100, e); }},
        {"hero", [](std::string& e) { return hubPanel(HubPanel::Hero, 0, e); }},
        {"pets", [](std::string& e) { return hubPanel(HubPanel::Pets, 0, e); }},
        {"skills", [](std::string& e) { return hubPanel(HubPanel::Skills, 0, e); }},
        {"kingroad", [](std::string& e) { return hubPanel(HubPanel::KingRoad, 0, e); }},
        {"strengthen", [](std::string& e) { return hubPanel(HubPanel::Strengthen, 0, e); }},
        {"refine", [](std::string& e) { return hubPanel(HubPanel::Refine, 0, e); }},
        {"offer-vip", [](std::string& e) { return onScene(GiftPanel::create(GiftPanel::GIFT_VIP), GameContext::Z_GIFT_PANEL, e); }},
        {"offer-mars", [](std::string& e) { return onScene(GiftPanel::create(GiftPanel::GIFT_MARS), GameContext::Z_GIFT_PANEL, e); }},
        {"offer-pet", [](std::string& e) { return onScene(GiftPanel::create(GiftPanel::GIFT_PET), GameContext::Z_GIFT_PANEL, e); }},
        {"offer-strengthen",
         [](std::string& e) { return onScene(GiftPanel::create(GiftPanel::GIFT_STRENGTHEN), GameContext::Z_GIFT_PANEL, e); }},
        {"pay-check", [](std::string& e) { return onScene(PayCheckPanel::create(), GameContext::Z_GIFT_PANEL, e); }},
        {"quit", [](std::string& e) {
             // The dialog ends up in GameContext::quitPanel_, so success is read from there and
             // g_opened stays empty.
             GameContext::quitCheckConfirm();
             if (!GameContext::quitPanel_) e = "the quit dialog could not be made";
             return GameContext::quitPanel_ != nullptr;
         }},
        {"item-card", [](std::string& e) {
             // The card of an ordinary item: the pet training material of the bag.
             eng::RefVector<Slot> slots;
             // Fills the list from the bag; the card can only be opened when the item is in it.
             BagMgr::instance().getBag(slots);
             for (Slot* slot : slots) {
                 if (!slot || slot->itemId() != STARSHARD) continue;
                 ItemTipsUI::open(slot, true, nullptr);
                 TipsUILayer* tips = TipsUILayer::current();
                 // The card is looked up by tag on the current tips layer, which may be null. If
                 // no card is found, the search goes on with the next slot of the same item.
                 if (eng::Node* card = tips ? tips->getChildByTag(TipsUILayer::TAG_CARD) : nullptr) {
                     keep(card);
                     return true;
                 }
             }
             e = "no card of item 21002 could be opened";
             return false;
         }},
        {"prebattle", [](std::string& e) {
             return onScene(BattlePrePanel::create(1, BasePanel::TYPE_LEVEL), GameContext::Z_MODAL_OVERLAY, e);
         }},
        {"developer", [](std::string& e) {
             // As with the quit dialog, GameContext holds the panel and its pointer tells whether
             // it opened.
             GameContext::openDebugPanel(true);
             if (!GameContext::debugPanel_) e = "the developer panel could not be made";
             return GameContext::debugPanel_ != nullptr;
         }},
        {"loading", [](std::string&) {
             // Returning true says only that the switch was asked for; screenShown tells when the
             // loading view is ready.
             enterLevel(1, true);
             return true;
         }},
        {"battle", [](std::string&) {
             enterLevel(1, false);
             return true;
         }},
        {"pause", [](std::string& e) { return pauseMenu(false, e); }},
        {"pause-quit", [](std::string& e) { return pauseMenu(true, e); }},
        {"revive", [](std::string& e) { return battleResult([](GameScene& g, BattleScene&) { g.heroDie(); }, e); }},
        {"timeout", [](std::string& e) {
             return battleResult([](GameScene& g, BattleScene& b) {
                 // Stops the battle before the dialog comes up, and the pause lasts until
                 // closePrevious lifts it.
                 g.pauseFor(GameScene::PAUSE_TIMEOUT, true);
                 b.showContinueDialog();
             }, e);
         }},
        {"victory", [](std::string& e) { return battleResult([](GameScene&, BattleScene& b) { b.battleEnd(); }, e); }},
        {"account", [](std::string& e) { return battleResult([](GameScene& g, BattleScene&) { g.battleAccount(); }, e); }},
        {"cards", [](std::string& e) { return onScene(LottoPanel::create(), 20, e); }},
    };
    return all;
}

// A null node counts as not settled, which covers a screen that failed to open.
bool settled(const eng::Node* node) { return node && node->isRunning() && node->isVisible() && !node->isMoving(); }

}  // namespace

const std::vector<std::string>& screenNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, open] : screens()) n.push_back(name);
        return n;
    }();
    return names;
}

bool openScreen(const std::string& name, std::string& error) {
    // The loop ends at the first match, so names in the table must be unique for each row to be
    // reachable.
    for (const auto& [known, open] : screens()) {
        if (known != name) continue;
        // Reached only for a known name, so a misspelt one leaves the open screen as it is.
        closePrevious();
        // Cleared before the attempt, so that after a failed open screenShown does not still match
        // the previous screen's name.
        g_name.clear();
        // Taken before the open function runs, because that function may switch scenes and
        // screenShown needs the old one to compare with.
        g_from = running();
        if (!open(error)) return false;
        g_name = name;
        return true;
    }
    error = "no screen named '" + name + "'";
    return false;
}

bool screenShown(const std::string& name) {
    auto& director = eng::Director::instance();
    eng::Scene* scene = running();
    // Only the last opened name can be shown, and nothing counts during a transition, when the
    // running scene may be about to change.
    if (name != g_name || !scene || director.isInTransition()) return false;
    // The battle shows on its own scene (the loading view on the hub's).
    if (name == "battle" && scene == g_from) return false;
    if (name == "hub") return scene->getName() == MenuScene::NAME && MainUILayer::current() && settled(scene);
    if (name == "loading") {
        // The loading view is not in g_opened, so it is found by type among the scene's direct
        // children, and the first one found decides.
        for (const eng::Node* child : scene->getChildren())
            if (auto* view = dynamic_cast<const LoadingLayer*>(child))
                return view->isVisible() && view->loaded() && view->getShownTime() >= LoadingLayer::LAST_TIME;
        return false;
    }
    // Being on the battle scene is not enough; the model must exist and have reached phase 1.
    if (name == "battle")
        return scene == GameContext::battleScene && GameContext::gameScene && GameContext::gameScene->battlePhase == 1;
    if (name == "toast") {
        // It has come in and stands until it fades.
        const eng::Node* toast = g_opened.get();
        // All conditions must hold at once: full size, full opacity and at least the final height.
        // A toast at opacity 200, still fading in or already fading out, does not count.
        return toast && toast->isRunning() && toast->getScale() >= 1.f && toast->getDisplayedOpacity() == 255 &&
               toast->getPosition().y >= ActionCaster::ACHIEVEMENT_TOAST_Y;
    }
    if (name == "quit") return settled(GameContext::quitPanel_.get());
    if (name == "developer") return settled(GameContext::debugPanel_.get());
    // These four appear as the battle scene's overlay, and battleResult keeps no node, so g_opened
    // is empty for them.
    if (name == "revive" || name == "timeout" || name == "victory" || name == "account")
        return GameContext::battleScene && settled(GameContext::battleScene->overlay);
    // The remaining screens are judged by the node they kept; for "endless-board" and "pause-quit"
    // that is the panel or layer which the board or dialog was opened from.
    return settled(g_opened.get());
}

}  // namespace zel::gallery
