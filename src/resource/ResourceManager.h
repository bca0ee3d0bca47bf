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

#include "resource/CombatTables.h"
#include "resource/LevelTables.h"
#include "resource/SmallTables.h"

namespace eng { class GLProgram; }

namespace zel {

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
    FontConfig getFontConfig() const { return font_; }

    size_t langCount() const { return lang_.size(); }
    size_t preLoadCount() const { return preLoad_.size(); }
    size_t mapObjCount() const { return mapObjs_.size(); }
    size_t commonCount() const { return commons_.size(); }
    const std::map<int, std::string>& langTable() const { return lang_; }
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

private:
    ResourceManager() = default;
    ~ResourceManager() = default;

    std::map<int, std::string> lang_;
    std::map<int, std::string> preLoad_;
    std::unordered_map<std::string, std::unique_ptr<MapObjConfig>> mapObjs_;
    std::map<int, std::unique_ptr<CommonData>> commons_;
    // Built programs by id; headless (no GL context) nothing is built, so every id is null.
    std::unordered_map<int, eng::GLProgram*> shaders_;
    FontConfig font_;
    std::map<std::string, std::string> configTexts_;
    std::map<std::string, std::string> uiTexts_;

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
};

}  // namespace zel
