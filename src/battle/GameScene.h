#pragma once
// The battle model of one battle, owned by its battle scene: the registry of every battle
// object (units, projectiles, pickups, reactors; each kind in an entering, a live and a
// removed list), the table of enemies, delayed spawns, group buffs, the map and the camera;
// spawning, the queries of targeting and AI, the map-change fade, and the frame loop.
//
// The model alone deletes battle objects: an object put into its removed list leaves the
// scene and is deleted at the start of the next frame, once; whatever the model still holds
// when it is destroyed is deleted then. Group buffs removed while they are walked are deleted
// once the walk is over.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "battle/DelayedEntries.h"
#include "battle/ObjectLists.h"
#include "battle/UnitReach.h"
#include "objects/GUID.h"
#include "objects/Rect2D.h"
#include "objects/Vec3.h"
#include "progress/Reward.h"

namespace eng {
struct Color4B;
class Node;
class LayerColor;
class DrawNode;
namespace skel { class SkeletonAnimation; }
}  // namespace eng

namespace zel {

class Aid;
class BattleScene;
class Camera;
class CharInfo;
class GroupBuff;
class Map;
class Mob;
class Object;
class Pet;
class PickupObj;
class Player;
class Portal;
class Projectile;
class Reactor;
class SlowMotion;
class Unit;
struct CutSceneData;
struct LevelData;
struct PortalData;
struct SpawnReactor;

// What a battle counts for grading and results.
struct BattleStatistics {
    int deaths = 0;
    float elapsedTime = 0.f;  // seconds of the battle clock
    int maxCombo = 0;
    int endHpPercent = 0;
    int kills = 0;
    int goldGained = 0;
    int item99999Gained = 0;
    int lootCount = 0;
    int item21002Count = 0;
    int item21002Picked = 0;
    int potionsPicked = 0;
    std::vector<int> lootItemIds;
    bool rewardsPaid = false;  // the victory panel paid this battle's rewards
};

class GameScene {
public:
    enum AreaState : int { AREA_0 = 0, AREA_1 = 1, AREA_2 = 2, AREA_ALL = 3 };
    // The enemy whose three buffs take their level from the arena rank.
    static constexpr int ARENA_MOB_ID = 160001;
    static constexpr float SPAWN_SMOKE_DELAY = 0.2f;
    static constexpr float MOB_HP_BAR_TIME = 5.f;
    static constexpr float COMBO_TIMEOUT = 7.f;
    static constexpr int CHANGE_LAYER_Z = 100000;
    static constexpr int DARK_LAYER_Z = -9999;

    // Without a level row (or a battle scene) the model has no map: every bound is 0.
    explicit GameScene(int levelId = 0, BattleScene* scene = nullptr);
    virtual ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    void init();

    // ---- Registration (from the objects' onEnterScene / preExitScene) ----------------------
    void enter(Player* hero);
    void enter(Mob* mob);
    void enter(Pet* pet);
    void enter(Aid* aid);
    void enter(Projectile* p);
    void enter(PickupObj* p);
    void enter(Reactor* r);
    void exit(Player* hero);
    void exit(Mob* mob);
    void exit(Pet* pet);
    void exit(Aid* aid);
    void exit(Projectile* p);
    void exit(PickupObj* p);
    void exit(Reactor* r);

    void addUnit(Unit* unit);
    // Each puts the object into its removed list, once; null and repeats are ignored.
    void removeUnit(Unit* unit);
    void removePet(Pet* pet);
    void removeProjectile(Projectile* p);
    void removePickupObj(PickupObj* p);
    void removeReactor(Reactor* r);
    void removePickupObjsByItemId(int itemId);

    // ---- Queries ---------------------------------------------------------------------------
    Player* heroUnit() const { return hero; }
    // The HUD node (the combo counter's parent): the one set here, else the battle scene's.
    eng::Node* getBattleUI() const;
    // Every live unit but pets toward which obj is hostile, in entry order.
    void getOppositeUnits(const Object* obj, std::vector<Unit*>& out) const;
    // Calls visit(unit) in live order, until it returns false, for live units but pets among which
    // is every one whose depth is within zTol of z and whose body box could overlap box in x:
    // during the frame's updates only those near it, else every one. The candidates are taken
    // before the first visit, so a visit may strike.
    template <class Visit>
    void forEachUnitMeeting(const Rect2D& box, float z, float zTol, Visit&& visit) const {
        std::vector<Unit*> list = takeList();
        unitsMeeting(box, z, zTol, list);
        for (Unit* u : list)
            if (!visit(u)) break;
        giveList(std::move(list));
    }
    // The same for the units whose x lies in [minX, maxX] and whose depth is within zTol of z.
    template <class Visit>
    void forEachUnitStanding(float minX, float maxX, float z, float zTol, Visit&& visit) const {
        std::vector<Unit*> list = takeList();
        unitsStanding(minX, maxX, z, zTol, list);
        for (Unit* u : list)
            if (!visit(u)) break;
        giveList(std::move(list));
    }
    void getAttackableObject(const Object* obj, std::vector<Reactor*>& out) const;
    bool isNoMob() const;
    static bool isDungeon();
    float maxX() const;
    float minX() const;
    float maxY() const;
    float minY() const;
    float maxZ() const { return maxY(); }
    float minZ() const { return minY(); }
    void getCurrentBoundary(float* max, float* min) const;
    float minCurrentX() const;
    float maxCurrentX() const;
    // Clamps x to the walkable range and the depth to the scene's; a range narrower than
    // 160 holds x at its middle.
    void trimXZ(float* x, float* depth) const;
    eng::Vec2 getHeroSpawnPoint() const;
    eng::Size getCurrentMapSize() const;
    bool isInEndArea(float, float) const { return false; }
    Portal* getPortByName(const std::string& name) const;
    eng::Vec2 getPortPos(const std::string& name) const;
    const PortalData* checkEnterPortal(const std::vector<std::unique_ptr<PortalData>>& portals, eng::Vec2 point) const;
    virtual void setPortalsActivate(bool on);
    void showPortal(const std::string&) {}
    void showPortals(const std::vector<std::string>&) {}
    void foreachMob(const std::function<void(Mob*)>& fn) const;
    void provokeTogether();
    void killMobs();
    virtual void endRemoveBuff();
    void lotto(Reward& reward, int flag) const;
    void showPrelog();
    void incTimeLimit(float seconds) { timeLimit += seconds; }
    void startSlowMotion(int type, float seconds);
    void resetSlowMotion();
    void showDialog(const CutSceneData* row, bool isNew);
    void clearDialog();
    void playSkeletonAnim(eng::skel::SkeletonAnimation* anim, const std::string& name);
    // Any battle object still in the model (entering or live, not removed) by its guid.
    Object* findObject(const GUID& guid) const;
    Unit* findUnit(const GUID& guid) const;
    // Any battle object the model still holds, removed or not, by its guid's key (hit records).
    const Object* findHeld(uint64_t key) const;
    bool isLive(const Object* obj) const;

    // ---- Group buffs -----------------------------------------------------------------------
    // Kind 2: stored when the id is new, then added in either case. Returns the stored one.
    GroupBuff* addGroupBuff(std::unique_ptr<GroupBuff> buff, int kind);
    void removeGroupBuff(int id, int kind);
    GroupBuff* getGroupBuff(int id) const;

    // ---- Spawning --------------------------------------------------------------------------
    // depth is a map depth, as the spawn points keep it (the view's y of the ground point): the
    // enemy stands at twice it.
    Mob* genMob(int mobId, float x, float depth, float height, float delay, int effect);
    Mob* genMob(int mobId, int spawnIndex, bool fromSky, float delay, int effect);
    // The buff level of the arena enemy for the opponent's arena rank.
    static int arenaBuffLevel(int rank);
    Reactor* addReactor(int reactorId, float x, float height, float depth, bool withSmoke);
    void showReactors(const std::vector<std::unique_ptr<SpawnReactor>>& spawnList);
    void genPickupObjs(const std::vector<Reward>& rewards, const Object* obj, float dHeight, float dx);
    void genPickupObjs(int itemId, int count, float x, float height, float depth);
    // Every reactor (pickup) goes once, from whichever lists hold it; called from an
    // object's update they leave through the removed list instead.
    void clearReactors();
    void clearDropoutObjs();

    // ---- Map change, darkening, debug display ----------------------------------------------
    void enterChangeEffect();
    void changeMap(const std::string& mapName);
    void exitChangeEffect();
    void darkMap(bool on);
    void drawDebugPoint(float x, float y);
    void drawDebugBox(const Object* obj, const Rect2D& box);
    void drawDebugBox(const Rect2D& box);
    void drawAttackBox();
    void drawBodyBox();
    void showWalkArea();
    void cleanDebugBox();
    void cleanDebugDisplay();

    // ---- The frame -------------------------------------------------------------------------
    virtual void update(float dt);
    // The battle clock in whole milliseconds (cooldown start times).
    int battleTimeMs() const { return static_cast<int>(battleStats.elapsedTime * 1000.f); }

    // ---- Battle flow and HUD relays --------------------------------------------------------
    virtual void battleStart();
    virtual void battlePause(bool withSnapshot);
    virtual void battleResume();
    // The revive panel: the hero stands again, its overlay goes, its pause is released and the
    // battle props' buffs come again.
    virtual void heroRevive();
    void unitDie(Unit* unit);
    // The hero's death while the battle runs: a pause with a snapshot and the failed overlay.
    void heroDie();
    // Won: completion, then the slow-motion zoom, then the success overlay.
    void battleEnd();
    void battleComplete();
    // The endless settlement.
    virtual void battleAccount();
    // The continue overlay bought more time: the time-out's pause is released.
    void timeOutContinue();
    void updateHeroLv(bool onlySet);
    void resetMusicVolume();
    // Everything of the battle goes, once (also run by the destructor).
    void cleanup();

    // Pauses by reason: the battle stops at the first and runs again when the last is released;
    // a resume releases only its own reason.
    enum PauseReason : int { PAUSE_MENU, PAUSE_DEATH, PAUSE_TIMEOUT, PAUSE_DIALOG, PAUSE_CUT_IN, PAUSE_STORY, PAUSE_OFFER,
                               PAUSE_ACCOUNT };
    void pauseFor(PauseReason reason, bool withSnapshot);
    void resumeFor(PauseReason reason);
    bool isPausedFor(PauseReason reason) const { return (pauseReasons >> reason) & 1u; }
    bool isPaused() const { return pauseReasons != 0; }
    // The HUD's pick-up and boss displays (they come with the HUD).
    void updateBonus();
    void updateBossBar(int before, int after, int max, const std::string& name);
    void stopTime(bool on) { clockStopped = on; }
    void incComboNumber(int camp);
    void updateComboNumber();
    void updateBloodBar(int type, int before, int after);
    void updateSpBar(int before, int after);
    void updateSpBtn(int sp);
    void enableWarning(bool on);
    void playCharming();
    // The fighters' and the level kinds' lines on the HUD: what was picked up, a buff gained
    // or lost, the level's progress and its wave number.
    void updateEquipString(const std::string& itemName, const eng::Color4B& colour);
    void updateBuffString(const std::string& text);
    void updateLevelMSG(int progress);
    void updateTitleNum(int wave);

    // Process-wide battle state back to that of a new process: the enemy serials, the
    // count-down second counter and the first attack number of objects (tests, a new battle).
    static void resetProcessState();

    // ---- Fields ----------------------------------------------------------------------------
    bool changingMap = false;
    bool mobsActive = true;  // enemies act
    bool clockStopped = false;
    int battlePhase = 0;  // the clock runs in phase 1
    BattleScene* const battleScene;  // not owned
    const LevelData* levelData = nullptr;
    const int levelId;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<SlowMotion> slowMotion;
    int areaState = AREA_0;
    Player* hero = nullptr;
    std::unordered_map<int, Mob*> mobTable;
    ObjectLists<Unit> units;
    // Entering and live units by GUID, until deleted.
    std::unordered_map<uint64_t, Unit*> unitIndex_;
    ObjectLists<Projectile> projectiles;
    ObjectLists<PickupObj> pickups;
    ObjectLists<Reactor> reactors;
    std::unique_ptr<Map> map;
    std::vector<eng::RefPtr<eng::Node>> debugNodes;
    float timeLimit = 0.f;
    float mobHpBarTime = 0.f;
    DelayedEntries<Mob> pendingMobs;
    DelayedEntries<Reactor> pendingReactors;
    eng::LayerColor* changeLayer = nullptr;
    std::map<int, std::unique_ptr<GroupBuff>> groupBuffs;
    int comboCount = 0;
    float lastHitTime = 0.f;
    BattleStatistics battleStats;
    int grade = 2;
    int resultKind = 1;
    int expGained = 0;
    bool isGuideLevel = false;
    CharInfo* savedCharInfo = nullptr;  // the real hero record while the tutorial plays
    eng::RefPtr<CharInfo> demoCharInfo;  // the tutorial's demonstration record
    eng::Node* battleUI = nullptr;  // the HUD when set by hand (not owned)
    int revives = 0;
    unsigned pauseReasons = 0;  // bit per PauseReason

private:
    void unitsMeeting(const Rect2D& box, float z, float zTol, std::vector<Unit*>& out) const;
    void unitsStanding(float minX, float maxX, float z, float zTol, std::vector<Unit*>& out) const;
    // The units whose body reach (byBody) or whose x lies in [minX, maxX] at depth z within zTol.
    void unitsInReach(bool byBody, float minX, float maxX, float z, float zTol, std::vector<Unit*>& out) const;
    // A debug build checks each answer of the reach against every live unit.
    void checkReach(const std::vector<Unit*>& found, size_t first, bool byBody, float minX, float maxX, float z,
                    float zTol) const;
    std::vector<Unit*> takeList() const;
    void giveList(std::vector<Unit*>&& list) const;
    // Clears every reference the model and the other objects hold to a unit about to be deleted.
    void forgetUnit(Unit* unit);
    // Enters a unit into the entering list and the index.
    void admit(Unit* unit);
    void sweepGroupBuffs();
    void enterMob(Mob* mob, const Vec3& pos);
    void addWorldNode(eng::Node* node);
    void destroyAll();
    bool cleanedUp_ = false;

    // The steps of the frame, in the order update runs them (with updateComboNumber seventh).
    void updateSlowMotion(float dt);
    // The battle clock and the time limit.
    void updateBattleClock(float dt);
    // The objects removed during the last frame leave the scene and are deleted.
    void deleteRemovedObjects();
    void updateLiveObjects(float dt);
    void joinEnteringObjects();
    // The camera, and the world layer placed after it.
    void updateCamera(float dt);
    void updateLevelFlow(float dt);
    void updateSkillCooldowns(float dt);
    void updateShadowTexture(float dt);
    // The enemy health bar hides when its display time runs out.
    void updateMobHpBarTime(float dt);
    // Delayed enemies and reactors whose delay ran out enter the scene.
    void enterDueSpawns(float dt);
    void updateGroupBuffs(float dt);
    // The HUD's boss bar follows.
    void postBossHpUpdate();

    bool updatingObjects_ = false;  // the live objects are updating
    static constexpr size_t NO_UNIT = static_cast<size_t>(-1);
    mutable UnitReach reach_;  // the live units' places while they update
    size_t updatingUnit_ = NO_UNIT;  // the index of the live unit updating
    mutable std::vector<std::vector<Unit*>> lists_;  // spare candidate lists of the scans
    int groupBuffWalk_ = 0;
    std::vector<std::unique_ptr<GroupBuff>> retiredGroupBuffs_;
    std::vector<eng::Node*> mapDecorations_;
};

}  // namespace zel
