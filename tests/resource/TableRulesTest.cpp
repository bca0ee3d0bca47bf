// Row caps and duplicate rules across the tables, as one table of cases.
#include <functional>

#include <gtest/gtest.h>

#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/AchievementData.h"
#include "resource/CombatTables.h"
#include "resource/ItemData.h"
#include "resource/LevelTables.h"
#include "resource/LottoData.h"
#include "resource/MetaData.h"
#include "resource/QuestData.h"
#include "resource/ResourceFixture.h"
#include "resource/ShopData.h"

namespace zel::test {
namespace {

using TableRules = ResourceFixture;

// Runs one loader at a time on the "dups" fixture and checks two things for each: how many records
// remain, and which of the two rows with id 1 won. The cap and the duplicate rule vary
// independently, so neither can be inferred from the other: preLoad is capped and keeps the first
// row, weapon is capped and takes the later one, comboAction is uncapped and takes the later one,
// and mob is uncapped and keeps the first.
TEST_F(TableRules, CapsAndDuplicates) {
    // Each file holds id 1 twice (marker 1, then 2) and ids 2..150 once: 151 rows.
    struct Case {
        // Used only as the failure message. For "level (scene)" and "cutScene (line)" the part in
        // brackets says what is counted: the entries inside record 1, not the records of the
        // table.
        const char* table;
        // Holds either a member function pointer, which std::function invokes on the manager
        // passed in, or a lambda. The achievement and quest loaders need a second manager, so
        // their lambdas make a local one that lives just for the call; the checks that follow
        // therefore read from the ResourceManager alone.
        std::function<void(ResourceManager&)> load;
        // Counts what the table holds after loading, not the rows read, so the two rows with id 1
        // add one between them: 151 rows give 150 records.
        std::function<size_t(const ResourceManager&)> count;
        // Reads a field whose value differs between the two rows with id 1, holding 1 in the first
        // and 2 in the second. Most of these dereference the lookup's result directly, so record 1
        // has to be present after loading. A new case needs a field that its loader really fills
        // from the row, or the marker says nothing about which row was kept.
        std::function<int(const ResourceManager&)> markerOfId1;
        // With a cap of 100 rows, two go to id 1 and 98 to other ids, which leaves 1 + 98 = 99
        // records. A result of 100 would mean the cap counts distinct ids instead of rows. The
        // nested cases and mapobj have small fixtures of their own and expect 2 or 1.
        size_t rows;  // 99 for capped tables: their first 100 rows hold id 1 twice
        int marker;   // 1: first row stays, 2: later row replaces
    };
    // This table yields text instead of a number, so the text is mapped to a marker. Anything
    // other than "first" becomes 2, including the text of an absent entry; as the case expects 1,
    // a lost record fails as well as a replaced one. The preLoad case does the same inline.
    auto langMarker = [](const ResourceManager& rm) { return rm.getLangData(1) == "first" ? 1 : 2; };
    // The fields are filled by position, and the last two are both plain numbers: swapping rows
    // and marker still compiles. Keep the order rows, then marker; "99, 2" means a capped table in
    // which the later row replaces the first.
    const Case cases[] = {
        {"lang", &ResourceManager::loadLangData, &ResourceManager::langCount, langMarker, 150, 1},
        {"preLoad", &ResourceManager::loadPreLoadConfig, &ResourceManager::preLoadCount,
         [](const ResourceManager& rm) { return rm.getPreLoadConfig(1) == "first" ? 1 : 2; }, 99, 1},
        {"commonNum", &ResourceManager::loadCommonData, &ResourceManager::commonCount,
         [](const ResourceManager& rm) { return rm.getCommonData(1)->digit; }, 150, 1},
        {"mob", &ResourceManager::loadMobData, [](const ResourceManager& rm) { return rm.mobTable().size(); },
         [](const ResourceManager& rm) { return rm.getMobData(1)->HP; }, 150, 1},
        {"comboAction", &ResourceManager::loadComboData, [](const ResourceManager& rm) { return rm.comboTable().size(); },
         [](const ResourceManager& rm) { return rm.getComboActionData(1)->skill[0]; }, 150, 2},
        {"levelDesc", &ResourceManager::loadLevelDescData,
         [](const ResourceManager& rm) { return rm.levelDescTable().size(); },
         [](const ResourceManager& rm) { return rm.getLevelDescData(1)->energy; }, 150, 1},
        {"loadingTip", &ResourceManager::loadLoadingTip,
         [](const ResourceManager& rm) { return rm.loadingTipTable().size(); },
         [](const ResourceManager& rm) { return rm.loadingTipTable().at(1)->minLevel; }, 150, 1},
        {"loadingGift", &ResourceManager::loadGiftData,
         [](const ResourceManager& rm) { return rm.loadingGiftTable().size(); },
         [](const ResourceManager& rm) { return rm.getLoadingGiftData(1)->diamond; }, 150, 1},
        {"projectile", &ResourceManager::loadProjctileData,
         [](const ResourceManager& rm) { return rm.projectileTable().size(); },
         [](const ResourceManager& rm) { return rm.getProjectileData(1)->speed; }, 150, 2},
        {"skill", &ResourceManager::loadSkillData, [](const ResourceManager& rm) { return rm.skillTable().size(); },
         [](const ResourceManager& rm) { return rm.getSkillData(1)->attack; }, 150, 1},
        {"weapon", &ResourceManager::loadWeaponData, [](const ResourceManager& rm) { return rm.weaponTable().size(); },
         [](const ResourceManager& rm) { return rm.getWeaponData(1)->attack; }, 99, 2},
        {"buff", &ResourceManager::loadBuffData, [](const ResourceManager& rm) { return rm.buffTable().size(); },
         [](const ResourceManager& rm) { return rm.getBuffData(1)->maxCount; }, 150, 1},
        {"reactor", &ResourceManager::loadReactorData, [](const ResourceManager& rm) { return rm.reactorTable().size(); },
         [](const ResourceManager& rm) { return rm.getReactorData(1)->toughness; }, 150, 1},
        {"aid", &ResourceManager::loadAidData, [](const ResourceManager& rm) { return rm.aidTable().size(); },
         [](const ResourceManager& rm) { return rm.getAidData(1)->skinId; }, 150, 1},
        {"plot", &ResourceManager::loadPlotData, [](const ResourceManager& rm) { return rm.plotTable().size(); },
         [](const ResourceManager& rm) { return rm.plotTable().at(1)->action; }, 150, 1},
        {"plotTrigger", &ResourceManager::loadPlotTriggerData,
         [](const ResourceManager& rm) { return rm.plotTriggerTable().size(); },
         [](const ResourceManager& rm) { return rm.plotTriggerTable().at(1)->chapterId; }, 150, 1},
        {"fashion", &ResourceManager::loadFashionData, [](const ResourceManager& rm) { return rm.fashionTable().size(); },
         [](const ResourceManager& rm) { return rm.getFashionData(1)->maxHp; }, 150, 1},
        {"mapobj", &ResourceManager::loadMapObjConfig, &ResourceManager::mapObjCount,
         [](const ResourceManager& rm) { return rm.getMapObjConfig("a")->origx; }, 1, 1},
        {"level (scene)", &ResourceManager::loadLevelData,
         [](const ResourceManager& rm) { return rm.getLevelData(1)->scenes.size(); },
         [](const ResourceManager& rm) { return rm.getLevelData(1)->scenes.at(1)->gold; }, 2, 1},
        {"cutScene (line)", &ResourceManager::loadCutSceneData,
         [](const ResourceManager& rm) { return rm.getCutSceneData(1)->size(); },
         [](const ResourceManager& rm) { return rm.getCutSceneData(1)->at(1)->position; }, 2, 1},
        // Item, growth and meta tables.
        {"shop", &ResourceManager::loadShopData, [](const ResourceManager& rm) { return rm.shopTable().size(); },
         [](const ResourceManager& rm) { return rm.getShopData(1)->money; }, 99, 2},
        {"lotto", &ResourceManager::loadLottoData, [](const ResourceManager& rm) { return rm.lottoTable().size(); },
         [](const ResourceManager& rm) { return rm.getLottoData(1)->entries[0].itemId; }, 150, 1},
        {"dailyGift", &ResourceManager::loadDailyGiftData,
         [](const ResourceManager& rm) { return rm.dailyGiftTable().size(); },
         [](const ResourceManager& rm) { return rm.getDailyData(1)->num; }, 99, 2},
        {"guide", &ResourceManager::loadGuideData, [](const ResourceManager& rm) { return rm.guideTable().size(); },
         [](const ResourceManager& rm) { return rm.getGuideData(1)->nextId; }, 99, 2},
        {"rank", &ResourceManager::loadRankData, [](const ResourceManager& rm) { return rm.rankTable().size(); },
         [](const ResourceManager& rm) { return rm.getRankData(1)->base; }, 99, 2},
        {"fakeRank", &ResourceManager::loadFakeRankData,
         [](const ResourceManager& rm) { return rm.fakeRankTable().size(); },
         [](const ResourceManager& rm) { return rm.getFakeRankData(0, 1)->baseValue; }, 99, 2},
        {"achievement", [](ResourceManager& rm) { AchievementManager m; rm.loadAchievementData(m); },
         [](const ResourceManager& rm) { return rm.achievementTable().size(); },
         [](const ResourceManager& rm) { return rm.getAchievementData(1)->maxObj; }, 150, 1},
        {"quest", [](ResourceManager& rm) { QuestManager m; rm.loadQuestData(m); },
         [](const ResourceManager& rm) { return rm.questTable().size(); },
         [](const ResourceManager& rm) { return rm.getQuestData(1)->obj; }, 150, 1},
        {"arena", &ResourceManager::loadArenaData, [](const ResourceManager& rm) { return rm.arenaTable().size(); },
         [](const ResourceManager& rm) { return rm.getArenaData(1)->power; }, 150, 1},
        {"item", &ResourceManager::loadItemData, [](const ResourceManager& rm) { return rm.getItemDataMap().size(); },
         [](const ResourceManager& rm) { return rm.getItemData(1)->gold; }, 150, 1},
        {"prof", &ResourceManager::loadProfData, [](const ResourceManager& rm) { return rm.profTable().size(); },
         [](const ResourceManager& rm) { return rm.getProfData(1)->exp; }, 150, 1},
        {"petProp", &ResourceManager::loadPetPropData, [](const ResourceManager& rm) { return rm.petPropTable().size(); },
         [](const ResourceManager& rm) { return rm.getPetPropData(1)->diamond; }, 150, 1},
        {"petTrainFactor", &ResourceManager::loadPetTrainFactorData,
         [](const ResourceManager& rm) { return rm.petTrainFactorTable().size(); },
         [](const ResourceManager& rm) { return rm.getPetTrainFactorData(1)->factor; }, 150, 1},
        {"equipItemRefine", &ResourceManager::loadEquipItemRefineData,
         [](const ResourceManager& rm) { return rm.equipItemRefineTable().size(); },
         [](const ResourceManager& rm) { return rm.getEquipItemRefineData(1)->diamond; }, 150, 1},
        {"equipItemRefineFactor", &ResourceManager::loadEquipItemRefineFactorData,
         [](const ResourceManager& rm) { return rm.equipItemRefineFactorTable().size(); },
         [](const ResourceManager& rm) { return rm.getEquipItemRefineFactorData(1)->factor[1]; }, 150, 1},
        {"EquipItemRefineCrit", &ResourceManager::loadEquipItemRefineCritData,
         [](const ResourceManager& rm) { return rm.equipItemRefineCritTable().size(); },
         [](const ResourceManager& rm) { return rm.getEquipItemRefineCritData(1)->num[0]; }, 150, 1},
        {"equipSlotBless", &ResourceManager::loadEquipSlotBlessData,
         [](const ResourceManager& rm) { return rm.equipSlotBlessTable().size(); },
         [](const ResourceManager& rm) { return rm.getEquipSlotBlessData(1)->prop.atk; }, 150, 1},
        {"equipSlotBlessMaterial", &ResourceManager::loadEquipSlotBlessMaterialData,
         [](const ResourceManager& rm) { return rm.equipSlotBlessMaterialTable().size(); },
         [](const ResourceManager& rm) { return rm.getEquipSlotBlessMaterialData(1)->gold; }, 150, 1},
    };
    for (const auto& c : cases) {
        // The fixture is selected again for each case, and only that case's loader is then run,
        // not loadConfigTables. An expectation must therefore not depend on a different table
        // having been loaded earlier in the list.
        auto& rm = use("dups");
        c.load(rm);
        // EXPECT rather than ASSERT lets the marker check and the remaining cases run after a
        // mismatch, so one run lists every table whose rule has changed.
        EXPECT_EQ(c.count(rm), c.rows) << c.table;
        // The count can't tell the duplicate rules apart: mob and projectile both end with 150
        // records, yet mob must show marker 1 and projectile marker 2.
        EXPECT_EQ(c.markerOfId1(rm), c.marker) << c.table;
    }
}

}  // namespace
}  // namespace zel::test
