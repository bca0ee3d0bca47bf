// The pack's buffs that the battle gives by id (the four props chosen before a battle and the
// revive's three boxes) do for the whole battle what the player paid for, and nothing else.
#include <utility>

#include "objects/BuffManager.h"
#include "objects/HeroFixture.h"

namespace zel::test {
namespace {

class BattleBuffsTest : public HeroFixture {};

TEST_F(BattleBuffsTest, PropAndReviveBuffsRaiseTheirStatForTheWholeBattle) {
    struct Case { int id; int Unit::*stat; int amount; };
    const Case cases[] = {
        {1008, &Unit::atkPercent, 20}, {1009, &Unit::atkPercent, 50},
        {1016, &Unit::atkPercent, 20}, {1017, &Unit::defPercent, 20}, {1018, &Unit::maxHpPercent, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const int before = hero_->*c.stat;
        ASSERT_NE(BuffManager::addBattleBuff(c.id, 1, hero_, hero_), nullptr);
        EXPECT_EQ(hero_->*c.stat, before + c.amount);
        step(600);  // ten seconds
        ASSERT_NE(hero_->getBuff(c.id), nullptr);
        EXPECT_EQ(hero_->*c.stat, before + c.amount);
        EXPECT_TRUE(hero_->canWalk()) << "a bought buff must not hold the hero";
        hero_->removeBuff(c.id);
        EXPECT_EQ(hero_->*c.stat, before);
    }
}

TEST_F(BattleBuffsTest, TheMendingPropsHealTheirPercentASecond) {
    const int max = hero_->maxHp();
    ASSERT_GE(max, 200);
    for (const auto& [id, percent] : {std::pair{1010, 1}, std::pair{1011, 2}}) {
        SCOPED_TRACE(id);
        hero_->hp = max / 4;
        ASSERT_NE(BuffManager::addBattleBuff(id, 1, hero_, hero_), nullptr);
        step(330);  // five ticks of a second (and a little)
        EXPECT_EQ(hero_->hp, max / 4 + 5 * (percent * max / 100));
        EXPECT_NE(hero_->getBuff(id), nullptr);
        EXPECT_TRUE(hero_->canWalk());
        hero_->removeBuff(id);
    }
}

}  // namespace
}  // namespace zel::test
