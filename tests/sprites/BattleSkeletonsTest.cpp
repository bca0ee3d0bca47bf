// The battle skeletons of the bundled pack: every animation the hero's and the enemies'
// skill rows play exists, every attack window names an attack box of slot "ba", and every unit
// has the bones and boxes the sprites read.
#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "resource/CombatTables.h"
#include "resource/ResourceFixture.h"
#include "resource/ResourceManager.h"

namespace zel::test {
namespace {

// Checks the bundled data against itself: the set-up points the file lookup at the asset root and
// loads the skill tables, and the tests then fetch skeletons through the resource manager. One
// test goes from skill rows through their actions to animation names, the other from each unit's
// animations through their events to the boxes those events name. Both finish by requiring the
// inherited error list to be empty, so a recorded error fails a test even when every lookup
// worked.
class BattleSkeletons : public ResourceFixture {
protected:
    void SetUp() override {
        use(".");
        eng::FileUtils::instance().setRoot(ZEL_ASSETS);
        eng::FileUtils::instance().setSearchPaths({"data", "spine"});
        ResourceManager::instance().loadSkillData();
    }
};

struct UnitCase {
    const char* skeleton;
    std::vector<int> skills;
};

TEST_F(BattleSkeletons, SkillRowsPlayAnimationsTheSkeletonsHave) {
    // The skill ids are tied to skeletons by hand; a row missing here is not checked.
    const UnitCase cases[] = {
        {"warrior", {10001, 10002, 10003, 10004, 10100, 10200, 10300, 10400}},
        {"pup", {41011, 41012, 41013, 41014}},
        {"stalker", {41021, 41022, 41023, 41024}},
        {"sootarcher", {41031, 41032, 41033, 41034}},
        {"emberling", {41041, 41042, 41043, 41044}},
    };
    auto& rm = ResourceManager::instance();
    for (const auto& c : cases) {
        auto data = rm.getSkeletonData(c.skeleton, -1);
        ASSERT_NE(data, nullptr) << c.skeleton;
        for (int id : c.skills) {
            const SkillData* skill = rm.getSkillData(id);
            ASSERT_NE(skill, nullptr) << id;
            // With a count of 0 the loop below would check nothing and the row would pass.
            ASSERT_GT(skill->actionCount, 0) << id;
            for (int i = 0; i < skill->actionCount; ++i) {
                const std::string& anim = skill->actions[i].act.str();
                EXPECT_NE(data->findAnimation(anim), nullptr) << c.skeleton << " " << anim;
                // The count is per action, so one action without "attack_begin" fails even if the
                // skill's other actions have it.
                EXPECT_GE(data->countEvents(anim, "attack_begin"), 1) << c.skeleton << " " << anim;
            }
        }
    }
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(BattleSkeletons, UnitsHaveTheirBonesBoxesAndStateAnimations) {
    const char* states[] = {"idle", "walk", "hit", "fell", "lie", "rise", "die", "jump_up", "land", "blink", "defend"};
    // The first chapter's enemies too: without the "bd" box no hit reaches them.
    for (const char* name : {"warrior", "pup", "stalker", "sootarcher", "emberling"}) {
        eng::RefPtr<eng::skel::SkeletonAnimation> node(ResourceManager::instance().makeSkeletonAnimation(name));
        ASSERT_NE(node.get(), nullptr) << name;
        for (const char* bone : {"root", "htgr", "hptgr"}) EXPECT_NE(node->findBone(bone), nullptr) << name << bone;
        std::vector<float> v;
        EXPECT_TRUE(node->getBoundingBoxVertices("bd", "bd", v)) << name;
        EXPECT_TRUE(node->getBoundingBoxVertices("bg", "bg", v)) << name;
        for (const char* s : states) EXPECT_TRUE(node->hasAnimation(s)) << name << " " << s;
        // Every window's box exists in slot "ba".
        for (const auto& anim : node->getSkeletonData().animations) {
            const auto* timeline = anim->lastEventTimeline();
            // An animation without events has no timeline and is passed over. Where there are
            // several, just the last one is looked at.
            if (!timeline) continue;
            for (const auto& e : timeline->events()) {
                if (e.name() != "attack_begin") continue;
                EXPECT_TRUE(node->getBoundingBoxVertices("ba", e.stringValue, v)) << name << " " << e.stringValue;
            }
        }
    }
    // Effects need only load; no bones, boxes or animations are asked of them.
    for (const char* effect : {"hit_slash", "hit_heavy", "blood", "ring", "fx_skill1"}) {
        EXPECT_NE(ResourceManager::instance().getSkeletonData(effect, -1), nullptr) << effect;
    }
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

}  // namespace
}  // namespace zel::test
