// zelzorv --check-assets over the bundled pack and over broken copies of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/FileUtils.h"
#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/AssetCheck.h"
#include "resource/ResourceFixture.h"

namespace fs = std::filesystem;

namespace zel::test {
namespace {

class AssetCheck : public ResourceFixture {
protected:
    void TearDown() override {
        AchievementManager::instance().reset();
        QuestManager::getInstance().reset();
        if (!tmp_.empty()) fs::remove_all(tmp_);
        ResourceFixture::TearDown();
    }

    int run(const std::string& root, std::string& text) {
        use(".");
        eng::FileUtils::instance().setRoot(root);
        std::ostringstream out;
        const int rc = checkAssets(out);
        text = out.str();
        return rc;
    }

    // A copy of the pack's tables with one text replaced in one file.
    std::string brokenCopy(const char* file, const std::string& from, const std::string& to) {
        char name[] = "/tmp/zel-assets-XXXXXX";
        tmp_ = mkdtemp(name);
        fs::copy(ZEL_ASSETS, tmp_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const std::string path = tmp_ + "/data/" + file;
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << file << " lacks " << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        std::ofstream(path, std::ios::trunc) << text;
        return tmp_;
    }

    std::string tmp_;
};

TEST_F(AssetCheck, TheBundledPackIsClean) {
    std::string text;
    const int rc = run(ZEL_ASSETS, text);
    EXPECT_EQ(rc, 0) << text;
    size_t tableLines = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("data/", 0) == 0 && line.size() > 5 && line.compare(line.size() - 5, 5, " rows") == 0) ++tableLines;
    EXPECT_EQ(tableLines, 42u) << text;
    EXPECT_NE(text.find("data/skill.json: "), std::string::npos);
}

TEST_F(AssetCheck, ABrokenCopyNamesFileRowAndField) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;  // part of the problem line
    } cases[] = {
        // wrong JSON type in an int field
        {"skill.json", "\"id\": 10100, \"name\": \"Ember Cleave\", \"desc\": \"Ember Cleave, rank 1: deals heavier blows at every rank.\", \"type\": 1",
         "\"id\": 10100, \"name\": \"Ember Cleave\", \"desc\": \"Ember Cleave, rank 1: deals heavier blows at every rank.\", \"type\": 1.5",
         "data/skill.json: row 10100: field type: must be an integer"},
        // a key that must be present
        {"levelDesc.json", "\"items\": \"4001\", \"weather\": 1}", "\"weather\": 1}",
         "data/levelDesc.json: row 1: field items: missing"},
        // a spawn line of three pieces
        {"level.json", "\"mobs\": \"1103,1,0,0\\n", "\"mobs\": \"1103,1,0\\n",
         "data/level.json: row level 1 scene 1001: field mobs: spawn line \"1103,1,0\""},
        // an enemy's spawn point beyond the walkable strip: the hero could never line up with it
        {"../map/ashvale_3.tmx", "name=\"mob1\" x=\"648\" y=\"465.5\"", "name=\"mob1\" x=\"648\" y=\"60\"",
         "data/level.json: row level 1 scene 1001: field mobs: spawn point 1 of map ashvale_3 stands outside its walkable area"},
        // a portal target of one piece
        {"level.json", "\"portal0Target\": \"1002,port_west\"", "\"portal0Target\": \"1002\"",
         "data/level.json: row level 1 scene 1001: field portal0Target"},
        // a reference to a missing row
        {"mob.json", "\"skillId\": \"41011,41012|41013,41014\"", "\"skillId\": \"41011,49999|41013,41014\"",
         "data/mob.json: row 1101: field skillId: no skill 49999"},
        // a duel without its opponent
        {"level.json", "\"chaseType\": 2, \"mobs\": \"160001,3,0,0\"}", "\"chaseType\": 2}",
         "data/level.json: row 2501: field mobs: a duel level without an opponent never ends"},
        // a skin whose atlas the pack lacks
        {"mob.json", "\"avatar\": \"pup\", \"canNotFall\": 0, \"scale\": 1.0, \"shadowScale\": 1.0, \"skin\": -1",
         "\"avatar\": \"pup\", \"canNotFall\": 0, \"scale\": 1.0, \"shadowScale\": 1.0, \"skin\": 3",
         "data/mob.json: row 1101: field skin: no atlas pup3.atlas"},
        // a file that no longer parses
        {"buff.json", "[", "{", "data/buff.json: row -: field -: table is empty"},
        // item, growth and meta tables: a text field holding a number, a guide chain that
        // breaks, the Strengthen pack paying gold twice, a lotto row the chest needs
        {"item.json", "\"id\": 10112, \"icon\": 10112, \"name\": \"Tidal Ashguard Crest\"",
         "\"id\": 10112, \"icon\": 10112, \"name\": 7", "data/item.json: row 10112: field name: must be a text"},
        {"guide.json", "\"nextId\": 23,", "\"nextId\": 4242,", "data/guide.json: row 22: field nextId: no guide step 4242"},
        {"shop.json", "\"detail\": \"Starshards, draughts and gold.\", \"money\": 0",
         "\"detail\": \"Starshards, draughts and gold.\", \"money\": 500", "data/shop.json: row 50012: field money"},
        {"lotto.json", "\"id\": 7001, \"type\": 0", "\"id\": 7002, \"type\": 0",
         "data/lotto.json: row 7001: field id: lotto 7001 is not in lotto.json"},
        {"quest.json", "\"type\": 4, \"gold\": 2000, \"diamond\": 2, \"exps\": 180, \"obj\": 1, \"num\": 0, \"level\": 1, \"record\": 0",
         "\"type\": 4, \"gold\": 2000, \"diamond\": 2, \"exps\": 180, \"obj\": 1, \"num\": 0, \"level\": 1, \"record\": 3",
         "data/quest.json: row type 4: field -: no quest of this type with \"record\" 0"},
        // a cut-scene speaker the dialogue panel does not know (its name would be text 0)
        {"cutScene.json", "\"sceneId\": 9001, \"linesId\": 1, \"charName\": \"girl\"",
         "\"sceneId\": 9001, \"linesId\": 1, \"charName\": \"Sefa\"",
         "data/cutScene.json: row 9001 line 1: field charName: \"Sefa\" is not a speaker"},
        // an enemy's skeleton: missing, lacking a state animation, lacking the row's walk
        {"mob.json", "\"avatar\": \"pup\"", "\"avatar\": \"nopup\"",
         "data/mob.json: row 1101: field avatar: no skeleton \"nopup\""},
        {"../spine/stalker.json", "\"hit0\"", "\"hitZ\"",
         "data/mob.json: row 1102: field avatar: skeleton \"stalker\" has no animation \"hit0\""},
        {"mob.json", "\"avatar\": \"pup\", \"canNotFall\": 0, \"scale\": 1.0, \"shadowScale\": 1.0, \"skin\": -1, \"weapon\": \"\", \"walk\": \"\"",
         "\"avatar\": \"pup\", \"canNotFall\": 0, \"scale\": 1.0, \"shadowScale\": 1.0, \"skin\": -1, \"weapon\": \"\", \"walk\": \"stroll\"",
         "data/mob.json: row 1101: field walk: skeleton \"pup\" has no animation \"stroll\""},
        // a pet's skeleton: missing, lacking an act of its skill; a hero lacking a pet's act
        {"petProp.json", "\"sprite\": \"pet4\"", "\"sprite\": \"nopet\"",
         "data/petProp.json: row 4: field sprite: no skeleton \"nopet\""},
        {"../spine/pet2.json", "\"pet2_b\"", "\"pet2_z\"",
         "data/petProp.json: row 2: field sprite: skeleton \"pet2\" has no animation \"pet2_b\""},
        {"../spine/warriornew.json", "\"pet5_a\"", "\"pet5_z\"",
         "data/petProp.json: row 5: field skillId: the hero's cast: skeleton \"warriornew\" has no animation \"pet5_a\""},
        // a projectile's picture and hit spark, a pet's cut-in picture, a cut-in effect
        {"projectile.json", "\"sprite\": \"arrow\"", "\"sprite\": \"arrowx\"",
         "data/projectile.json: row 1: field sprite: no picture \"projectile/arrowx.png\""},
        {"projectile.json", "\"hit\": \"hit_arrow\"", "\"hit\": \"hit_nowhere\"",
         "data/projectile.json: row 1: field hit: no skeleton \"hit_nowhere\""},
        {"projectile.json", "\"state1\": \"starfall/strike\"", "\"state1\": \"starfall/smash\"",
         "data/projectile.json: row 3: field state1: skeleton \"starfall\" has no animation \"smash\""},
        {"petProp.json", "\"icon\": 3,", "\"icon\": 42,", "data/petProp.json: row 3: field icon: no sprite frame \"PetImage/42.png\""},
        {"../spine/yujing_2.json", "\n  \"yujing_2\": {", "\n  \"yujing_3\": {",
         "skeleton \"yujing_2\" has no animation \"yujing_2\""},
        // one word for two stats
        {"lang.json", "{\"id\": 199, \"content\": \"HP per second\"}", "{\"id\": 199, \"content\": \"Defence bonus\"}",
         "data/lang.json: row 199: field content: reads as text 198"},
        // Media files are parsed by their own readers.
        {"../map/moorland1.tmx", "orientation=\"orthogonal\"", "orientation=\"hexagonal\"", "map/moorland1.tmx"},
        {"../ui/Common0.plist", "<string>Common0.png</string>", "<string>../Common0.png</string>", "ui/Common0.plist"},
        {"../spine/gorrun.json", "\"bones\"", "\"bones\": 7, \"old\"", "gorrun"},
        // a time limit below zero, an enemy without HP
        {"level.json", "\"level\": 1, \"scene\": 1001, \"final\": 0, \"firstEnter\": 1, \"map\": \"ashvale_3\", \"sp\": \"\", \"timeLimit\": 0",
         "\"level\": 1, \"scene\": 1001, \"final\": 0, \"firstEnter\": 1, \"map\": \"ashvale_3\", \"sp\": \"\", \"timeLimit\": -30",
         "data/level.json: row level 1 scene 1001: field timeLimit: negative time limit -30"},
        {"mob.json", "\"name\": \"Cinderpup\", \"flags\": \"\", \"templateID\": 1, \"walkSpeed\": 70, \"HP\": 60",
         "\"name\": \"Cinderpup\", \"flags\": \"\", \"templateID\": 1, \"walkSpeed\": 70, \"HP\": 0",
         "data/mob.json: row 1101: field HP: HP 0"},
        // a skeleton or an animation the code plays by its own name
        {"../spine/heal.json", "\"sp\": {", "\"spirit\": {", "the code plays: skeleton \"heal\" has no animation \"sp\""},
        {"../spine/upgrade.json", "\"animation\": {", "\"rise\": {",
         "the code plays: skeleton \"upgrade\" has no animation \"animation\""},
        // a frame the code draws by its own name
        {"../ui/DailyGift.plist", "<key>Gift/effect.png</key>", "<key>Gift/effectX.png</key>",
         "the code draws: no sprite frame \"Gift/effect.png\" in any sheet"},
    };
    for (const auto& c : cases) {
        std::string text;
        const int rc = run(brokenCopy(c.file, c.from, c.to), text);
        EXPECT_EQ(rc, 1) << c.file << "\n" << text;
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.expected << "\n" << text;
        fs::remove_all(tmp_);
        tmp_.clear();
    }
}

// Files taken out of a copy of the pack, or cut short.
TEST_F(AssetCheck, AMissingOrTruncatedFileIsNamed) {
    struct Case {
        const char* file;
        bool truncate;  // else removed
        const char* expected;
    } cases[] = {
        {"spine/heal.json", false, "the code plays: no skeleton \"heal\" (heal.json missing)"},
        {"spine/upgrade.atlas", false, "the code plays: no skeleton \"upgrade\" (upgrade.atlas missing)"},
        {"spine/heal.png", true, "spine/heal.png: the picture does not decode"},
        {"icon/icon.png", true, "icon/icon.png: the picture does not decode"},
    };
    for (const auto& c : cases) {
        char name[] = "/tmp/zel-assets-XXXXXX";
        tmp_ = mkdtemp(name);
        fs::copy(ZEL_ASSETS, tmp_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const fs::path path = fs::path(tmp_) / c.file;
        ASSERT_TRUE(fs::exists(path)) << c.file;
        if (c.truncate)
            fs::resize_file(path, fs::file_size(path) / 2);
        else
            fs::remove(path);
        std::string text;
        EXPECT_EQ(run(tmp_, text), 1) << c.file << "\n" << text;
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.expected << "\n" << text;
        fs::remove_all(tmp_);
        tmp_.clear();
    }
}

}  // namespace
}  // namespace zel::test
