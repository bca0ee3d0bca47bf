/*
 * Runs one battle: it holds the units, projectiles, pickups and reactors, steps them each frame
 * and tears them down at the end. An object comes in through enter(), waits in an entering list
 * until joinEnteringObjects makes it live, and after a remove call is only marked until a later
 * deleteRemovedObjects frees it. unitIndex_ and mobTable point to the same units as the lists, so
 * forgetUnit must clear them before a unit is freed. Delayed mobs and smoking reactors are owned
 * by pending lists until they are due. Group buffs have a map of their own and a retired list that
 * is emptied outside their update walk.
 */
#include "battle/GameScene.h"

#include <algorithm>
#include <type_traits>

#include "app/Audio.h"
#include "app/EventNames.h"
#include "app/EventUI.h"
#include "app/GameContext.h"
#include "app/SlowMotion.h"
#include "app/VisibleRect.h"
#include "battle/BattleScene.h"
#include "battle/Camera.h"
#include "input/Joystick.h"
#include "battle/LevelManager.h"
#include "battle/Map.h"
#include "engine/core/Log.h"
#include "engine/media/DrawNode.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "plot/CutSceneManager.h"
#include "plot/PlotManager.h"
#include "info/CharInfo.h"
#include "objects/Aid.h"
#include "objects/BuffManager.h"
#include "objects/GroupBuff.h"
#include "objects/Mob.h"
#include "objects/Pet.h"
#include "objects/PickupObj.h"
#include "objects/Player.h"
#include "objects/Projectile.h"
#include "objects/Reactor.h"
#include "objects/UpdateEach.h"
#include "progress/ArenaManager.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/TuningGlobals.h"
#include "sprites/Shadow.h"
#include "sprites/UnitSprite.h"
#include "resource/CodeAssets.h"
#include "app/SoundNames.h"

namespace zel {

namespace {

// Enemy serials, shared by every battle of the run.
unsigned g_mobSerial = 0;
// The second counter of the last ten seconds of a time limit, shared by all battles.
float g_countDown = 0.f;

// Null when the battle has no scene or the scene has no view; callers test it, so the model also
// runs without graphics.
eng::Node* worldLayer(BattleScene* scene) { return scene ? scene->getBattleView() : nullptr; }

}  // namespace

GameScene::GameScene(int id, BattleScene* scene) : battleScene(scene), levelId(id) {
    mobTable.rehash(10);
    levelData = ResourceManager::instance().getLevelData(id);
    if (levelData && !levelData->scenes.empty()) {
        // The battle starts on the first scene of the level. The map is built even without a world
        // layer, because bounds, portals and spawn points are read from it.
        map = std::make_unique<Map>(levelData->scenes.begin()->second->map.str());
        if (eng::Node* world = worldLayer(battleScene)) {
            map->addLayerToStage(world);
            map->addMapObjToStage(world);
        }
    } else if (id != 0) {
        // Id 0 is accepted silently as a battle without level data. The map then stays null and
        // the bounds queries return 0.
        ENG_ERROR("level.json: no level %d for the battle model", id);
    }
    timeLimit = 0.f;
    camera = std::make_unique<Camera>(this);
    slowMotion = std::make_unique<SlowMotion>(GameContext::rootScheduler);
}

GameScene::~GameScene() { cleanup(); }

void GameScene::cleanup() {
    // The destructor calls this again after an explicit cleanup. The flag is set before the work
    // starts, so a repeated or nested call returns at once.
    if (cleanedUp_) return;
    cleanedUp_ = true;
    // A story or cut scene of this battle ends with it.
    PlotManager::instance().abortChapter();
    CutSceneManager::battleTornDown();
    destroyAll();
    if (CharInfo* record = GameContext::charInfo) {
        // destroyAll has already set hero to null, so this clears the record's player whatever it
        // pointed to.
        if (record->player == hero || !hero) record->player = nullptr;
        record->addDef(0);
        record->addDmg(0);
    }
    // The double-money reward belongs to one battle.
    GameContext::isDoubleMoney = false;
    // The tutorial's demonstration record goes; the real one is back.
    if (demoCharInfo) {
        // The global pointer is moved back before the demonstration record is freed, so it never
        // points to a deleted record.
        if (GameContext::charInfo == demoCharInfo.get()) GameContext::charInfo = savedCharInfo;
        demoCharInfo.reset();
        savedCharInfo = nullptr;
    }
}

// These counters outlive a battle, and neither the constructor nor cleanup restarts them. Calling
// this while a battle is running would give new objects serials that living ones already use.
void GameScene::resetProcessState() {
    g_mobSerial = 0;
    g_countDown = 0.f;
    Object::resetAttackSeqnoCounter();
    Pet::resetSerials();
    ProjectileFactory::resetSerials();
    PickupObjFactory::resetSerials();
    ReactorFactory::resetSerials();
    Joystick::instance().reset();
}

void GameScene::init() { Audio::playBackgroundMusic("music/in_battle", true); }

// ---- Registration ------------------------------------------------------------------------

void GameScene::enter(Player* p) {
    hero = p;
    admit(p);
    if (battleScene && p->sprite) battleScene->addUnitSprite(p->sprite.get());
}

void GameScene::enter(Mob* mob) {
    // A mob counts in mobTable as soon as it enters, before it is in the live list. emplace keeps
    // an existing entry with the same id, which is why exit and forgetUnit compare the pointer
    // before they erase.
    mobTable.emplace(mob->instanceId, mob);
    admit(mob);
    if (battleScene && mob->sprite) battleScene->addUnitSprite(mob->sprite.get());
}

void GameScene::enter(Pet* pet) {
    admit(pet);
    if (battleScene && pet->sprite) battleScene->addUnitSprite(pet->sprite.get());
}

void GameScene::enter(Aid* aid) {
    admit(aid);
    if (battleScene && aid->sprite) battleScene->addUnitSprite(aid->sprite.get());
}

void GameScene::enter(Projectile* p) { projectiles.entering.push_back(p); }
void GameScene::enter(PickupObj* p) { pickups.entering.push_back(p); }
void GameScene::enter(Reactor* r) { reactors.entering.push_back(r); }

// Exit takes only the sprite off the view. The unit stays in the lists and the index until it is
// marked removed and then deleted.
void GameScene::exit(Player* p) {
    if (battleScene && p->sprite) battleScene->removeUnitSprite(p->sprite.get());
}

void GameScene::exit(Mob* mob) {
    if (battleScene && mob->sprite) battleScene->removeUnitSprite(mob->sprite.get());
    auto it = mobTable.find(mob->instanceId);
    if (it != mobTable.end() && it->second == mob) mobTable.erase(it);
}

void GameScene::exit(Pet* pet) {
    if (battleScene && pet->sprite) battleScene->removeUnitSprite(pet->sprite.get());
}

void GameScene::exit(Aid* aid) {
    if (battleScene && aid->sprite) battleScene->removeUnitSprite(aid->sprite.get());
}

// Nothing to undo for these three kinds: their enter() fills no table and adds no sprite.
void GameScene::exit(Projectile*) {}
void GameScene::exit(PickupObj*) {}
void GameScene::exit(Reactor*) {}

// Puts the unit in the lists and the index only: no sprite is added, and a Mob passed here would
// be missing from mobTable.
void GameScene::addUnit(Unit* unit) {
    if (unit) admit(unit);
}

void GameScene::admit(Unit* unit) {
    // Goes to the entering list, not the live one, so a unit created during another unit's update
    // does not change the list being walked.
    units.entering.push_back(unit);
    unitIndex_.emplace(unit->guid.key(), unit);
}

void GameScene::removeUnit(Unit* unit) { units.markRemoved(unit); }
// Pets live in the units list, so they are removed through it as well.
void GameScene::removePet(Pet* pet) { units.markRemoved(pet); }
void GameScene::removeProjectile(Projectile* p) { projectiles.markRemoved(p); }
void GameScene::removePickupObj(PickupObj* p) { pickups.markRemoved(p); }
void GameScene::removeReactor(Reactor* r) { reactors.markRemoved(r); }

void GameScene::removePickupObjsByItemId(int itemId) {
    // Marking leaves the live list as it is, so the loop may go on. Pickups still in the entering
    // list are not looked at.
    for (PickupObj* p : pickups.live)
        if (p->itemId == itemId) removePickupObj(p);
}

// ---- Queries -----------------------------------------------------------------------------

eng::Node* GameScene::getBattleUI() const {
    if (battleUI) return battleUI;
    return battleScene ? battleScene->hudNode() : nullptr;
}

// Appends to out without clearing it. Pets are left out even when hostile, and units that have not
// joined the live list yet are not found.
void GameScene::getOppositeUnits(const Object* obj, std::vector<Unit*>& out) const {
    for (Unit* u : units.live)
        if (u->type != Object::TYPE_PET && obj->isHostile(u)) out.push_back(u);
}


void GameScene::getAttackableObject(const Object*, std::vector<Reactor*>& out) const {
    for (Reactor* r : reactors.live)
        if (r->canBeAttacked()) out.push_back(r);
}

bool GameScene::isNoMob() const {
    // Mobs still waiting for their delay count as present; otherwise a portal in state NONE would
    // open before a delayed wave has come in. Dead mobs left in the table do not count.
    if (!pendingMobs.empty()) return false;
    return std::none_of(mobTable.begin(), mobTable.end(), [](const auto& e) { return e.second->isAlive(); });
}

bool GameScene::isDungeon() { return LevelManager::instance().isDungeon(); }

float GameScene::maxX() const { return map ? map->getActRect().getMaxX() : 0.f; }
float GameScene::minX() const { return map ? map->getActRect().getMinX() : 0.f; }
float GameScene::maxY() const { return map ? map->getActRect().getMaxY() : 0.f; }
float GameScene::minY() const { return map ? map->getActRect().getMinY() : 0.f; }

// Keeps 80 px clear at both ends: an act area from 0 to 2688 gives 80 to 2608. In an area narrower
// than 160 px the minimum ends up above the maximum, which trimXZ handles.
void GameScene::getCurrentBoundary(float* max, float* min) const {
    *max = maxX() - 80.f;
    *min = minX() + 80.f;
}

// Together with maxCurrentX this splits the level into strips of 896 px: AREA_1 runs from 896 to
// 1792, AREA_2 from 1792 to 2688. A state outside the three gets the whole 0 to 2688.
float GameScene::minCurrentX() const {
    switch (areaState) {
        case AREA_1: return 896.f;
        case AREA_2: return 1792.f;
        default: return 0.f;
    }
}

float GameScene::maxCurrentX() const {
    switch (areaState) {
        case AREA_0: return 896.f;
        case AREA_1: return 1792.f;
        default: return 2688.f;
    }
}

void GameScene::trimXZ(float* x, float* depth) const {
    float hi = 0.f, lo = 0.f;
    // std::clamp needs lo <= hi, so a range that is too narrow gives the middle instead. For an
    // area from 0 to 100, lo is 80 and hi is 20, and x becomes 50.
    getCurrentBoundary(&hi, &lo);
    *x = lo <= hi ? std::clamp(*x, lo, hi) : (minX() + maxX()) * 0.5f;
    const float zLo = minZ(), zHi = maxZ();
    *depth = zLo <= zHi ? std::clamp(*depth, zLo, zHi) : (zLo + zHi) * 0.5f;
}

eng::Vec2 GameScene::getHeroSpawnPoint() const { return map ? map->getHeroSpawnPoint() : eng::Vec2(); }

eng::Size GameScene::getCurrentMapSize() const {
    if (!map || !map->getTMXMap()) return {};
    return map->getTMXMap()->getContentSize();
}

Portal* GameScene::getPortByName(const std::string& name) const { return map ? map->getPortal(name) : nullptr; }

eng::Vec2 GameScene::getPortPos(const std::string& name) const {
    Portal* p = getPortByName(name);
    if (!p) return {};
    const eng::Rect& r = p->getRect();
    // The factor 0.25 takes the middle of the rectangle and halves it, as depth is drawn at half
    // scale: y from 100 to 300 has its middle at 200 and gives 100.
    return {r.getMidX(), (r.getMinY() + r.getMaxY()) * 0.25f};
}

const PortalData* GameScene::checkEnterPortal(const std::vector<std::unique_ptr<PortalData>>& portals,
                                              eng::Vec2 point) const {
    for (const auto& row : portals) {
        Portal* p = getPortByName(row->name);
        if (!p || !Map::pointInRect(p->getRect(), point)) continue;
        // An ACTIVE portal lets the hero in at any time, one in state NONE only once isNoMob()
        // holds, an INACTIVE one not at all. A closed portal does not end the search, so a later
        // row covering the same point can still match.
        if (p->getActivate() == Portal::ACTIVE || (p->getActivate() == Portal::NONE && isNoMob())) return row.get();
    }
    return nullptr;
}

void GameScene::setPortalsActivate(bool on) {
    // Both values overwrite the state NONE, so after this call a portal no longer opens by itself
    // when the mobs are gone.
    if (map)
        for (auto& [name, portal] : map->portals) portal->setActivate(on ? Portal::ACTIVE : Portal::INACTIVE);
    if (!on) return;
    for (Reactor* r : reactors.live)
        if (r->reactorType == Reactor::KIND_POINT) static_cast<PointObj*>(r)->openPortal();
}

void GameScene::foreachMob(const std::function<void(Mob*)>& fn) const {
    // A copy: the callback may kill or remove enemies.
    std::vector<Mob*> mobs;
    mobs.reserve(mobTable.size());
    for (const auto& [id, mob] : mobTable) mobs.push_back(mob);
    // The table's own order is not fixed, so sorting by id makes the callbacks run in the same
    // order each time. A mob that an earlier callback killed is still visited, hence the isAlive
    // tests in killMobs and endRemoveBuff.
    std::sort(mobs.begin(), mobs.end(), [](const Mob* a, const Mob* b) { return a->instanceId < b->instanceId; });
    for (Mob* m : mobs) fn(m);
}

void GameScene::provokeTogether() {
    foreachMob([](Mob* m) { m->provoke(); });
}

// Reaches the mobs in mobTable only; those still in pendingMobs are not killed and enter when
// their delay ends.
void GameScene::killMobs() {
    foreachMob([](Mob* m) {
        if (m->isAlive()) m->die();
    });
}

void GameScene::endRemoveBuff() {
    foreachMob([](Mob* m) {
        if (m->isAlive()) m->dieRemoveBuff();
    });
}

void GameScene::lotto(Reward& reward, int) const { reward = Reward(); }

void GameScene::showPrelog() {
    if (!battleScene) return;
    const ResourceManager& rm = ResourceManager::instance();
    // True for levels 1, 6, 11, 16 and 21, the first of each group of five. Level 11 takes
    // language rows 2 and 96; level 12 shows its own name.
    if (levelId <= 25 && levelId % 5 == 1)
        battleScene->showPrelog(rm.getLangData(levelId / 5), rm.getLangData(levelId / 5 + 94));
    else
        battleScene->showPrelog(LevelManager::instance().getCurrentLevelName(), "");
}

void GameScene::startSlowMotion(int type, float seconds) { slowMotion->start(type, seconds); }
void GameScene::resetSlowMotion() { slowMotion->reset(); }

void GameScene::showDialog(const CutSceneData* row, bool isNew) {
    if (battleScene) battleScene->showDialog(row, isNew);
}

void GameScene::clearDialog() {
    if (battleScene) battleScene->clearDialog();
}

void GameScene::playSkeletonAnim(eng::skel::SkeletonAnimation* anim, const std::string& name) {
    if (battleScene && anim) battleScene->playSkeletonAnim(anim, name);
}

// Finds live and entering objects but not those marked removed, nor those still in a pending list.
Object* GameScene::findObject(const GUID& guid) const {
    if (Unit* u = findUnit(guid)) return u;  // units by their index; the other kinds are few
    auto find = [&guid](const auto& list) -> Object* {
        for (Object* o : list)
            if (o->guid == guid && !o->removedFromScene) return o;
        return nullptr;
    };
    if (Object* o = find(units.live)) return o;
    if (Object* o = find(units.entering)) return o;
    if (Object* o = find(projectiles.live)) return o;
    if (Object* o = find(projectiles.entering)) return o;
    if (Object* o = find(pickups.live)) return o;
    if (Object* o = find(pickups.entering)) return o;
    if (Object* o = find(reactors.live)) return o;
    return find(reactors.entering);
}

Unit* GameScene::findUnit(const GUID& guid) const {
    auto it = unitIndex_.find(guid.key());
    // The index keeps a removed unit until it is deleted, so the flag has to be tested here.
    return it != unitIndex_.end() && !it->second->removedFromScene ? it->second : nullptr;
}

// Unlike findObject this also returns objects that are marked removed but not yet freed, so
// callers must not take a result as still being in play.
const Object* GameScene::findHeld(uint64_t key) const {
    auto find = [key](const auto& lists) -> const Object* {
        for (const auto* list : {&lists.live, &lists.entering, &lists.removed})
            for (const Object* o : *list)
                if (o->guid.key() == key) return o;
        return nullptr;
    };
    // The type code is the key's upper half.
    switch (static_cast<int>(key >> 32)) {
        case Object::TYPE_PROJECTILE: return find(projectiles);
        case Object::TYPE_REACTOR: return find(reactors);
        case Object::TYPE_PICKUP: return find(pickups);
        default: {
            // A unit is in the index from its entry until it is deleted.
            auto it = unitIndex_.find(key);
            return it != unitIndex_.end() ? it->second : nullptr;
        }
    }
}

// Reads obj->guid, so obj must still be allocated: this tells a removed object from a present one,
// but cannot test a pointer that may have been deleted.
bool GameScene::isLive(const Object* obj) const { return obj && findObject(obj->guid) == obj; }

// ---- Group buffs -------------------------------------------------------------------------

GroupBuff* GameScene::addGroupBuff(std::unique_ptr<GroupBuff> owned, int kind) {
    // A refused buff is destroyed on return, because owned was passed by value. A non-null result
    // means the buff was stored and is now owned by groupBuffs.
    if (!owned || kind != GroupBuff::KIND_BATTLE) return nullptr;
    GroupBuff* const buff = owned.get();
    auto [it, stored] = groupBuffs.try_emplace(buff->id);
    if (stored) {
        // Stored before add() runs, so code called from add() can already find the buff with
        // getGroupBuff.
        it->second = std::move(owned);
        buff->add();
        return buff;
    }
    // Same id as a stored one: the effect is already on every enemy; the new sender joins the
    // stored group buff, whose effect ends with its last sender. The object is not kept.
    it->second->addSender(buff->sender);
    // The spare object lives until the next sweep, so it is cut off from its sender and targets
    // and can no longer act on units meanwhile. Raw pointers to it stay valid until then.
    buff->sender = nullptr;
    buff->targets.clear();
    buff->active = false;
    buff->acceptsTargets = false;
    retiredGroupBuffs_.push_back(std::move(owned));
    return nullptr;
}

void GameScene::removeGroupBuff(int id, int kind) {
    if (kind != GroupBuff::KIND_BATTLE) return;
    auto it = groupBuffs.find(id);
    if (it == groupBuffs.end()) return;
    // Taken out of the map before remove() runs: a nested call for the same id finds nothing and
    // returns, so the buff is not removed twice.
    std::unique_ptr<GroupBuff> buff = std::move(it->second);
    groupBuffs.erase(it);
    buff->remove();
    retiredGroupBuffs_.push_back(std::move(buff));
}

GroupBuff* GameScene::getGroupBuff(int id) const {
    auto it = groupBuffs.find(id);
    return it == groupBuffs.end() ? nullptr : it->second.get();
}

void GameScene::sweepGroupBuffs() {
    // A group buff may remove itself from inside its own update or its removeTarget: removed
    // ones are deleted at the end of the frame, when no group buff call runs.
    if (groupBuffWalk_ > 0) return;
    std::vector<std::unique_ptr<GroupBuff>> retired;
    // Swapped into a local list, so a buff retired while these are being destroyed lands in the
    // emptied member and not in the vector under destruction.
    retired.swap(retiredGroupBuffs_);
}

// ---- Spawning ----------------------------------------------------------------------------

int GameScene::arenaBuffLevel(int r) {
    // The bands join without a gap: rank 10 gives 208, rank 11 gives 89 / 5 + 190 = 207, rank 100
    // gives 190 and rank 101 gives 1899 / 10 = 189. Integer division makes ranks 11 to 15 share
    // level 207. Rank 0 gives 200.
    if (r >= 1 && r <= 10) return 218 - r;
    if (r >= 11 && r <= 100) return (100 - r) / 5 + 190;
    // Above 100, and a rank that is not set (0 or below).
    return (2000 - r) / 10;
}

Mob* GameScene::genMob(int mobId, float x, float depth, float height, float delay, int effect) {
    // The serial is used up even if init() fails below, so numbers may have gaps but do not repeat
    // until resetProcessState.
    const unsigned serial = ++g_mobSerial;
    auto made = std::make_unique<Mob>(static_cast<unsigned>(mobId), serial);
    made->setScene(this);
    if (!made->init()) return nullptr;
    Mob* mob = made.get();
    if (mobId == ARENA_MOB_ID) {
        const int level = arenaBuffLevel(ArenaManager::getInstance().arenaId);
        for (int id : {1013, 1014, 1015}) BuffManager::addBattleBuff(id, level, mob, mob);
    }
    // Group buffs already running take in the newcomer now, even if it will wait in pendingMobs
    // before it enters.
    for (auto& [id, gb] : groupBuffs) gb->addTarget(mob);
    if (mob->mobBuffId > 0) {
        // Ids from 1 to 4999 are buffs on the mob itself; from 5000 on they are group buffs sent
        // by it.
        if (mob->mobBuffId < 5000) {
            BuffManager::addBattleBuff(mob->mobBuffId, mob->mobBuffLevel, mob, mob);
        } else {
            BuffManager::addBattleGroupBuff(mob->mobBuffId, mob->mobBuffLevel, mob, GroupBuff::KIND_BATTLE);
            // Looked up by id, because the stored buff may be one that an earlier mob brought. The
            // new mob is in none of the battle's lists yet, so it is added as a target by hand.
            if (GroupBuff* stored = getGroupBuff(mob->mobBuffId)) stored->addTarget(mob);
        }
    }
    // Mind the order: the parameters are x, depth, height, but in Vec3 y is the height and z the
    // depth.
    const Vec3 at{x, height, depth};
    if (delay > 0.f) {
        if (effect == 1) {
            if (eng::skel::SkeletonAnimation* smoke = ResourceManager::instance().makeSkeletonAnimation(asset::SKEL_SMOKE)) {
                smoke->setPosition(eng::Vec2(x, depth));
                // Smaller depth is drawn in front: depth 50 gives order 900, depth 100 gives 800.
                smoke->setLocalZOrder(1000 - static_cast<int>(2.f * depth));
                playSkeletonAnim(smoke, "normal");
            }
        }
        // Ownership moves to the pending list but the object stays where it is, so the raw pointer
        // returned below remains valid.
        pendingMobs.add(delay, at, std::move(made));
    } else {
        made.release()->enterScene(this, at);  // the battle's lists own it now
    }
    return mob;
}

Mob* GameScene::genMob(int mobId, int spawnIndex, bool fromSky, float delay, int effect) {
    const eng::Vec2* p = map ? map->getMobSpawnPoint(spawnIndex) : nullptr;
    if (!p) return nullptr;
    // The spawn point's y is used as depth; a mob from the sky starts 500 above the ground.
    // Without a map or such a point no mob is made and no serial is used.
    return genMob(mobId, p->x, p->y, fromSky ? 500.f : 0.f, delay, effect);
}

Reactor* GameScene::addReactor(int reactorId, float x, float height, float depth, bool withSmoke) {
    Reactor* r = ReactorFactory::make(reactorId, x, height, depth, -1);
    if (!r) return nullptr;
    const Vec3 at{x, height, depth};
    if (withSmoke) {
        if (eng::skel::SkeletonAnimation* smoke = ResourceManager::instance().makeSkeletonAnimation(asset::SKEL_SMOKE)) {
            smoke->setPosition(eng::Vec2(x, height + depth * 0.5f));
            smoke->setLocalZOrder(1000 - static_cast<int>(2.f * height));
            playSkeletonAnim(smoke, "normal");
        }
        // The pending list owns the reactor until the smoke delay is over. In the other branch
        // entering hands it to the battle's lists, so the returned pointer is never the caller's
        // to delete.
        pendingReactors.add(SPAWN_SMOKE_DELAY, at, std::unique_ptr<Reactor>(r));
    } else {
        r->enterScene(this, at);
    }
    return r;
}

void GameScene::showReactors(const std::vector<std::unique_ptr<SpawnReactor>>& spawnList) {
    clearReactors();
    for (const auto& row : spawnList) {
        const eng::Vec2* p = map ? map->getItemSpawnPoint(row->spawnIndex) : nullptr;
        if (!p) continue;
        // The item point's y is doubled to get the depth: y 90 becomes depth 180.
        if (Reactor* r = addReactor(row->id, p->x, 0.f, 2.f * p->y, false)) {
            r->camp = Object::CAMP_MOB;
            r->reactorName = row->name;
        }
    }
}

// Each reward makes at most one pickup, which carries the whole count. Height is pos.y and depth
// pos.z, so dHeight raises the drop above the object.
void GameScene::genPickupObjs(const std::vector<Reward>& rewards, const Object* obj, float dHeight, float dx) {
    if (!obj) return;
    for (const Reward& r : rewards) genPickupObjs(r.itemId, r.count, obj->pos.x + dx, obj->pos.y + dHeight, obj->pos.z);
}

void GameScene::genPickupObjs(int itemId, int count, float x, float height, float depth) {
    if (PickupObj* p = PickupObjFactory::make(itemId, count, x, height, depth)) p->enterScene(this, {x, height, depth});
}

void GameScene::clearReactors() {
    // Reactors still waiting for their smoke are destroyed here, or they would enter after the
    // clearing. updatingObjects_ tells clearAll whether the update walk is running.
    pendingReactors.clear();
    reactors.clearAll(updatingObjects_);
}

void GameScene::clearDropoutObjs() {
    pickups.clearAll(updatingObjects_);
}

// ---- Map change, darkening, debug display ------------------------------------------------

void GameScene::enterChangeEffect() {
    // An earlier cover is taken away first, so two calls in a row do not stack two layers.
    if (changeLayer) changeLayer->removeFromParent();
    changeLayer = nullptr;
    if (battleScene) {
        const eng::Rect visible = VisibleRect::getVisibleRect();
        changeLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), visible.size.width, visible.size.height);
        changeLayer->setPosition(VisibleRect::getLayerOrigin());
        battleScene->addChild(changeLayer, CHANGE_LAYER_Z);
        // The event is posted only when the fade is complete, so a map swapped in answer to it
        // changes behind black. Without a battle scene there is no cover and this event is not
        // posted.
        changeLayer->runAction(eng::Sequence::create(
            {eng::FadeTo::create(0.3f, 255),
             eng::CallFunc::create([] { postFlowEvent(EventUI::FLOW_SCENE_COVERED); })}));
    }
    if (hero) BuffManager::addBattleBuff(Unit::MAP_CHANGE_BUFF_ID, 1, hero, hero);
    changingMap = true;
}

void GameScene::changeMap(const std::string& mapName) {
    eng::Node* world = worldLayer(battleScene);
    // Must run while the old Map still exists: the next line destroys it, and with it the
    // knowledge of which objects it put on the stage.
    if (map && world) map->removeMapObjFromStage(world);
    map = std::make_unique<Map>(mapName);
    if (world) {
        map->addLayerToStage(world);
        map->addMapObjToStage(world);
    }
    if (option::visualbox)
        for (const auto& line : map->borderlines)
            for (const eng::Vec2& p : line) drawDebugPoint(p.x, p.y * 0.5f);
}

void GameScene::exitChangeEffect() {
    if (changeLayer) {
        changeLayer->runAction(eng::Sequence::create(
            {eng::FadeTo::create(0.3f, 0),
             eng::CallFunc::create([] { postFlowEvent(EventUI::FLOW_SCENE_REVEALED); }),
             eng::RemoveSelf::create()}));
        // The fading layer stays in the scene until RemoveSelf takes it off. Letting go of it now
        // means that a new enterChangeEffect builds its own cover and does not cut this fade
        // short.
        changeLayer = nullptr;
    }
    changingMap = false;
}

void GameScene::darkMap(bool on) {
    if (!battleScene) return;
    eng::RefPtr<eng::LayerColor>& dark = battleScene->darkLayer;
    // Detached in both cases, so darkening twice does not add the layer twice. The scene's
    // reference keeps it alive for reuse, and its size is set again below because the map may have
    // changed.
    if (dark) dark->removeFromParent();
    if (!on) return;
    if (!dark) dark = eng::LayerColor::create(eng::Color4B(0, 0, 0, 180));
    const eng::Size size = getCurrentMapSize();
    dark->setContentSize(size);
    if (eng::Node* world = worldLayer(battleScene)) world->addChild(dark.get(), DARK_LAYER_Z);
}

void GameScene::drawDebugPoint(float x, float y) {
    eng::Node* world = worldLayer(battleScene);
    if (!world) return;
    eng::DrawNode* dot = eng::DrawNode::create();
    dot->drawDot(eng::Vec2(x, y), 2.f, eng::Color4F(1.f, 0.3f, 0.3f, 1.f));
    // cleanDebugDisplay finds the dots by this name; boxes are tracked in debugNodes instead.
    dot->setName("debug");
    world->addChild(dot);
}

void GameScene::drawDebugBox(const Object* obj, const Rect2D& box) {
    Rect2D raised = box;
    // Depth raises the box on screen by half its value: an object at depth 120 has its box drawn
    // 60 higher.
    const float lift = obj ? obj->pos.z * 0.5f : 0.f;
    raised.minY += lift;
    raised.maxY += lift;
    drawDebugBox(raised);
}

void GameScene::drawDebugBox(const Rect2D& box) {
    eng::Node* world = worldLayer(battleScene);
    if (!world) return;
    eng::DrawNode* node = eng::DrawNode::create();
    node->drawSolidRect(eng::Vec2(box.minX, box.minY), eng::Vec2(box.maxX, box.maxY), eng::Color4F(1.f, 0.3f, 0.3f, 0.3f));
    world->addChild(node);
    debugNodes.emplace_back(node);
}

void GameScene::drawAttackBox() {
    for (Unit* u : units.live) drawDebugBox(u, u->getAttackBox());
}

void GameScene::drawBodyBox() {
    for (Unit* u : units.live) drawDebugBox(u, u->getBodyBox());
    for (Projectile* p : projectiles.live) drawDebugBox(p, p->getBodyBox());
    for (Reactor* r : reactors.live) drawDebugBox(r, r->getBodyBox());
}

void GameScene::showWalkArea() {
    // The y bounds are depths and so are halved for drawing; the x bounds are used as they are.
    drawDebugBox(Rect2D{minX(), minY() * 0.5f, maxX(), maxY() * 0.5f});
}

void GameScene::cleanDebugBox() {
    for (const auto& n : debugNodes) n->removeFromParent();
    debugNodes.clear();
}

void GameScene::cleanDebugDisplay() {
    eng::Node* world = worldLayer(battleScene);
    if (!world) return;
    while (eng::Node* n = world->getChildByName("debug")) n->removeFromParent();
}

// ---- The frame ---------------------------------------------------------------------------

void GameScene::update(float dt) {
    // The order counts: removed objects are freed before the update walk, so none is stepped
    // again, and the camera moves after the units it may follow.
    updateSlowMotion(dt);
    updateBattleClock(dt);
    deleteRemovedObjects();
    updateLiveObjects(dt);
    joinEnteringObjects();
    updateCamera(dt);
    updateComboNumber();
    updateLevelFlow(dt);
    updateSkillCooldowns(dt);
    updateShadowTexture(dt);
    updateMobHpBarTime(dt);
    enterDueSpawns(dt);
    updateGroupBuffs(dt);
    postBossHpUpdate();
}

void GameScene::updateSlowMotion(float dt) {
    if (slowMotion->level != SlowMotion::NONE) slowMotion->doUpdate(dt);
}

void GameScene::updateBattleClock(float dt) {
    const bool cutScene = LevelManager::instance().cutScene().playing && !option::disableLevel;
    // Time counts only in phase 1 and outside cut scenes and stories. clockStopped further down
    // holds only the elapsed time; the meter is still refreshed.
    if (battlePhase != 1 || cutScene || GameContext::isPloting) return;
    if (!clockStopped) battleStats.elapsedTime += dt;
    if (!(timeLimit > 0.f)) return;
    const float r = timeLimit - battleStats.elapsedTime;
    if (battleScene) battleScene->updateTimeMeter(r);
    // With a limit of 60 and 52.5 s elapsed, r is 7.5 and the last ten seconds are sounding. At
    // exactly 0 the time is not over yet; the pause and the dialog need r below 0.
    if (r < 0.f) {
        if (!isPausedFor(PAUSE_TIMEOUT)) {  // once, however often a paused frame runs
            pauseFor(PAUSE_TIMEOUT, true);
            if (battleScene) battleScene->showContinueDialog();
        }
    } else if (r < 10.f) {
        g_countDown += dt;
        if (g_countDown >= 1.f) {
            Audio::playEffect(sound::COUNT_DOWN, false, 1.f, 0.f, 1.f);
            g_countDown = 0.f;
        }
    }
}

void GameScene::deleteRemovedObjects() {
    // Objects removed while this runs wait for the next frame.
    units.deleteRemoved([this](Unit* u) { forgetUnit(u); });
    const auto keep = [](const Object*) {};
    projectiles.deleteRemoved(keep);
    pickups.deleteRemoved(keep);
    reactors.deleteRemoved(keep);
}

void GameScene::updateLiveObjects(float dt) {
    // Live lists change only while removed objects are deleted and entering ones join, so
    // indices stay valid; removal only marks. A unit moves in its own update only: the reach is
    // told after each (and by a scan during it, for the unit that scans).
    updatingObjects_ = true;
    // Built from this frame's live units and cleared at the end of the walk, so nothing in it
    // outlasts the next deletion of units.
    reach_.build(units.live);
    for (size_t i = 0; i < units.live.size(); ++i) {
        // Names the unit whose update is running; outside a unit's update it is NO_UNIT.
        updatingUnit_ = i;
        units.live[i]->update(dt);
        updatingUnit_ = NO_UNIT;
        reach_.moved(i);
    }
    // Projectiles, pickups and reactors come after the units and so see the positions the units
    // have reached this frame.
    for (size_t i = 0; i < projectiles.live.size(); ++i) projectiles.live[i]->update(dt);
    for (size_t i = 0; i < pickups.live.size(); ++i) pickups.live[i]->update(dt);
    for (size_t i = 0; i < reactors.live.size(); ++i) reactors.live[i]->update(dt);
    reach_.clear();
    updatingObjects_ = false;
}

void GameScene::joinEnteringObjects() {
    // Whatever entered during the walk becomes live here and gets its first update next frame.
    // What enterDueSpawns lets in later in the frame misses this join and waits one frame longer.
    units.join();
    projectiles.join();
    pickups.join();
    reactors.join();
}

void GameScene::updateCamera(float dt) {
    camera->update(dt);
    // The world moves against the camera: with the camera at x 300 the view is shifted by -300
    // from the layer origin.
    if (eng::Node* world = worldLayer(battleScene))
        world->setPosition(eng::Vec2(-camera->x, -camera->y) + VisibleRect::getLayerOrigin());
}

void GameScene::updateLevelFlow(float dt) { LevelManager::instance().update(dt); }

void GameScene::updateSkillCooldowns(float dt) {
    if (battleScene) battleScene->updateCooldown(hero, dt);
}

void GameScene::updateShadowTexture(float dt) { Shadow::updateShadow2Tex(dt); }

void GameScene::updateMobHpBarTime(float dt) {
    // Once the time has run out this returns at once, so the bar is hidden a single time and not
    // on each later frame.
    if (!(mobHpBarTime > 0.f)) return;
    mobHpBarTime -= dt;
    if (mobHpBarTime <= 0.f)
        if (battleScene) battleScene->setMobHpVisible(false);
}

void GameScene::enterDueSpawns(float dt) {
    pendingMobs.enterDue(dt, [this](Mob* mob, const Vec3& at) { mob->enterScene(this, at); });
    pendingReactors.enterDue(dt, [this](Reactor* r, const Vec3& at) {
        r->setPos(at);
        r->enterScene(this, at);
    });
}

void GameScene::updateGroupBuffs(float dt) {
    // One removed meanwhile is deleted after the walk.
    updateEach(groupBuffs, groupBuffWalk_, dt);
    // Comes after the walk because the sweep does nothing while groupBuffWalk_ is above zero.
    sweepGroupBuffs();
}

void GameScene::postBossHpUpdate() { event::post(event::UPDATE_BOSS_HP); }

// ---- Deletion ----------------------------------------------------------------------------

void GameScene::forgetUnit(Unit* unit) {
    auto indexed = unitIndex_.find(unit->guid.key());
    if (indexed != unitIndex_.end() && indexed->second == unit) unitIndex_.erase(indexed);
    if (hero == unit) hero = nullptr;
    // The hero record no longer points to a deleted hero.
    CharInfo* record = GameContext::charInfo;
    if (record && record->player == unit) record->player = nullptr;
    if (camera && camera->focus == unit) camera->focus = nullptr;
    auto it = mobTable.find(unit->instanceId);
    // This runs for every kind of unit, so the pointer is compared: another unit with the same id
    // must not drop a mob's entry.
    if (it != mobTable.end() && it->second == unit) mobTable.erase(it);
    for (auto& [id, gb] : groupBuffs) gb->forgetUnit(unit);
    // Retired buffs may still refer to the unit until they are swept.
    for (const auto& gb : retiredGroupBuffs_) gb->forgetUnit(unit);
    // A pet forgets its owner, an owner its pet.
    for (const auto* list : {&units.live, &units.entering, &units.removed}) {
        for (Unit* u : *list) {
            if (u == unit) continue;
            if (u->type == Object::TYPE_PET) {
                auto* pet = static_cast<Pet*>(u);
                if (pet->owner == unit) pet->owner = nullptr;
            }
            auto p = u->pets.find(unit->instanceId);
            if (p != u->pets.end() && p->second == unit) u->pets.erase(p);
        }
    }
}

void GameScene::destroyAll() {
    // Group buffs first: the units they act on are about to go.
    for (auto& [id, gb] : groupBuffs) retiredGroupBuffs_.push_back(std::move(gb));
    groupBuffs.clear();
    // The buffs die while their units still exist, and that includes mobs in pendingMobs, which
    // genMob may have made targets.
    retiredGroupBuffs_.clear();

    // Every object once, whichever lists hold it.
    const std::vector<Unit*> allUnits = units.takeAll();
    // Leaving, forgetting and deleting are separate passes: every unit has left the scene before
    // the first is freed, so exit code can still reach the others.
    for (Unit* u : allUnits) u->exitScene();
    for (Unit* u : allUnits) forgetUnit(u);
    // Owners and pets only refer to each other: no deletion reaches a deleted one.
    for (Unit* u : allUnits) {
        // Cuts the links for every unit taken, without relying on the lists that forgetUnit walks.
        u->pets.clear();
        if (u->type == Object::TYPE_PET) static_cast<Pet*>(u)->owner = nullptr;
    }
    for (Unit* u : allUnits) delete u;
    mobTable.clear();
    hero = nullptr;

    projectiles.deleteAll();
    pickups.deleteAll();
    reactors.deleteAll();
    pendingMobs.clear();
    pendingReactors.clear();

    cleanDebugBox();
    if (changeLayer) changeLayer->removeFromParent();
    changeLayer = nullptr;
    if (map) {
        if (eng::Node* world = worldLayer(battleScene)) map->removeMapObjFromStage(world);
        map.reset();
    }
    // No update() may follow, as updateCamera uses the camera without a test.
    camera.reset();
}

}  // namespace zel
