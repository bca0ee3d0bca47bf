// The spawns that wait for their smoke: owned until they enter, entering in the order they
// were added once their delay is over, a spawn added while others enter waiting for the next
// count-down, and those that never enter freed with the list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/DelayedEntries.h"

namespace zel::test {
namespace {

struct Spawn {
    Spawn(std::string n, std::vector<std::string>& gone) : name(std::move(n)), freed(gone) {}
    ~Spawn() { freed.push_back(name); }
    std::string name;
    std::vector<std::string>& freed;
};

TEST(DelayedEntries, EachEntersOnceItsDelayIsOverInTheOrderAdded) {
    std::vector<std::string> freed, entered;
    std::vector<std::unique_ptr<Spawn>> battle;  // the battle's lists own what enters
    DelayedEntries<Spawn> list;
    list.add(0.5f, {1.f, 0.f, 0.f}, std::make_unique<Spawn>("late", freed));
    list.add(0.25f, {2.f, 0.f, 0.f}, std::make_unique<Spawn>("a", freed));
    list.add(0.25f, {3.f, 0.f, 0.f}, std::make_unique<Spawn>("b", freed));
    auto enter = [&](Spawn* s, const Vec3& at) {
        entered.push_back(s->name + "@" + std::to_string(static_cast<int>(at.x)));
        battle.emplace_back(s);
    };
    list.enterDue(0.125f, enter);
    EXPECT_TRUE(entered.empty());
    list.enterDue(0.125f, enter);
    EXPECT_EQ(entered, (std::vector<std::string>{"a@2", "b@3"}));
    EXPECT_EQ(list.size(), 1u);
    list.enterDue(0.25f, enter);
    EXPECT_EQ(entered, (std::vector<std::string>{"a@2", "b@3", "late@1"}));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(freed.empty()) << "what entered belongs to the battle";
}

TEST(DelayedEntries, ASpawnAddedWhileOthersEnterWaitsForTheNextCountDown) {
    std::vector<std::string> freed, entered;
    std::vector<std::unique_ptr<Spawn>> battle;
    DelayedEntries<Spawn> list;
    list.add(0.25f, {}, std::make_unique<Spawn>("caller", freed));
    list.enterDue(0.25f, [&](Spawn* s, const Vec3&) {
        entered.push_back(s->name);
        battle.emplace_back(s);
        list.add(0.f, {}, std::make_unique<Spawn>("called", freed));  // a spawn that calls another
    });
    EXPECT_EQ(entered, std::vector<std::string>{"caller"});
    EXPECT_EQ(list.size(), 1u);
}

TEST(DelayedEntries, ThoseThatNeverEnterGoWithTheListOrAClear) {
    std::vector<std::string> freed;
    {
        DelayedEntries<Spawn> list;
        list.add(1.f, {}, std::make_unique<Spawn>("cleared", freed));
        list.clear();
        EXPECT_EQ(freed, std::vector<std::string>{"cleared"});
        list.add(1.f, {}, std::make_unique<Spawn>("kept", freed));
    }
    EXPECT_EQ(freed, (std::vector<std::string>{"cleared", "kept"}));
}

}  // namespace
}  // namespace zel::test
