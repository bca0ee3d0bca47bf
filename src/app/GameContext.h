#pragma once
// The global game context: the account and current hero records, hero selection and the
// diamond purchase call. Only what the progress records use so far; scene switching, the
// schedulers, overlays and the purchase flow come with the application shell and purchases.
#include <vector>

namespace zel {

class GlobalInfo;
class CharInfo;
class GameScene;
class ShadowLayer;

class GameContext {
public:
    static GlobalInfo* globalInfo;  // the account record, retained while set
    static CharInfo* charInfo;      // the current hero (held by the account record)

    // Sets (retaining) or clears the account record.
    static void setGlobalInfo(GlobalInfo* info);
    // The save store's hero prefix, then the account's current hero.
    static void initSelectedChar(int prof);

    // Starts the diamond purchase of a shop row. The purchase flow is not built yet: the
    // request is logged and kept in pendingPurchases, and nothing is charged or delivered.
    static void payConfirm(int shopId, bool ask);
    static std::vector<int> pendingPurchases;

    static GameScene* gameScene;        // the battle model, null outside battle
    static ShadowLayer* modalOverlay_;  // the overlay the context opened, null when none

    // Loading view control: 0 open, 1 loaded, 2 close. The loading view is not built yet:
    // type 0 starts the load at once (PackageLoader::startRealLoad); 1 and 2 do nothing.
    static void enterLoadingView(int type, int loadType, int level);
    // The gift-pack offer of a type. Not built yet: the request is logged only.
    static void castGiftPanel(int type);
};

}  // namespace zel
