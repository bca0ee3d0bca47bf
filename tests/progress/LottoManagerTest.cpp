// Lotto draws on a scripted 48-bit source: independent rolls with the chance boundaries and
// the gold spread, and single picks by cumulative percent or position.
#include <gtest/gtest.h>

#include "progress/ProgressFixture.h"

namespace zel::test {
namespace {

using Rewards = std::vector<std::pair<int, int>>;  // item id, count

Rewards draw(int lottoId, int index) {
    std::vector<Reward> out{{1, 1, 1}};  // emptied first
    LottoManager::lotto(lottoId, out, index);
    Rewards v;
    for (const auto& r : out) v.emplace_back(r.itemId, r.count);
    return v;
}

class LottoTest : public ProgressFixture {};

// Row 1 rolls five entries: chance 100, chance 1, gold 100 and gold 10 at chance 101, and an
// empty item at chance 101. Each roll takes one draw, the big gold count one more.
TEST_F(LottoTest, IndependentRolls) {
    struct Case {
        const char* name;
        std::vector<long> draws;
        Rewards rewards;
    } cases[] = {
        {"chance 100 taken on 98, chance 1 never, gold spread +5", {98, 0, 0, 0, 0, 0},
         {{3001, 1}, {2000, 105}, {2000, 10}}},
        {"chance 100 missed on 99, gold spread -5", {99, 0, 50, 10, 99, 99}, {{2000, 95}, {2000, 10}}},
        {"draws are taken modulo", {199, 100, 7, 16, 3, 0}, {{2000, 100}, {2000, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scriptLotto(c.draws);
        EXPECT_EQ(draw(1, LottoManager::DRAW), c.rewards);
    }
}

TEST_F(LottoTest, OnePickByPercentOrPosition) {
    // Chances 20, 30, 50: percents 20, 50, 100.
    struct Case {
        long r;
        int item;
    } cases[] = {{0, 3001}, {19, 3001}, {20, 3002}, {49, 3002}, {50, 3003}, {99, 3003}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        scriptLotto({c.r});
        ASSERT_EQ(draw(2, LottoManager::DRAW).size(), 1u);
        scriptLotto({c.r});
        EXPECT_EQ(draw(2, LottoManager::DRAW).front().first, c.item);
    }
    scriptLotto({});
    EXPECT_EQ(draw(2, 1), (Rewards{{3002, 2}})) << "a position takes no draw";
    EXPECT_EQ(draw(2, 3), Rewards{}) << "past the entries";
    scriptLotto({0});
    EXPECT_EQ(draw(3, LottoManager::DRAW), Rewards{}) << "chances summing to 0 draw nothing";
    EXPECT_EQ(draw(404, LottoManager::DRAW), Rewards{}) << "no row";
}

}  // namespace
}  // namespace zel::test
