// Combat tables: skill actions and effects, resource names, buffs, story steps and triggers.
#include <gtest/gtest.h>

#include "resource/CombatTables.h"
#include "resource/ResourceFixture.h"

namespace zel::test {
namespace {

using CombatTables = ResourceFixture;

TEST_F(CombatTables, SkillActionsEffectsAndResourceNames) {
    auto& rm = use("combat");
    rm.loadProjctileData();
    rm.loadSkillData();
    EXPECT_EQ(rm.skillTable().size(), 2u);  // id 0, the array row and the row without id are skipped
    const SkillData* s = rm.getSkillData(10100);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "Ember Cut");  // the later duplicate is dropped
    EXPECT_EQ(s->attackPct, 1.0f);
    EXPECT_EQ(s->flags, 0x12u);
    EXPECT_EQ(s->actionCount, 2);
    EXPECT_EQ(s->actions[0].camshake, 3);
    EXPECT_EQ(s->actions[1].camshake, -1);
    EXPECT_EQ(s->actions[2].camshake, -1);
    EXPECT_EQ(s->actions[3].act.get(), nullptr);
    EXPECT_EQ(s->actions[1].hitDir, 1);
    EXPECT_EQ(s->actions[0].effectCount, 2);  // effects 0 and 2
    EXPECT_STREQ(s->actions[0].effects[0].ani, "play");
    EXPECT_EQ(s->actions[0].effects[0].type, 1);
    EXPECT_STREQ(s->actions[0].effects[2].eff, "fx_c");
    EXPECT_EQ(s->actions[1].effectCount, 1);
    // projectile 1 (type 0): no sprite, its hit and the skeleton of "bone/fly";
    // projectile 2: its sprite and "blast" of "blast/boom"
    EXPECT_EQ(s->resNames, (std::set<std::string>{"hitfx", "fx_a", "fx_c", "fx_b", "spark", "bone", "orb", "blast"}));

    const SkillData* t = rm.getSkillData(10101);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "");  // a number is no name
    EXPECT_EQ(t->attackPct, 1.5f);
    EXPECT_EQ(t->resNames, (std::set<std::string>{"rock"}));  // projectile 99 does not exist
    EXPECT_EQ(rm.getSkillData(0), nullptr);
}

TEST_F(CombatTables, ProjectileScalesDefaultToOne) {
    auto& rm = use("combat");
    rm.loadProjctileData();
    EXPECT_EQ(rm.getProjectileData(1)->state0Scale, 1.0f);
    EXPECT_EQ(rm.getProjectileData(2)->state0Scale, 2.0f);
    EXPECT_EQ(rm.getProjectileData(2)->state1Scale, 1.0f);
    EXPECT_EQ(rm.getProjectileData(4), nullptr);
}

TEST_F(CombatTables, BuffsReactorsAidsAndStory) {
    auto& rm = use("combat");
    rm.loadBuffData();
    rm.loadReactorData();
    rm.loadAidData();
    rm.loadPlotData();
    rm.loadPlotTriggerData();
    const BuffData* b = rm.getBuffData(1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->prop[0], 4);
    EXPECT_EQ(b->prop[1], 0);
    EXPECT_EQ(b->prop[2], 6);
    EXPECT_EQ(b->value[0], 0.5f);
    EXPECT_EQ(b->delta[2], 2.0f);
    EXPECT_STREQ(rm.getReactorData(3001)->lottoId, "-1");
    EXPECT_EQ(rm.getReactorData(3001)->flags, 4u);
    EXPECT_EQ(rm.getAidData(1)->cooldown, 30.0f);

    auto steps = rm.getPlotByChapterIdAndSectionId(1, 1);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0]->id, 9);
    EXPECT_EQ(steps[1]->id, 5);
    EXPECT_EQ(steps[2]->id, 3);
    auto chapter = rm.getPlotByChapterId(1);
    ASSERT_EQ(chapter.size(), 4u);
    EXPECT_EQ(chapter.front()->id, 3);
    EXPECT_TRUE(rm.getPlotByChapterIdAndSectionId(3, 1).empty());

    ASSERT_NE(rm.getPlotTrigger(1, 2), nullptr);
    EXPECT_EQ(rm.getPlotTrigger(1, 2)->id, 2);  // lowest id first
    EXPECT_EQ(rm.getPlotTrigger(2, 2), nullptr);
}

}  // namespace
}  // namespace zel::test
