/*
 * Builds one ordered list that pairs each configuration file with the ResourceManager call that
 * reads it and a function that counts what was read, then runs the read calls in list order.
 * Counts come from the manager's own containers, so they mean something only after the matching
 * step has run; three entries instead count the rows of the file itself. Position matters as well
 * as content, because the loader can leave out the first entry by its index alone.
 */
#include "resource/ConfigTables.h"

#include <rapidjson/document.h>

#include "resource/AchievementData.h"
#include "resource/CombatTables.h"
#include "resource/ConfigReader.h"
#include "resource/ItemData.h"
#include "resource/LevelTables.h"
#include "resource/LottoData.h"
#include "resource/MetaData.h"
#include "resource/QuestData.h"
#include "resource/ResourceManager.h"
#include "resource/ShopData.h"

namespace zel {

namespace {

// The tuning files hold their values in one row; the count is the file's rows.
size_t fileRows(const char* file) {
    // The file is read and parsed again on each call, independently of what the manager holds, so
    // the result is the same before and after loading.
    rapidjson::Document doc;
    // Counts array elements of whatever kind, so a row that is no object is included. Zero means
    // either an empty array or a file that could not be read as one; only the second also writes
    // an error line.
    return parseTable(file, doc) ? doc.Size() : 0;
}

using RM = ResourceManager;

}  // namespace

// An entry can have a null file, load or rows, so a caller has to test a pointer before using it.
// Font and shader steps have neither file nor rows, and physicsEnv.json has no load.
const std::vector<ConfigTable>& configTables() {
    // Built once, on the first call, and shared by all later ones, so the returned reference stays
    // valid. The lambdas capture nothing, which is what lets them convert to the plain function
    // pointers of ConfigTable; state must come in through the manager argument.
    static const std::vector<ConfigTable> tables = {
        {"preLoad.json", [](RM& rm) { rm.loadPreLoadConfig(); }, [](const RM& rm) { return rm.preLoadCount(); }},
        {"comboAction.json", [](RM& rm) { rm.loadComboData(); }, [](const RM& rm) { return rm.comboTable().size(); }},
        {"level.json", [](RM& rm) { rm.loadLevelData(); }, [](const RM& rm) {
             // Scenes are counted, not map entries: two levels with 3 and 2 scenes give 5, where
             // the map's size would give 2.
             size_t n = 0;
             for (const auto& [id, level] : rm.levelTable()) n += level->scenes.size();
             return n;
         }},
        {"mob.json", [](RM& rm) { rm.loadMobData(); }, [](const RM& rm) { return rm.mobTable().size(); }},
        {"cutScene.json", [](RM& rm) { rm.loadCutSceneData(); }, [](const RM& rm) {
             // Lines are summed over the cut scenes, so ids holding 4 and 6 lines count as 10
             // records, and an id with no lines adds nothing.
             size_t n = 0;
             for (const auto& [id, lines] : rm.cutSceneTable()) n += lines.size();
             return n;
         }},
        {"physicsCombat.json", [](RM& rm) { rm.loadPhysicsData(); }, [](const RM&) { return fileRows("physicsCombat.json"); }},
        {"physicsEnv.json", nullptr, [](const RM&) { return fileRows("physicsEnv.json"); }},
        {"option.json", [](RM& rm) { rm.loadOptionData(); }, [](const RM&) { return fileRows("option.json"); }},
        {"projectile.json", [](RM& rm) { rm.loadProjctileData(); }, [](const RM& rm) { return rm.projectileTable().size(); }},
        {"skill.json", [](RM& rm) { rm.loadSkillData(); }, [](const RM& rm) { return rm.skillTable().size(); }},
        {"lang.json", [](RM& rm) { rm.loadLangData(); }, [](const RM& rm) { return rm.langCount(); }},
        {"weapon.json", [](RM& rm) { rm.loadWeaponData(); }, [](const RM& rm) { return rm.weaponTable().size(); }},
        {nullptr, [](RM& rm) { rm.loadFontData(); }, nullptr},
        {"shop.json", [](RM& rm) { rm.loadShopData(); }, [](const RM& rm) { return rm.shopTable().size(); }},
        {"lotto.json", [](RM& rm) { rm.loadLottoData(); }, [](const RM& rm) { return rm.lottoTable().size(); }},
        {"dailyGift.json", [](RM& rm) { rm.loadDailyGiftData(); }, [](const RM& rm) { return rm.dailyGiftTable().size(); }},
        {"guide.json", [](RM& rm) { rm.loadGuideData(); }, [](const RM& rm) { return rm.guideTable().size(); }},
        {"reactor.json", [](RM& rm) { rm.loadReactorData(); }, [](const RM& rm) { return rm.reactorTable().size(); }},
        {"rank.json", [](RM& rm) { rm.loadRankData(); }, [](const RM& rm) { return rm.rankTable().size(); }},
        {"fakeRank.json", [](RM& rm) { rm.loadFakeRankData(); }, [](const RM& rm) { return rm.fakeRankTable().size(); }},
        {"fashion.json", [](RM& rm) { rm.loadFashionData(); }, [](const RM& rm) { return rm.fashionTable().size(); }},
        {nullptr, [](RM& rm) { rm.loadShaders(); }, nullptr},
        {"petProp.json", [](RM& rm) { rm.loadPetPropData(); }, [](const RM& rm) { return rm.petPropTable().size(); }},
        {"petTrainFactor.json", [](RM& rm) { rm.loadPetTrainFactorData(); },
         [](const RM& rm) { return rm.petTrainFactorTable().size(); }},
        {"achievement.json", [](RM& rm) { rm.loadAchievementData(); },
         [](const RM& rm) { return rm.achievementTable().size(); }},
        {"quest.json", [](RM& rm) { rm.loadQuestData(); }, [](const RM& rm) { return rm.questTable().size(); }},
        {"prof.json", [](RM& rm) { rm.loadProfData(); }, [](const RM& rm) { return rm.profTable().size(); }},
        {"item.json", [](RM& rm) { rm.loadItemData(); }, [](const RM& rm) { return rm.getItemDataMap().size(); }},
        {"equipItemRefine.json", [](RM& rm) { rm.loadEquipItemRefineData(); },
         [](const RM& rm) { return rm.equipItemRefineTable().size(); }},
        {"equipItemRefineFactor.json", [](RM& rm) { rm.loadEquipItemRefineFactorData(); },
         [](const RM& rm) { return rm.equipItemRefineFactorTable().size(); }},
        {"EquipItemRefineCrit.json", [](RM& rm) { rm.loadEquipItemRefineCritData(); },
         [](const RM& rm) { return rm.equipItemRefineCritTable().size(); }},
        {"equipSlotBless.json", [](RM& rm) { rm.loadEquipSlotBlessData(); },
         [](const RM& rm) { return rm.equipSlotBlessTable().size(); }},
        {"equipSlotBlessMaterial.json", [](RM& rm) { rm.loadEquipSlotBlessMaterialData(); },
         [](const RM& rm) { return rm.equipSlotBlessMaterialTable().size(); }},
        {"mapobj.json", [](RM& rm) { rm.loadMapObjConfig(); }, [](const RM& rm) { return rm.mapObjCount(); }},
        {"aid.json", [](RM& rm) { rm.loadAidData(); }, [](const RM& rm) { return rm.aidTable().size(); }},
        {"levelDesc.json", [](RM& rm) { rm.loadLevelDescData(); }, [](const RM& rm) { return rm.levelDescTable().size(); }},
        {"buff.json", [](RM& rm) { rm.loadBuffData(); }, [](const RM& rm) { return rm.buffTable().size(); }},
        {"arena.json", [](RM& rm) { rm.loadArenaData(); }, [](const RM& rm) { return rm.arenaTable().size(); }},
        {"infinity.json", [](RM& rm) { rm.loadInfinityData(); }, [](const RM& rm) {
             // Each group contributes its mobs and its bosses: groups of 4 mobs with 1 boss and 3
             // mobs with none add up to 8.
             size_t n = 0;
             for (const auto& [numMax, group] : rm.getInfinityMap()) n += group->mobs.size() + group->bosses.size();
             return n;
         }},
        {"loadingTip.json", [](RM& rm) { rm.loadLoadingTip(); }, [](const RM& rm) { return rm.loadingTipTable().size(); }},
        {"plot.json", [](RM& rm) { rm.loadPlotData(); }, [](const RM& rm) { return rm.plotTable().size(); }},
        {"plotTrigger.json", [](RM& rm) { rm.loadPlotTriggerData(); },
         [](const RM& rm) { return rm.plotTriggerTable().size(); }},
        {"commonNum.json", [](RM& rm) { rm.loadCommonData(); }, [](const RM& rm) { return rm.commonCount(); }},
        {"loadingGift.json", [](RM& rm) { rm.loadGiftData(); }, [](const RM& rm) { return rm.loadingGiftTable().size(); }},
    };
    return tables;
}

void loadConfigTables(ResourceManager& rm, bool includePreLoad) {
    const auto& tables = configTables();
    // Starting at 1 skips whatever stands first, without looking at its name, so preLoad.json must
    // keep index 0. Were another table put before it, passing false would leave that table unread
    // and read preLoad.json again.
    for (size_t i = includePreLoad ? 0 : 1; i < tables.size(); ++i) {
        // Calling a null function pointer is undefined behaviour, so an entry without a load, such
        // as physicsEnv.json, is passed over here.
        if (tables[i].load) tables[i].load(rm);
    }
}

}  // namespace zel
