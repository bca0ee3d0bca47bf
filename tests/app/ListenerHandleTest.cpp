// Owned listener handles: an owner removes only the listener objects it added, never every
// listener of a shared name.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/EventNames.h"
#include "app/ListenerHandle.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace zel::test {
namespace {

// Resets the director before and after each test, so listener counts start from an empty
// dispatcher and nothing carries over to the next test.
class ListenerHandleTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::instance().reset(); }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::AutoreleasePool::instance().drain();
    }
    static size_t listeners(const char* name) {
        return eng::Director::instance().getEventDispatcher()->listenerCount(name);
    }
};

TEST_F(ListenerHandleTest, DestroyingOneOwnerLeavesTheOthersOfTheNameConnected) {
    for (const char* name : {event::SHOP_QUEST, event::SHOP_BUY_BUFF, event::LOADING_EVENT, event::UPDATE_BOSS_HP}) {
        SCOPED_TRACE(name);
        int a = 0, b = 0, c = 0;
        // The groups live inside the loop, so their listeners are gone before the next name is
        // tried. The first is held by pointer so that it can be destroyed ahead of the others.
        auto first = std::make_unique<ListenerGroup>();
        ListenerGroup second, third;
        first->listen(name, [&] { ++a; });
        second.listen(name, [&] { ++b; });
        third.listen(name, [&] { ++c; });
        EXPECT_EQ(listeners(name), 3u);
        first.reset();
        event::post(name);
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 1);
        EXPECT_EQ(c, 1);
        EXPECT_EQ(listeners(name), 2u);
    }
}

TEST_F(ListenerHandleTest, AnOwnerRemovedFromItsOwnCallbackStopsOnlyItself) {
    int other = 0;
    // The callback refers to this variable, so it must exist before the handle is made. Resetting
    // it inside the callback destroys the handle in the middle of the dispatch.
    std::optional<ListenerHandle> self;
    self = ListenerHandle::listen(event::SHOP_QUEST, [&] { self.reset(); });
    ListenerHandle keep = ListenerHandle::listen(event::SHOP_QUEST, [&] { ++other; });
    event::post(event::SHOP_QUEST);
    // The second post brings other to 2, which shows that the removal during the first post did
    // not make the dispatcher skip the neighbour.
    event::post(event::SHOP_QUEST);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(listeners(event::SHOP_QUEST), 1u);
}

TEST_F(ListenerHandleTest, MovedAndResetHandlesAndADispatcherReset) {
    int n = 0;
    ListenerHandle h = ListenerHandle::listen(event::UPDATE_MONEY, [&] { ++n; });
    ListenerHandle moved = std::move(h);
    EXPECT_FALSE(h.connected());
    EXPECT_TRUE(moved.connected());
    h.reset();  // empty: nothing to remove
    event::post(event::UPDATE_MONEY);
    EXPECT_EQ(n, 1);
    moved.reset();
    EXPECT_FALSE(moved.connected());
    event::post(event::UPDATE_MONEY);
    EXPECT_EQ(n, 1);

    // A handle that outlives its dispatcher is released without touching the new one.
    ListenerHandle old = ListenerHandle::listen(event::UPDATE_MONEY, [&] { ++n; });
    eng::Director::instance().reset();
    ListenerHandle fresh = ListenerHandle::listen(event::UPDATE_MONEY, [&] { n += 10; });
    // From n = 1 the post must give 11. A callback of the old handle still connected would give
    // 12, and a release that hit the fresh listener would leave 1.
    old.reset();
    event::post(event::UPDATE_MONEY);
    EXPECT_EQ(n, 11);
}

TEST_F(ListenerHandleTest, EveryNamedEventIsDistinct) {
    std::set<std::string> names(event::ALL.begin(), event::ALL.end());
    // The set drops duplicates, so two events with the same text would give fewer than 48 and
    // their listeners would hear each other's posts. Adding an event means raising this number.
    EXPECT_EQ(names.size(), 48u);
}

}  // namespace
}  // namespace zel::test
