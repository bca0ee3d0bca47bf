#pragma once
// The global game context, static members only: the account and current hero records, the
// running scenes and overlays, the battle-world scheduler, the story flags, scene switching
// (title, menu, battle) with the level gate and the energy cost, the loading view, overlays,
// the touch shield, purchases and thin forwards into the battle screens.
//
// Forwards into battle screens do nothing outside battle.
#include "engine/core/Ref.h"

namespace eng {
class Scheduler;
class Node;
}  // namespace eng

namespace zel {

class GlobalInfo;
class CharInfo;
class GameScene;
class BattleScene;
class WelcomeScene;
class MenuScene;
class LoadingLayer;
class ShieldLayer;
class ConfirmPanel;
class DebugPanel;
class ShadowLayer;
class Slot;
class TipsUILayer;
class HeroPropPanel;
class PlotLayer;

class GameContext {
public:
    // The pause menu's tag on the running scene.
    static constexpr int PAUSE_LAYER_TAG = 30010;
    // Local z orders on the running scene.
    static constexpr int Z_MODAL_OVERLAY = 1000;
    static constexpr int Z_GIFT_PANEL = 2000;
    static constexpr int Z_QUIT_PANEL = 2000;
    static constexpr int Z_LOADING_VIEW = 3001;
    static constexpr int Z_DEBUG_PANEL = 4000;
    static constexpr int Z_LOADING_COVER = 6000;
    static constexpr int Z_QUIT_SHIELD = 1500;
    static constexpr float LOADING_ADD_DELAY = 0.12f;   // the black cover, then the view
    static constexpr float LOADING_START_DELAY = 0.1f;  // the view is up, then the load starts
    static constexpr float BATTLE_FADE = 0.2f;
    // Story levels; the gate covers ids up to this one.
    static constexpr int LAST_STORY_LEVEL = 50;
    static constexpr int TUTORIAL_LEVEL = 90;
    // The prompt of a refused level.
    static constexpr int LANG_LEVEL_LOCKED = 5;

    enum LoadingViewType { LOADING_OPEN = 0, LOADING_LOADED = 1, LOADING_CLOSE = 2 };

    // What the context holds it releases in reset(), which the application's end and the test
    // fixtures call while everything the scenes reach still lives.
    static eng::RefPtr<GlobalInfo> globalInfo;  // the account record
    static CharInfo* charInfo;          // the current hero (held by the account record)
    static GameScene* gameScene;        // the battle model, null outside battle
    static BattleScene* battleScene;    // the running battle scene, null outside battle
    static eng::RefPtr<eng::Scheduler> gameScheduler;  // the battle-world scheduler
    static eng::Scheduler* rootScheduler;              // the director's
    static eng::RefPtr<WelcomeScene> welcomeScene_;
    static eng::RefPtr<MenuScene> menuScene_;  // for the whole run
    static eng::RefPtr<LoadingLayer> loadingView_;
    static eng::RefPtr<ShieldLayer> shieldLayer_;
    static eng::RefPtr<ConfirmPanel> quitPanel_;
    static eng::RefPtr<DebugPanel> debugPanel_;
    static eng::RefPtr<ShadowLayer> modalOverlay_;  // the overlay opened here (guide step or mask)
    static int waitingGuide_;  // the menu step waiting for its screen, -1 when none
    static Slot* curSlot_;                 // the loading view's offered equipment (not owned)
    static int curEquipId_;
    static int curBuffProp_;               // the battle prop (1 to 4) a purchase of row 80005 buys, else 0
    static bool isPloting;
    static bool isLockCamera;
    static bool isStopMobMove;
    static bool isDoubleMoney;
    static bool isRefine;
    static bool isMenuLoaded;

    // Creates the account record and the battle-world scheduler, ticked by the director's
    // scheduler at system priority before every other update.
    static void init();
    // Sets or clears the account record.
    static void setGlobalInfo(GlobalInfo* info);
    // The save store's hero prefix, then the account's current hero; a profession without a
    // hero record changes neither.
    static void initSelectedChar(int prof);
    // The account's own current hero record, which purchases and item changes reach and
    // recompute: during the tutorial battle charInfo is a demonstration copy. Null without one.
    static CharInfo* accountHero();

    // Scenes.
    static WelcomeScene* getWelcomeScene(int type);
    static void releaseWelecomeScene();
    static void switchToWelcomeScene(int type);
    static MenuScene* getMenuScene();
    static TipsUILayer* getTipsUILayer();
    static HeroPropPanel* getHeroPropPanel();
    static void pauseBattleScene();
    static void resumeBattleScene();
    // Refuses a locked story level (prompt, nothing taken), takes the energy without a
    // balance check and enters the battle through the loading view or at once.
    static void switchToBattleScene(int level, bool withLoading);
    // The level gate and the level table, asked before anything is taken for a start: true
    // when switchToBattleScene would enter the level.
    static bool canEnterLevel(int level);
    static void switchToMenuScene(int type);
    // The tutorial guide switchToMenuScene starts for its type, or -1. A type-1 guide starts
    // only while not yet done (onlyIfNotGuided); the type-2 guide starts every time.
    struct MenuGuide {
        int guideId = -1;
        bool onlyIfNotGuided = false;
    };
    static MenuGuide menuGuideFor(int type, int levelProgress, bool ownsAllPacks);

    // The loading view: open (0), loaded (1), close (2).
    static void enterLoadingView(int type, int loadType, int level);
    static void preLoadingStart();

    // Overlays, the shield, the panels.
    static void payRequest(int type, bool flag);
    static void payClose(bool resume, int type);
    // A step whose screen is not up yet (the hub under a panel, the hero panel still sliding in)
    // waits, holding no touch, and is shown by updateMenuGuide once its screen is there.
    static void showMenuGuide(int guideId);
    // Run every frame by the hub: shows the waiting step once its screen is up, and forgets it
    // when the guide has moved on.
    static void updateMenuGuide();
    static bool isMenuGuideWaiting(int guideId) { return guideId != -1 && waitingGuide_ == guideId; }
    static void showMask();
    static void enterShield(int z, bool remove, int alpha);
    // The touch shield while it is up, as the node that holds what it guards; else null.
    static eng::Node* shieldNode();
    static void castGiftPanel(int type);
    static void openDebugPanel(bool open);
    static void quitCheckConfirm();
    static bool isTouchEventEnd(int phase) { return phase == 2; }

    // Forwards into the battle screens.
    static PlotLayer* getPlotLayer();
    static eng::Node* getBattleView();
    static void setBattleUIVisible(bool visible);
    static void battleStart();
    static void showBattleUI();
    static void updateMenuUIMoney();
    static void updateBattleSpCost();
    static void enableGo(bool on);
    static void enableBossWarning();
    static void enableWpTry(bool on);
    static void enableWarningDouble();
    static void enableWarningSp();
    static void showBattleGuide(int id);

    // Diamond purchase: checks the diamonds, pays and delivers; rows without a diamond price
    // go to the gold purchase.
    static void payConfirm(int shopId, bool ask);
    // The goods delivery of a paid purchase, ending with "Update_Store", the save, a flush
    // and "Update_Money".
    static void payCallBack(int shopId);
    // Checks that the item goods of a purchase fit into the bag; shows prompt 313 when not.
    static bool canDeliver(int shopId);

    // Back to the state of a new process: releases what the context holds (the application's
    // end, tests).
    static void reset();
};

}  // namespace zel
