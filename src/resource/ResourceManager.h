#pragma once
// The configuration database: every configuration table read once at start-up, looked up
// by key afterwards. Records are owned here and handed out as plain pointers that stay
// valid for the whole run; a lookup of an absent key gives null (language and preload
// texts: the empty text).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <rapidjson/document.h>

#include "engine/core/Ref.h"
#include "resource/AchievementData.h"
#include "resource/CombatTables.h"
#include "resource/ItemData.h"
#include "resource/LevelTables.h"
#include "resource/LottoData.h"
#include "engine/core/Ref.h"
#include "resource/MetaData.h"
#include "resource/QuestData.h"
#include "resource/ShopData.h"
#include "resource/SmallTables.h"

namespace eng { class GLProgram; }
namespace eng::skel {
class Atlas;
class SkeletonAnimation;
class SkeletonData;
}  // namespace eng::skel

namespace zel {

class AchievementManager;
class QuestManager;

class ResourceManager {
public:
    static ResourceManager& instance();
    // Empties every table and restores the tuning globals' built-in values (tests start fresh).
    void reset();

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    static const char* const DATA_ID;    // "id"
    static const char* const DATA_NULL;  // "null"

    // The whole text of a file found through the search paths; "" when there is none.
    std::string getConfigData(const std::string& name) const;

    // ---- Small tables, tuning globals, shaders, font -------------------------------------
    void loadPreLoadConfig();
    void loadLangData();
    void loadMapObjConfig();
    void loadCommonData();
    void loadPhysicsData();
    void loadOptionData();
    void loadShaders();
    void loadFontData();

    std::string getLangData(int id) const;
    std::string getPreLoadConfig(int id) const;
    const CommonData* getCommonData(int id) const;
    const MapObjConfig* getMapObjConfig(const char* name) const;
    eng::GLProgram* getShader(int id) const;
    // Keeps a built program under its id (null removes it); whoever builds the programs with
    // a GL context hands them in here.
    void setShader(int id, eng::GLProgram* program);
    FontConfig getFontConfig() const { return font_; }

    size_t langCount() const { return lang_.size(); }
    size_t preLoadCount() const { return preLoad_.size(); }
    size_t mapObjCount() const { return mapObjs_.size(); }
    size_t commonCount() const { return commons_.size(); }
    const std::map<int, std::string>& langTable() const { return lang_; }
    const std::map<int, std::string>& preLoadTable() const { return preLoad_; }
    const std::unordered_map<std::string, std::unique_ptr<MapObjConfig>>& mapObjTable() const { return mapObjs_; }
    const std::map<int, std::unique_ptr<CommonData>>& commonTable() const { return commons_; }

    // ---- Level tables ---------------------------------------------------------------------
    void loadLevelData();
    void loadMobData();
    void loadCutSceneData();
    void loadComboData();
    void loadLevelDescData();
    void loadLoadingTip();
    void loadGiftData();
    void loadInfinityData();

    const LevelData* getLevelData(int id) const;
    const MobData* getMobData(int id) const;
    const CutSceneLines* getCutSceneData(int sceneId) const;
    const ComboActionData* getComboActionData(int id) const;
    const LevelDescData* getLevelDescData(int id) const;
    // A random tip among those covering the hero level (lrand48 modulo their count), or null.
    const LoadingTipData* getLoadingTip(int level) const;
    const LoadingGiftData* getLoadingGiftData(int id) const;
    const std::map<int, std::unique_ptr<InfinityData>>& getInfinityMap() const { return infinity_; }
    // Reactor id of the first boss entry of that mob, groups in ascending numMax; 0 when none.
    int getInfinityReactor(int mobId) const;
    bool isLevelLoaded(int id) const;
    void setLevelLoaded(int id) { levelLoaded_[id] = true; }
    void getAvatarResName(int, std::vector<std::string>&) const {}

    const std::map<int, std::unique_ptr<LevelData>>& levelTable() const { return levels_; }
    const std::map<int, std::unique_ptr<MobData>>& mobTable() const { return mobs_; }
    const std::map<int, CutSceneLines>& cutSceneTable() const { return cutScenes_; }
    const std::map<unsigned, ComboActionData>& comboTable() const { return combos_; }
    const std::map<int, std::unique_ptr<LevelDescData>>& levelDescTable() const { return levelDescs_; }
    const std::map<int, std::unique_ptr<LoadingTipData>>& loadingTipTable() const { return loadingTips_; }
    const std::map<int, std::unique_ptr<LoadingGiftData>>& loadingGiftTable() const { return loadingGifts_; }

    // ---- Combat tables --------------------------------------------------------------------
    void loadProjctileData();
    void loadSkillData();
    void loadWeaponData();
    void loadReactorData();
    void loadFashionData();
    void loadAidData();
    void loadBuffData();
    void loadPlotData();
    void loadPlotTriggerData();

    const SkillData* getSkillData(int id) const;
    const ProjectileData* getProjectileData(int id) const;
    const BuffData* getBuffData(int id) const;
    const ReactorData* getReactorData(int id) const;
    const AidData* getAidData(int id) const;
    const WeaponData* getWeaponData(int id) const;
    const FashionData* getFashionData(int id) const;
    // First trigger in ascending id order matching both conditions, or null.
    const PlotTriggerData* getPlotTrigger(int conditionPid, int conditionVar) const;
    // The steps of a chapter and section, by id descending (callers take from the back).
    std::vector<const PlotData*> getPlotByChapterIdAndSectionId(int chapterId, int sectionId) const;
    // The steps of a chapter, by id ascending.
    std::vector<const PlotData*> getPlotByChapterId(int chapterId) const;
    void getSkillResName(int, std::vector<std::string>&) const {}

    const std::map<int, std::unique_ptr<SkillData>>& skillTable() const { return skills_; }
    const std::map<int, std::unique_ptr<ProjectileData>>& projectileTable() const { return projectiles_; }
    const std::map<int, std::unique_ptr<BuffData>>& buffTable() const { return buffs_; }
    const std::map<int, std::unique_ptr<ReactorData>>& reactorTable() const { return reactors_; }
    const std::map<int, std::unique_ptr<AidData>>& aidTable() const { return aids_; }
    const std::map<int, std::unique_ptr<PlotData>>& plotTable() const { return plots_; }
    const std::map<int, std::unique_ptr<PlotTriggerData>>& plotTriggerTable() const { return plotTriggers_; }
    const std::map<int, std::unique_ptr<WeaponData>>& weaponTable() const { return weapons_; }
    const std::map<int, std::unique_ptr<FashionData>>& fashionTable() const { return fashions_; }

    // Kept operations without callers.
    void* getMobSkeletonData(int id) const;
    static bool isSubStr(const std::string& text, const std::string& part);
    std::string getUICfg(const std::string& name) const { return getConfigData(name); }
    void loadConfigData(const std::string& name, const std::string& text);
    void loadUICfg(const std::string& name, const std::string& text);
    static void makeJsonTitle(const rapidjson::Value& document, JsonDocTitle& title);

    // ---- Skeleton cache (keys: skeletonKey) ------------------------------------------------
    using SkeletonDataPtr = std::shared_ptr<const eng::skel::SkeletonData>;
    using AtlasPtr = std::shared_ptr<eng::skel::Atlas>;

    // The cached data of the key of (name, skin); built at once when absent. Null when the
    // files are missing or the skeleton did not parse (cached as null: not read again).
    SkeletonDataPtr getSkeletonData(const std::string& name, int skin);
    // The cached data of a key without building it; null when absent or failed.
    SkeletonDataPtr findSkelData(const std::string& key) const;
    // A new skeleton animation node over getSkeletonData(name, -1); null without data.
    eng::skel::SkeletonAnimation* makeSkeletonAnimation(const std::string& name);
    bool isSkelDataLoaded(const std::string& key) const;
    // Stores unless the key is present: the first entry stays.
    void loadSkelData(const std::string& key, SkeletonDataPtr data);
    AtlasPtr getAtlasData(const std::string& key) const;
    void loadAtlasData(const std::string& key, AtlasPtr atlas);
    // Forgets the key (the data goes when its last user does). Nothing calls it.
    void releaseSkelData(const std::string& key);
    // Builds name ".atlas" and name ".json" and stores the data under the name. Nothing calls it.
    void loadEffect(const std::string& name);
    size_t skelDataCount() const { return skelData_.size(); }

private:
    ResourceManager();
    ~ResourceManager();

    std::map<int, std::string> lang_;
    std::map<int, std::string> preLoad_;
    std::unordered_map<std::string, std::unique_ptr<MapObjConfig>> mapObjs_;
    std::map<int, std::unique_ptr<CommonData>> commons_;
    // Programs by id (the map holds a reference). Headless (no GL context) every id holds null;
    // in a window a program that failed to build is not stored.
    std::unordered_map<int, eng::RefPtr<eng::GLProgram>> shaders_;
    FontConfig font_;
    std::map<std::string, std::string> configTexts_;
    std::map<std::string, std::string> uiTexts_;
    std::map<std::string, SkeletonDataPtr> skelData_;
    std::map<std::string, AtlasPtr> atlases_;

    // Level tables
    std::map<int, std::unique_ptr<LevelData>> levels_;
    std::map<int, std::unique_ptr<MobData>> mobs_;
    std::map<int, CutSceneLines> cutScenes_;
    std::map<unsigned, ComboActionData> combos_;
    std::map<int, std::unique_ptr<LevelDescData>> levelDescs_;
    std::map<int, std::unique_ptr<LoadingTipData>> loadingTips_;
    std::map<int, std::unique_ptr<LoadingGiftData>> loadingGifts_;
    std::map<int, std::unique_ptr<InfinityData>> infinity_;
    std::map<int, bool> levelLoaded_;

    // Combat tables
    std::map<int, std::unique_ptr<SkillData>> skills_;
    std::map<int, std::unique_ptr<ProjectileData>> projectiles_;
    std::map<int, std::unique_ptr<BuffData>> buffs_;
    std::map<int, std::unique_ptr<ReactorData>> reactors_;
    std::map<int, std::unique_ptr<AidData>> aids_;
    std::map<int, std::unique_ptr<PlotData>> plots_;
    std::map<int, std::unique_ptr<PlotTriggerData>> plotTriggers_;
    std::map<int, std::unique_ptr<WeaponData>> weapons_;
    std::map<int, std::unique_ptr<FashionData>> fashions_;

    // Item, growth and meta tables
public:
    void loadPetPropData();
    void loadPetTrainFactorData();
    void loadProfData();
    void loadItemData();
    void loadEquipItemRefineData();
    void loadEquipItemRefineFactorData();
    void loadEquipItemRefineCritData();
    void loadEquipSlotBlessData();
    void loadEquipSlotBlessMaterialData();

    const ItemData* getItemData(int id) const;
    const std::map<int, std::unique_ptr<ItemData>>& getItemDataMap() const { return items_; }
    const ProfData* getProfData(int profLevelKey) const;  // prof * 10000 + level
    const PetPropData* getPetPropData(int id) const;
    const PetTrainFactorData* getPetTrainFactorData(int level) const;
    const EquipItemRefineData* getEquipItemRefineData(int index) const;
    const EquipItemRefineFactorData* getEquipItemRefineFactorData(int color) const;
    const EquipItemRefineCritData* getEquipItemRefineCritData(int refineId) const;
    const EquipSlotBlessData* getEquipSlotBlessData(int typeLevelKey) const;  // type * 10000 + level
    const EquipSlotBlessMaterialData* getEquipSlotBlessMaterialData(int level) const;
    // Kept operations without callers: currency icons and names.
    std::string getItemIconName(int id) const;
    std::string getItemName(int id) const;

    void loadShopData();
    void loadLottoData();
    void loadDailyGiftData();
    void loadGuideData();
    void loadRankData();
    void loadFakeRankData();
    // Every row is also handed to the manager (the process-wide one by default).
    void loadAchievementData();
    void loadAchievementData(AchievementManager& manager);
    void loadQuestData();
    void loadQuestData(QuestManager& manager);
    void loadArenaData();

    const ShopData* getShopData(int id) const;
    const LottoData* getLottoData(int id) const;
    const DailyData* getDailyData(int id) const;
    const GuideData* getGuideData(int id) const;
    const RankData* getRankData(int id) const;
    // The first fake entry in ascending id order with that board and rank, or null.
    const FakeRankData* getFakeRankData(int rankId, int rank) const;
    // The achievement and quest rows carry progress that their managers write.
    Achievement* getAchievementData(int type) const;
    QuestData* getQuestData(int id) const;
    const ArenaData* getArenaData(int id) const;

    const std::map<int, std::unique_ptr<ProfData>>& profTable() const { return profs_; }
    const std::map<int, std::unique_ptr<PetPropData>>& petPropTable() const { return petProps_; }
    const std::map<int, std::unique_ptr<PetTrainFactorData>>& petTrainFactorTable() const { return petTrainFactors_; }
    const std::map<int, std::unique_ptr<EquipItemRefineData>>& equipItemRefineTable() const { return equipItemRefines_; }
    const std::map<int, std::unique_ptr<EquipItemRefineFactorData>>& equipItemRefineFactorTable() const {
        return equipItemRefineFactors_;
    }
    const std::map<int, std::unique_ptr<EquipItemRefineCritData>>& equipItemRefineCritTable() const {
        return equipItemRefineCrits_;
    }
    const std::map<int, std::unique_ptr<EquipSlotBlessData>>& equipSlotBlessTable() const { return equipSlotBlesses_; }
    const std::map<int, std::unique_ptr<EquipSlotBlessMaterialData>>& equipSlotBlessMaterialTable() const {
        return equipSlotBlessMaterials_;
    }
    const std::map<int, std::unique_ptr<ShopData>>& shopTable() const { return shops_; }
    const std::map<int, std::unique_ptr<LottoData>>& lottoTable() const { return lottos_; }
    const std::map<int, std::unique_ptr<DailyData>>& dailyGiftTable() const { return dailyGifts_; }
    const std::map<int, std::unique_ptr<GuideData>>& guideTable() const { return guides_; }
    const std::map<int, std::unique_ptr<RankData>>& rankTable() const { return ranks_; }
    const std::map<int, std::unique_ptr<FakeRankData>>& fakeRankTable() const { return fakeRanks_; }
    const std::map<int, std::shared_ptr<Achievement>>& achievementTable() const { return achievements_; }
    const std::map<int, std::shared_ptr<QuestData>>& questTable() const { return quests_; }
    const std::map<int, std::unique_ptr<ArenaData>>& arenaTable() const { return arenas_; }

private:
    std::map<int, std::unique_ptr<ItemData>> items_;
    std::map<int, std::unique_ptr<ProfData>> profs_;
    std::map<int, std::unique_ptr<PetPropData>> petProps_;
    std::map<int, std::unique_ptr<PetTrainFactorData>> petTrainFactors_;
    std::map<int, std::unique_ptr<EquipItemRefineData>> equipItemRefines_;
    std::map<int, std::unique_ptr<EquipItemRefineFactorData>> equipItemRefineFactors_;
    std::map<int, std::unique_ptr<EquipItemRefineCritData>> equipItemRefineCrits_;
    std::map<int, std::unique_ptr<EquipSlotBlessData>> equipSlotBlesses_;
    std::map<int, std::unique_ptr<EquipSlotBlessMaterialData>> equipSlotBlessMaterials_;
    std::map<int, std::unique_ptr<ShopData>> shops_;
    std::map<int, std::unique_ptr<LottoData>> lottos_;
    std::map<int, std::unique_ptr<DailyData>> dailyGifts_;
    std::map<int, std::unique_ptr<GuideData>> guides_;
    std::map<int, std::unique_ptr<RankData>> ranks_;
    std::map<int, std::unique_ptr<FakeRankData>> fakeRanks_;
    // Shared with the achievement and quest managers: a row stays alive while either
    // holds it, whichever is emptied or destroyed first.
    std::map<int, std::shared_ptr<Achievement>> achievements_;
    std::map<int, std::shared_ptr<QuestData>> quests_;
    std::map<int, std::unique_ptr<ArenaData>> arenas_;
};

}  // namespace zel
