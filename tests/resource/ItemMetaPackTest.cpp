// The bundled content pack's item, growth and meta tables hold every row the game
// reads by id, and their references resolve.
#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/ItemMetaAssetCheck.h"
#include "resource/ResourceFixture.h"

namespace {

class ItemMetaPack : public zel::test::ResourceFixture {
protected:
    void SetUp() override {
        use(".");
        eng::FileUtils::instance().setRoot(ZEL_ASSETS);
        eng::FileUtils::instance().setSearchPaths({"data"});
    }
    void loadAll(zel::AchievementManager& a, zel::QuestManager& q) {
        auto& rm = zel::ResourceManager::instance();
        rm.loadShopData();
        rm.loadLottoData();
        rm.loadDailyGiftData();
        rm.loadGuideData();
        rm.loadRankData();
        rm.loadFakeRankData();
        rm.loadPetPropData();
        rm.loadPetTrainFactorData();
        rm.loadAchievementData(a);
        rm.loadQuestData(q);
        rm.loadProfData();
        rm.loadItemData();
        rm.loadEquipItemRefineData();
        rm.loadEquipItemRefineFactorData();
        rm.loadEquipItemRefineCritData();
        rm.loadEquipSlotBlessData();
        rm.loadEquipSlotBlessMaterialData();
        rm.loadArenaData();
    }
};

}  // namespace

TEST_F(ItemMetaPack, EveryRowAndReferenceIsThere) {
    zel::AchievementManager achievements;
    zel::QuestManager quests;
    loadAll(achievements, quests);
    const auto& rm = zel::ResourceManager::instance();
    for (const auto& t : zel::itemAndMetaTableCounts(rm)) EXPECT_GT(t.rows, 0u) << t.file;
    std::vector<zel::AssetProblem> problems;
    zel::checkItemAndMetaTables(rm, problems);
    for (const auto& p : problems) ADD_FAILURE() << p.file << ": row " << p.row << ": field " << p.field << ": " << p.what;
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(achievements.achievements().size(), 16u);
    EXPECT_EQ(quests.questsByType().size(), 9u);
}

TEST_F(ItemMetaPack, ABrokenRowIsNamed) {
    // The guide step 22 made to point at a step that does not exist.
    zel::AchievementManager achievements;
    zel::QuestManager quests;
    loadAll(achievements, quests);
    auto& rm = zel::ResourceManager::instance();
    const_cast<zel::GuideData*>(rm.getGuideData(22))->nextId = 4242;
    std::vector<zel::AssetProblem> problems;
    zel::checkItemAndMetaTables(rm, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "data/guide.json");
    EXPECT_EQ(problems[0].row, "22");
    EXPECT_EQ(problems[0].field, "nextId");
}
