// The sounds --check-assets requires: the game's own lists, the battle families, the sound
// events of the pack's skeletons; and the report of one the pack lacks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppDelegate.h"
#include "app/SoundNames.h"
#include "engine/core/FileUtils.h"
#include "resource/SoundAssetCheck.h"

namespace fs = std::filesystem;

namespace zel::test {
namespace {

// Gives each test its own temporary directory, which can serve as a content root, and restores the
// earlier root before deleting it.
class SoundCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters in place, so this must be a writable
        // array and not a pointer to a literal.
        char name[] = "/tmp/zel-sounds-XXXXXX";
        tmp_ = mkdtemp(name);
        oldRoot_ = eng::FileUtils::instance().root();
    }
    void TearDown() override {
        eng::FileUtils::instance().setSearchPaths({});
        eng::FileUtils::instance().setRoot(oldRoot_);
        fs::remove_all(tmp_);
    }
    // Returns null when the name is absent. The pointer refers into the given vector, so it is
    // valid only while that vector lives unchanged.
    static const SoundNeed* find(const std::vector<SoundNeed>& needs, const std::string& name) {
        auto it = std::find_if(needs.begin(), needs.end(), [&](const SoundNeed& n) { return n.name == name; });
        return it == needs.end() ? nullptr : &*it;
    }
    std::string tmp_, oldRoot_;
};

TEST_F(SoundCheck, CodeListsFamiliesAndSkeletonEvents) {
    fs::create_directories(tmp_ + "/spine");
    // The die animation's sound_die event carries no string, so its sound comes from the default
    // "BeastFalls" declared under events. "BeastRoar" occurs in two animations to test that it is
    // listed once, and "ba" belongs to an event that is not a sound.
    std::ofstream(tmp_ + "/spine/beast.json") << R"({
      "events": {"sound": {"string": ""}, "sound_die": {"string": "BeastFalls"}},
      "animations": {
        "attack": {"events": [{"time": 0, "name": "sound", "string": "swordthrow"},
                              {"time": 0.1, "name": "sound", "string": "BeastRoar"},
                              {"time": 0.2, "name": "attack_begin", "string": "ba"}]},
        "die": {"events": [{"time": 0, "name": "sound_die"}, {"time": 0.1, "name": "sound", "string": "BeastRoar"}]}
      }})";
    // An unparsable skeleton beside the good one must not end the scan: the sounds of beast.json
    // are still expected below.
    std::ofstream(tmp_ + "/spine/broken.json") << "{ not json";
    const std::vector<SoundNeed> needs = neededSounds(tmp_ + "/spine");

    for (const char* n : {sound::MUSIC_TITLE_LOOP, sound::BTN_CLICK, sound::COUNT_DOWN, "swingVL4", "sword7",
                          "warior_special4", "hit5", "fall4", "hit2", "shoot"}) {
        const SoundNeed* need = find(needs, n);
        ASSERT_NE(need, nullptr) << n;
        EXPECT_EQ(need->source, "code") << n;
    }
    // A need found in a skeleton records that file as its source, where the names above record
    // "code".
    const SoundNeed* roar = find(needs, "BeastRoar");
    ASSERT_NE(roar, nullptr);
    EXPECT_EQ(roar->source, "spine/beast.json");
    ASSERT_NE(find(needs, "BeastFalls"), nullptr) << "a die sound given by the event's default";
    EXPECT_EQ(find(needs, "swordthrow"), nullptr) << "a group names its family, not a sound";
    EXPECT_EQ(find(needs, "ba"), nullptr);
    std::vector<std::string> names;
    for (const auto& n : needs) names.push_back(n.name);
    std::sort(names.begin(), names.end());
    // Sorting brings equal names together, so finding no equal neighbours proves that there are no
    // duplicates.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "each name once";
}

TEST_F(SoundCheck, ThePackHasEverySoundAndALackingOneIsNamed) {
    auto& fu = eng::FileUtils::instance();
    fu.setSearchPaths({std::begin(AppDelegate::SEARCH_PATHS), std::end(AppDelegate::SEARCH_PATHS)});
    fu.setRoot(ZEL_ASSETS);
    std::vector<AssetProblem> problems;
    std::ostringstream out;
    checkSoundNames(out, problems);
    EXPECT_TRUE(problems.empty()) << problems.front().file;
    EXPECT_NE(out.str().find("sounds: "), std::string::npos);

    // The files are removed from a copy, which leaves the real assets untouched for other tests.
    fs::copy(std::string(ZEL_ASSETS) + "/sound", tmp_ + "/sound", fs::copy_options::recursive);
    fs::copy(std::string(ZEL_ASSETS) + "/spine", tmp_ + "/spine", fs::copy_options::recursive);
    fs::remove(tmp_ + "/sound/ui/BtnClose.mp3");
    fs::remove(tmp_ + "/sound/music/in_battle.mp3");
    fu.setRoot(tmp_);
    problems.clear();
    checkSoundNames(out, problems);
    ASSERT_EQ(problems.size(), 2u);
    // The music file comes first although it was removed second, so the order of the problems does
    // not follow the order of removal.
    EXPECT_EQ(problems[0].file, "sound/music/in_battle.mp3");
    // The file was removed from sound/ui, but the report names it directly under sound, without
    // the ui folder.
    EXPECT_EQ(problems[1].file, "sound/BtnClose.mp3");
    // The problem text also carries the source of the need, here "code", which tells a reader who
    // asks for the sound.
    EXPECT_NE(problems[1].what.find("code"), std::string::npos);
}

}  // namespace
}  // namespace zel::test
