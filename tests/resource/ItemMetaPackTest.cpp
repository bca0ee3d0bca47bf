// The bundled content pack's item, growth and meta tables hold every row the game
// reads by id, and their references resolve.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/FileUtils.h"
#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/ItemMetaAssetCheck.h"
#include "resource/ResourceFixture.h"

namespace fs = std::filesystem;

namespace {

// Loads the bundled pack's tables through the shared resource manager and runs one table check
// over them. The first test expects the real pack to give no problem at all. The second changes a
// single value in a temporary copy for each case and expects exactly one problem that names the
// changed place. Both go through loadAll, so the check sees the same set of filled tables.
class ItemMetaPack : public zel::test::ResourceFixture {
protected:
    void SetUp() override {
        // This comes before the two path calls so that the root and search path of the bundled
        // assets are the last ones set when loading starts.
        use(".");
        eng::FileUtils::instance().setRoot(ZEL_ASSETS);
        eng::FileUtils::instance().setSearchPaths({"data"});
    }
    // The caller owns both managers, because the achievement and quest loads hand their rows to
    // them. Use fresh managers for each load, as both tests do.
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
    // Row counts are tested apart from references, since a table without rows has no row that a
    // problem could name.
    for (const auto& t : zel::itemAndMetaTableCounts(rm)) EXPECT_GT(t.rows, 0u) << t.file;
    std::vector<zel::AssetProblem> problems;
    zel::checkItemAndMetaTables(rm, problems);
    for (const auto& p : problems) ADD_FAILURE() << p.file << ": row " << p.row << ": field " << p.field << ": " << p.what;
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    // These totals are exact, so adding an achievement or a new quest type to the pack means
    // changing them. The 9 counts types, not single quests.
    EXPECT_EQ(achievements.achievements().size(), 16u);
    EXPECT_EQ(quests.questsByType().size(), 9u);
}

TEST_F(ItemMetaPack, ABrokenCopyNamesFileRowAndField) {
    // Each "from" text must match the pack's file character for character, spaces included.
    // Reformatting the JSON makes the search below fail before anything is loaded.
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* row;
        const char* field;
    } cases[] = {
        {"guide.json", "\"nextId\": 23,", "\"nextId\": 4242,", "22", "nextId"},
        {"item.json", "\"id\": 10112, \"icon\": 10112, \"name\": \"Tidal Ashguard Crest\"",
         "\"id\": 10112, \"icon\": 10112, \"name\": 7", "10112", "name"},  // wrong JSON type
        {"shop.json", "\"id\": 50012, \"diamondCost\": 200, \"moneyCost\": 0, \"name\": \"Forgemaster\", "
                      "\"detail\": \"Starshards, draughts and gold.\", \"money\": 0",
         "\"id\": 50012, \"diamondCost\": 200, \"moneyCost\": 0, \"name\": \"Forgemaster\", "
         "\"detail\": \"Starshards, draughts and gold.\", \"money\": 500", "50012", "money"},
    };
    const fs::path pack = fs::path(ZEL_ASSETS) / "data";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The process id keeps test processes running side by side apart. The cases of one run
        // share the name, so the directory is emptied before each copy.
        const fs::path dir = fs::temp_directory_path() / ("zel-pack-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        for (const auto& e : fs::directory_iterator(pack)) fs::copy_file(e.path(), dir / "data" / e.path().filename());
        std::string text;
        {
            std::ifstream in(pack / c.file);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::strlen(c.from), c.to);
        // The temporary stream closes at the end of this statement, so the changed text is on disk
        // before the tables are read.
        std::ofstream(dir / "data" / c.file) << text;

        // Rows of the previous case must go first, or they could hide the changed one. The search
        // path "data" from SetUp still holds and now applies under the new root.
        zel::ResourceManager::instance().reset();
        eng::FileUtils::instance().setRoot(dir.string());
        zel::AchievementManager achievements;
        zel::QuestManager quests;
        loadAll(achievements, quests);
        std::vector<zel::AssetProblem> problems;
        zel::checkItemAndMetaTables(zel::ResourceManager::instance(), problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].file, std::string("data/") + c.file);
        EXPECT_EQ(problems[0].row, c.row);
        EXPECT_EQ(problems[0].field, c.field);
        fs::remove_all(dir);
    }
}
