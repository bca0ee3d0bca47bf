/*
 * Collects the skeletons, effects and sounds a battle needs and works them off in small steps.
 * preLoad(level) fills the lists of the current LoaderData, and loadUpdate takes from them in a
 * fixed order. build() either parses a skeleton at once or requests its textures; in the second
 * case loadImgCallBack moves the name to the ready lists, and a later step parses it. A parsed
 * skeleton can name projectiles, whose effects join the same lists, so the work may grow while it
 * runs. pendingCount_ and pendingTextures_ keep the load open until the requested textures have
 * arrived and been used.
 */
#include "resource/PackageLoader.h"

#include <array>
#include <cstdlib>

#include "app/Audio.h"
#include "app/GameContext.h"
#include "app/Utils.h"
#include "battle/BattleSounds.h"
#include "battle/LevelIds.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/skeleton/Atlas.h"
#include "progress/PetMgr.h"
#include "resource/CombatTables.h"
#include "resource/LevelTables.h"
#include "resource/ResourceManager.h"
#include "resource/SkeletonFiles.h"
#include "resource/SkeletonKey.h"
#include "resource/TuningGlobals.h"
#include "sprites/SkeletonEvents.h"

namespace zel {

namespace {

// Through the injectable clock, so that a scripted run logs the same figures in every build.
long long millisSince(int64_t start) { return static_cast<long long>(eng::clock().millis() - start); }

// The pending-texture entry of a skeleton: name "_" skin (-1 written as "-1").
std::string pendingKey(const std::string& name, int skin) { return name + "_" + std::to_string(skin); }

// An id without a row adds nothing. The set merges resources that several skills share.
void addSkillRes(int skillId, std::set<std::string>& res) {
    if (const SkillData* skill = ResourceManager::instance().getSkillData(skillId))
        res.insert(skill->resNames.begin(), skill->resNames.end());
}

// The vector must not be empty. Taking from the back moves no other element and works lists off in
// reverse; names and skins kept in two vectors stay paired as long as both are popped together.
template <class T>
T takeLast(std::vector<T>& v) {
    T value = std::move(v.back());
    v.pop_back();
    return value;
}

// The set must not be empty. The value is copied before the erase destroys the original; names
// come out in sorted order.
std::string takeFirst(std::set<std::string>& s) {
    std::string value = *s.begin();
    s.erase(s.begin());
    return value;
}

void defaultTextureRequest(const std::string& file, std::function<void(eng::Texture*)> done) {
    eng::TextureCache::instance().addImageAsync(file, std::move(done));
}

// Skills whose resources preLoad(level) queues together with the common skeletons, whatever the
// level.
const int kCommonSkills[] = {10001, 10002, 10003, 10004, 10100, 10200, 10300, 10400};

}  // namespace

PackageLoader* PackageLoader::instance() {
    // One for the whole run (reachable until exit).
    static PackageLoader* loader = new PackageLoader();
    return loader;
}

PackageLoader::PackageLoader() : textureRequest_(defaultTextureRequest) {}

PackageLoader::~PackageLoader() = default;

void PackageLoader::init() {
    state_ = STATE_IDLE;
    loaderData_.reset();
    updateHandler_ = nullptr;
    finishHandler_ = nullptr;
    commonQueued_ = false;
    pendingCount_ = 0;
    auto* scheduler = eng::Director::instance().getScheduler();
    // init() may run again; dropping the earlier registration first keeps loadUpdate at one call
    // per frame.
    if (scheduled_) scheduler->unscheduleUpdate(this);
    scheduler->scheduleUpdate(this, 0, false, [this](float) { loadUpdate(); });
    scheduled_ = true;
}

void PackageLoader::reset() {
    if (scheduled_ && eng::Director::instance().getScheduler())
        eng::Director::instance().getScheduler()->unscheduleUpdate(this);
    scheduled_ = false;
    state_ = STATE_IDLE;
    loaderData_.reset();
    pendingTextures_.clear();
    pendingCount_ = 0;
    loadedLevels_.clear();
    commonQueued_ = false;
    // Counts on instead of returning to 0, so a completion still in flight cannot match the number
    // of a later load.
    ++generation_;
    updateHandler_ = nullptr;
    finishHandler_ = nullptr;
    textureRequest_ = defaultTextureRequest;
}

void PackageLoader::setTextureRequest(TextureRequest request) {
    // An empty function selects the default, so textureRequest_ can always be called.
    textureRequest_ = request ? std::move(request) : TextureRequest(defaultTextureRequest);
}

// ---- Sprite sheets ---------------------------------------------------------------------------

// The pack keeps the item icons and their rarity backs in a sheet of their own; battle loot and
// the victory panel show them as well as the hub's panels, so both load at start-up.
void PackageLoader::loadIconPackage() {
    genUIPackage("icon");
    genUIPackage("ItemIcon");
}

void PackageLoader::genUIPackage(const std::string& name) {
    const std::string path = eng::FileUtils::instance().fullPathFor(name + ".plist");
    if (path.empty()) {
        ENG_ERROR_LINE();
        ENG_ERROR("sprite sheet \"%s.plist\" not found", name.c_str());
        return;
    }
    // The cache resolves the name through the search paths itself (it refuses full paths).
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(name + ".plist");
}

// ---- Loads -----------------------------------------------------------------------------------

void PackageLoader::startLoad(int type, int level) { GameContext::enterLoadingView(0, type, level); }

// Leaves loadedLevels_ and commonQueued_ as they are: what an earlier load has collected is not
// collected again by this one.
void PackageLoader::newLoad() {
    ++generation_;  // completions still in flight belong to the load before
    loaderData_ = LoaderData::create();
    pendingTextures_.clear();
    pendingCount_ = 0;
    state_ = STATE_LOADING;
}

// Only type 2 fills the lists, through LoaderData; other types add nothing here.
void PackageLoader::startRealLoad(int type, int level) {
    // A load asked for while one runs joins it: its lists and awaited textures stay.
    const bool join = state_ == STATE_LOADING && loaderData_;
    if (!join) newLoad();
    if (type == 2) LoaderData::makeDgnLoaderData(level);
}

void PackageLoader::start() { newLoad(); }

// Gathers names in local sets first and appends them to the load at the end, so an enemy that
// appears in five waves is queued once. Enemies and reactors are collected once per level, the
// common resources once after init() or reset(), and the pets' skills on each call that gets that
// far.
void PackageLoader::preLoad(int level) {
    auto& rm = ResourceManager::instance();
    if (!loaderData_) loaderData_ = LoaderData::create();
    LoaderData& data = *loaderData_;
    if (!rm.getLevelData(level)) return;

    std::set<std::string> enemyKeys;
    std::set<std::string> skillRes;
    std::set<std::string> reactorSprites;

    if (!loadedLevels_.count(level)) {
        std::vector<int> mobIds;
        std::vector<int> reactorIds;
        // The endless level draws its enemies from the infinity groups instead of its scenes,
        // leaving out groups whose numMax is 40 or more. A boss entry may give an enemy, a reactor
        // or both; ids of 0 and below are skipped.
        if (level == ENDLESS_LEVEL) {
            for (const auto& [numMax, group] : rm.getInfinityMap()) {
                if (group->numMax >= 40) continue;
                for (const auto& m : group->mobs)
                    if (m.mobId > 0) mobIds.push_back(m.mobId);
                for (const auto& m : group->bosses) {
                    if (m.mobId > 0) mobIds.push_back(m.mobId);
                    if (m.reactor > 0) reactorIds.push_back(m.reactor);
                }
            }
        } else {
            for (const auto& [number, scene] : rm.getLevelData(level)->scenes) {
                for (const auto& wave : scene->waves)
                    for (const auto& spawn : wave) mobIds.push_back(spawn->mobId);
                for (const auto& r : scene->reactors) reactorIds.push_back(r->id);
            }
        }
        for (int id : mobIds) {
            const MobData* mob = rm.getMobData(id);
            if (!mob) continue;
            // Skin -1 leaves the part after the underscore empty: avatar "orc" gives "orc_"
            // without a skin and "orc_2" with skin 2. The set thus keeps one entry for each pair.
            enemyKeys.insert(mob->avatar.str() + "_" + (mob->skin == -1 ? std::string() : std::to_string(mob->skin)));
            // A kind without skills ends the collection: nothing is queued, the level stays
            // unmarked, and its skeletons are built on first use.
            if (mob->skillId.view().empty()) return;
            std::vector<std::string> parts, pieces;
            // Groups are separated by '|' and ids within a group by ',': "101,102|103" gives the
            // skills 101, 102 and 103.
            strsplit(mob->skillId.str(), '|', parts);
            for (const auto& part : parts) {
                strsplit(part, ',', pieces);
                for (const auto& piece : pieces)
                    if (!piece.empty()) addSkillRes(std::atoi(piece.c_str()), skillRes);
            }
        }
        for (int id : reactorIds)
            if (const ReactorData* reactor = rm.getReactorData(id)) reactorSprites.insert(reactor->sprite.str());
        // Set only after every enemy has been gone through, because the return above must leave
        // the level open for another attempt.
        loadedLevels_[level] = true;
    }

    // Slots that still hold -1 after the call are skipped.
    std::array<int, 3> petSkills{-1, -1, -1};
    PetMgr::instance().getActvieSkillId(petSkills);
    for (int id : petSkills)
        if (id != -1) addSkillRes(id, skillRes);

    // The flag outlives the load, so later levels do not queue these again until init() or reset()
    // clears it.
    if (!commonQueued_) {
        for (int id : kCommonSkills) addSkillRes(id, skillRes);
        data.commonSkeletons.push_back("warrior");
        data.commonSkeletons.push_back("warriornew");
        getSoundArr(data.soundNames);
        data.effectNames.insert({"blood", "ring", "afi_smoke"});
        commonQueued_ = true;
    }

    for (const auto& key : enemyKeys) {
        const size_t cut = key.find('_');
        data.mobNames.push_back(key.substr(0, cut));
        const std::string skin = cut == std::string::npos ? std::string() : key.substr(cut + 1);
        // Pushed together with the name, since the two vectors are read in step; an empty skin
        // part becomes -1 again.
        data.mobSkins.push_back(skin.empty() ? -1 : std::atoi(skin.c_str()));
    }

    // Stands outside the test of loadedLevels_, so these names are queued on repeated collections
    // of the level too.
    if (level == 90) {
        data.effectNames.insert({"afiboss3", "dragon1", "proj1200", "skill2", "chuchang"});
        data.mobNames.push_back("dragon");
        data.mobSkins.push_back(-1);
    }

    data.effectNames.insert(skillRes.begin(), skillRes.end());
    data.reactorNames.insert(data.reactorNames.end(), reactorSprites.begin(), reactorSprites.end());
}

// ---- Synchronous builds ----------------------------------------------------------------------

void PackageLoader::buildMobSkeletons() {
    if (!loaderData_) return;
    const LoaderData& data = *loaderData_;
    // The builds leave the lists untouched, so iterating over them is valid. Projectiles are not
    // collected here; genSkelPackageThread does that later, when it finds the skeleton in the
    // cache.
    for (size_t i = 0; i < data.mobNames.size(); ++i)
        genSkelPackage(data.mobNames[i], i < data.mobSkins.size() ? data.mobSkins[i] : -1);
}

void PackageLoader::genSkelPackage(const std::string& name, int skin) {
    auto& rm = ResourceManager::instance();
    const std::string key = skeletonKey(name, skin);
    // The skin branch relies on this test: genSkelDataBySkinId does not look in the cache itself
    // and would parse again.
    if (rm.isSkelDataLoaded(key)) return;
    if (skin != -1) {
        genSkelDataBySkinId(name, skin);
        return;
    }
    auto atlas = skelfiles::loadAtlas(name, true);
    rm.loadSkelData(key, skelfiles::parse(skelfiles::jsonPath(name), atlas.get()));
}

void PackageLoader::copyRegion(eng::skel::Atlas& atlas, const eng::skel::Atlas& skinAtlas) {
    atlas.replaceRegions(skinAtlas);
}

namespace {

// The base atlas of name with the regions of the skin atlas of key (cached, or key ".atlas")
// patched in, stored under key. The patched regions hold the skin's pages, so the skin's
// textures live as long as the base atlas and every skeleton built over it.
std::shared_ptr<eng::skel::Atlas> skinnedAtlas(const std::string& name, const std::string& key) {
    auto& rm = ResourceManager::instance();
    auto base = skelfiles::loadAtlas(name, true);
    if (!base) return nullptr;
    auto skinAtlas = rm.getAtlasData(key);
    // The cached atlas may be one patched by an earlier build, since the result is stored below
    // under the same key.
    if (!skinAtlas) skinAtlas = skelfiles::loadAtlas(key, false);
    if (skinAtlas) {
        PackageLoader::copyRegion(*base, *skinAtlas);
        // Must follow the replacement, so that it works on the skin's regions and not on those
        // they replaced.
        skelfiles::resolveTextures(*base);
        rm.loadAtlasData(key, base);
    }
    // Without a skin atlas this is the plain base, which is not stored under the skin's key; the
    // skeleton is then parsed over the base regions.
    return base;
}

}  // namespace

void PackageLoader::genSkelDataBySkinId(const std::string& name, int skin) {
    auto& rm = ResourceManager::instance();
    const std::string key = skeletonKey(name, skin);
    auto atlas = skinnedAtlas(name, key);
    rm.loadSkelData(key, skelfiles::parse(skelfiles::jsonPath(name), atlas.get()));
}

// ---- Asynchronous builds ---------------------------------------------------------------------

void PackageLoader::requestTexture(const std::string& file, const std::string& name, int skin) {
    // Copied now and compared on arrival: a request made in generation 4 is ignored once newLoad()
    // or reset() has raised the counter to 5. Name and skin are captured by value because the
    // caller's strings may be gone by then.
    const unsigned generation = generation_;
    // The loader may be reset while a request is in flight; it lives for the whole run.
    textureRequest_(file, [this, generation, name, skin](eng::Texture* texture) {
        if (generation != generation_) return;  // a completion of an earlier load
        loadImgCallBack(texture, name, skin);
    });
}

void PackageLoader::genSkelPackageThread(const std::string& name, int skin) {
    const std::string key = skeletonKey(name, skin);
    // A cached skeleton needs no textures, but its projectiles must still be entered in the
    // current load, whose lists know nothing of earlier ones. The pending counts stay as they are.
    if (ResourceManager::instance().isSkelDataLoaded(key)) {
        genSkelProjectileLoader(key);
        return;
    }
    if (skin != -1) {
        genSkelDataBySkinIdThread(name, skin);
        return;
    }
    const std::string pending = pendingKey(name, -1);
    if (pendingTextures_.count(pending)) return;  // already awaited in this load
    // Both records are made before the request: loadImgCallBack ignores a completion without an
    // entry, and an entry made after that would keep the load waiting for good.
    ++pendingCount_;
    pendingTextures_[pending] = 1;
    requestTexture(name + ".png", name, -1);
}

void PackageLoader::genSkelDataBySkinIdThread(const std::string& name, int skin) {
    const std::string pending = pendingKey(name, skin);
    if (pendingTextures_.count(pending)) return;
    // Two textures but one skeleton, so the entry starts at 2 while pendingCount_ rises by 1. For
    // "orc" with skin 3 the entry "orc_3" goes from 2 to 1 with the first arrival and is removed
    // with the second.
    pendingTextures_[pending] = 2;
    ++pendingCount_;
    requestTexture(name + ".png", name, skin);
    requestTexture(skeletonKey(name, skin) + ".png", name, skin);
}

void PackageLoader::loadImgCallBack(eng::Texture* /*texture*/, const std::string& name, int skin) {
    // A failed texture (null) counts down too: the parse then reports what is missing.
    const std::string pending = pendingKey(name, skin);
    auto it = pendingTextures_.find(pending);
    if (it == pendingTextures_.end()) return;  // not awaited (already counted down)
    if (--it->second > 0) return;
    pendingTextures_.erase(it);
    // Without a load no step will parse this skeleton, so its count is given back here.
    if (!loaderData_) {
        --pendingCount_;
        return;
    }
    // pendingCount_ stays raised on purpose: the skeleton is not parsed yet, and
    // loadSkeletonThread lowers the count once it is.
    loaderData_->readyNames.push_back(name);
    loaderData_->readySkins.push_back(skin);
}

// The second half of an asynchronous build, called from loadUpdate for an entry of the ready
// lists. Each call must match one earlier increment of pendingCount_, because loadSkeletonThread
// lowers it.
void PackageLoader::genLoadedSkelDataBySkinId(const std::string& name, int skin) {
    const std::string key = skeletonKey(name, skin);
    std::shared_ptr<eng::skel::Atlas> atlas =
        skin == -1 ? skelfiles::loadAtlas(name, true) : skinnedAtlas(name, key);
    // The result is needed at once: the parse runs here rather than on a thread joined at once.
    loadSkeletonThread(atlas, skelfiles::jsonPath(name), key);
}

void PackageLoader::loadSkeletonThread(std::shared_ptr<eng::skel::Atlas> atlas, const std::string& jsonFile,
                                       const std::string& key) {
    auto& rm = ResourceManager::instance();
    // A synchronous build, such as buildMobSkeletons(), may have stored the key while the textures
    // were on their way. Projectiles and the count are handled in either case.
    if (!rm.isSkelDataLoaded(key)) rm.loadSkelData(key, skelfiles::parse(jsonFile, atlas.get()));
    genSkelProjectileLoader(key);
    --pendingCount_;
}

// Keeps only values that start with a positive number: "12" is kept, "0" and "abc" are dropped.
// The set removes repeats among skeletons.
void PackageLoader::genSkelProjectileLoader(const std::string& key) {
    if (!loaderData_) return;
    std::vector<std::string> values;
    sp::getEventsSpecialNames(key, "projectile", values);
    for (const auto& v : values)
        if (std::atoi(v.c_str()) > 0) loaderData_->projectileIds.insert(v);
}

void PackageLoader::getEffectByProjectile(int id) {
    const ProjectileData* p = ResourceManager::instance().getProjectileData(id);
    if (!p || !loaderData_) return;
    // A type 2 projectile names its effect skeleton directly. For type 1 the name is the part of
    // each state before the slash: "fire/loop" gives "fire", while a state without a slash, or
    // with one at the start, gives nothing.
    if (p->type == 2) {
        if (!p->sprite.view().empty()) loaderData_->effectNames.insert(p->sprite.str());
    } else if (p->type == 1) {
        for (const CfgText* state : {&p->state0, &p->state1}) {
            const std::string_view text = state->view();
            const size_t slash = text.find('/');
            if (slash != std::string_view::npos && slash > 0) loaderData_->effectNames.insert(std::string(text.substr(0, slash)));
        }
    }
}

// The synchronous path finishes within the call and leaves the pending counts alone; the other may
// only send requests and leave the parse to a later step.
void PackageLoader::build(const std::string& name, int skin) {
    if (zel::option::multiThread != 0) genSkelPackageThread(name, skin);
    else genSkelPackage(name, skin);
}

// ---- Preload lists ---------------------------------------------------------------------------

namespace {
std::vector<std::string> preloadNames(int id) {
    std::vector<std::string> names;
    strsplit(ResourceManager::instance().getPreLoadConfig(id), '|', names);
    // Empty pieces, as from "a||b" or an empty setting, would otherwise be queued as names of
    // nothing.
    std::erase_if(names, [](const std::string& n) { return n.empty(); });
    return names;
}
}  // namespace

void PackageLoader::preLoad() {
    loadMobPackage();
    loadEffectPackage();
    loadReactorPackage();
}

void PackageLoader::loadMobPackage() {
    if (!loaderData_) return;
    for (const auto& n : preloadNames(2)) {
        // The -1 stands for no skin and keeps mobSkins as long as mobNames.
        loaderData_->mobNames.push_back(n);
        loaderData_->mobSkins.push_back(-1);
    }
}

void PackageLoader::loadEffectPackage() {
    if (!loaderData_) return;
    for (const auto& n : preloadNames(1)) loaderData_->effectNames.insert(n);
}

void PackageLoader::loadReactorPackage() {
    if (!loaderData_) return;
    for (const auto& n : preloadNames(5)) loaderData_->reactorNames.push_back(n);
}

// Loads its sheets at once instead of queueing them, so it needs no current load.
void PackageLoader::loadUIPackage() {
    for (const auto& n : preloadNames(3)) genUIPackage(n);
}

std::shared_ptr<eng::skel::Atlas> PackageLoader::loadAtlasBinary(const std::string& name) {
    ENG_ERROR_LINE();
    ENG_ERROR("packed atlas \"%s.zel\": archives are not supported", name.c_str());
    return nullptr;
}

// ---- Frame step ------------------------------------------------------------------------------

void PackageLoader::loadUpdate() {
    if (state_ == STATE_IDLE) return;
    if (state_ == STATE_FINISHED) {
        state_ = STATE_IDLE;
        // State and loaderData_ are cleared before the calls below, so a load started from within
        // one of them begins afresh and is not wiped afterwards.
        eng::RefPtr<LoaderData> done = std::move(loaderData_);
        loaderData_.reset();
        GameContext::enterLoadingView(1, 0, 1);
        if (done) done->init();
        if (finishHandler_) finishHandler_(0, 0.f, "");
        return;
    }
    if (!loaderData_) return;
    LoaderData& data = *loaderData_;
    // data is a plain reference; this second owner keeps the object alive for the whole step even
    // if a call replaces loaderData_.
    eng::RefPtr<LoaderData> keep(loaderData_);
    const int64_t start = eng::clock().millis();
    // Each frame takes one item from the first list that is not empty. Arrived textures go first,
    // and projectiles go before effects because they add to them: a parsed enemy may name
    // projectile 12, whose effect "fire" is then built in a later frame.
    if (!data.readyNames.empty()) {
        const std::string name = takeLast(data.readyNames);
        const int skin = data.readySkins.empty() ? -1 : takeLast(data.readySkins);
        genLoadedSkelDataBySkinId(name, skin);
        ENG_LOG("loading mobData %s consume: %lld ", name.c_str(), millisSince(start));
    } else if (!data.commonSkeletons.empty()) {
        build(takeLast(data.commonSkeletons), -1);
    } else if (!data.mobNames.empty()) {
        const std::string name = takeLast(data.mobNames);
        const int skin = data.mobSkins.empty() ? -1 : takeLast(data.mobSkins);
        build(name, skin);
        ENG_LOG("loading mob %s skin %d consume: %lld ", name.c_str(), skin, millisSince(start));
    } else if (!data.projectileIds.empty()) {
        getEffectByProjectile(std::atoi(takeFirst(data.projectileIds).c_str()));
    } else if (!data.effectNames.empty()) {
        const std::string name = takeFirst(data.effectNames);
        build(name, -1);
        ENG_LOG("loading effct %s consume: %lld ", name.c_str(), millisSince(start));
    } else if (!data.reactorNames.empty()) {
        const std::string name = takeLast(data.reactorNames);
        build(name, -1);
        ENG_LOG("loading reactor %s consume: %lld ", name.c_str(), millisSince(start));
    } else if (!data.soundNames.empty()) {
        const std::string name = takeFirst(data.soundNames);
        Audio::preloadEffect(name);
        ENG_LOG("loading sound %s consume: %lld ", name.c_str(), millisSince(start));
    } else if (pendingCount_ <= 0 && pendingTextures_.empty()) {
        // Reached only when the lists are empty and no texture or parse is outstanding. The finish
        // itself waits for the next frame.
        state_ = STATE_FINISHED;
    }
}

}  // namespace zel
