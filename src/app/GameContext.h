#pragma once
// The global game context: the account and hero records, the running battle, the equipment
// offered by the loading view, and the purchase calls.
//
// So far only what purchases and the progress managers need: scene switching, the loading
// view, overlays and the schedulers come with the application shell.
namespace zel {

class GlobalInfo;
class CharInfo;
class GameScene;
class BattleScene;
class Slot;
class ShadowLayer;

class GameContext {
public:
    static GlobalInfo* globalInfo;  // the account record, retained while set
    static CharInfo* charInfo;      // the current hero (a demonstration copy in the tutorial)
    static GameScene* gameScene;    // the battle model, null outside battle
    static BattleScene* battleScene;
    static Slot* curSlot_;          // the loading view's offered equipment (not owned)
    static int curEquipId_;
    static bool isRefine;

    // Sets (retaining) or clears the account record.
    static void setGlobalInfo(GlobalInfo* info);
    // The save store's hero prefix, then the account's current hero.
    static void initSelectedChar(int prof);

    // Diamond purchase: checks the diamonds, pays and delivers; rows without a diamond price
    // go to the gold purchase.
    static void payConfirm(int shopId, bool ask);
    // The goods delivery of a paid purchase, ending with "Update_Store", the save, a flush
    // and "Update_Money".
    static void payCallBack(int shopId);
    // Checks that the item goods of a purchase fit into the bag; shows prompt 313 when not.
    static bool canDeliver(int shopId);

    // Closes the context's overlay and resumes a paused battle (the application shell's).
    static void payClose(bool resume, int type);
    // Enters the battle of a level (the application shell's).
    static void switchToBattleScene(int levelId, bool withLoading);
    // Guide displays and the gift-pack offer (the application shell's).
    static void showBattleGuide(int guideId);
    static void showMenuGuide(int guideId);
    static void castGiftPanel(int type);

    // Back to the state of a new process (tests); releases the account record.
    static void reset();

    static ShadowLayer* modalOverlay_;  // the overlay the context opened, null when none

    // Loading view control: 0 open, 1 loaded, 2 close. The loading view is not built yet:
    // type 0 starts the load at once (PackageLoader::startRealLoad); 1 and 2 do nothing.
    static void enterLoadingView(int type, int loadType, int level);
};

}  // namespace zel
