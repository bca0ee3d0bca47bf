// The small mechanisms of a unit's condition: counted special states, cooldowns on integer
// milliseconds, and the per-object event lists.
#include <gtest/gtest.h>

#include <memory>

#include "objects/Cooldown.h"
#include "objects/EventableObject.h"
#include "objects/SpecialState.h"

namespace zel::test {

TEST(SpecialStateTest, CountedStatesClearWithTheirLastHolder) {
    SpecialState s;
    s.setState(SpecialState::BUFF_IRON_BODY);
    s.setState(SpecialState::BUFF_IRON_BODY);
    s.clearState(SpecialState::BUFF_IRON_BODY);
    EXPECT_TRUE(s.isIronBody());
    s.clearState(SpecialState::BUFF_IRON_BODY);
    EXPECT_FALSE(s.isIronBody());
    // Clearing again never counts below 0: one new holder is enough to set it.
    s.clearState(SpecialState::BUFF_IRON_BODY);
    EXPECT_EQ(s.count(SpecialState::BUFF_IRON_BODY), 0);
    s.setState(SpecialState::BUFF_IRON_BODY);
    EXPECT_TRUE(s.isIronBody());
    s.clearState(SpecialState::BUFF_IRON_BODY);
    EXPECT_FALSE(s.isIronBody());
}

TEST(SpecialStateTest, PlainStatesAndClearingUncountedStates) {
    SpecialState s;
    s.clearState(SpecialState::BUFF_INVINCIBLE);  // never set: nothing
    EXPECT_FALSE(s.isInvincible());
    s.setState(SpecialState::INVINCIBLE);
    s.setState(SpecialState::INVINCIBLE);
    s.clearState(SpecialState::INVINCIBLE);  // plain states are not counted
    EXPECT_FALSE(s.hasState(SpecialState::INVINCIBLE));
    s.setState(SpecialState::BUFF_INVINCIBLE);
    EXPECT_TRUE(s.isInvincible());
    s.setState(70);  // outside the mask: ignored
    EXPECT_FALSE(s.hasState(70));
}

TEST(CooldownTest, ThirdsThenFinishedThenReady) {
    CooldownManager m;
    m.start(7, 3000, 0);
    struct Step {
        float progress;
        int state;
    };
    for (const Step& s : {Step{1.f / 3.f, Cooldown::COOLING}, Step{2.f / 3.f, Cooldown::COOLING},
                          Step{1.f, Cooldown::JUST_FINISHED}, Step{1.f, Cooldown::READY}}) {
        m.update(1000);
        EXPECT_NEAR(m.getCooldown(7)->progress, s.progress, 1e-6);
        EXPECT_EQ(m.getCooldown(7)->state, s.state);
    }
    EXPECT_EQ(m.getCooldown(8), nullptr);
    m.reset(8);
    EXPECT_TRUE(m.getCooldown(8)->isReady());
    EXPECT_EQ(CooldownManager::toMs(1.f / 60.f), 16);
    m.start(9, 0, 0);  // a zero cooldown finishes on its first update
    m.update(16);
    EXPECT_EQ(m.getCooldown(9)->state, Cooldown::JUST_FINISHED);
}

TEST(EventableObjectTest, DispatchWalksTheListAsItWas) {
    auto owner = std::make_unique<EventableObject>();
    std::vector<int> calls;
    EventableObject::ListenerId second = 0;
    owner->addEventListener(UNIT_EVENT_LAND_END, [&](Event&) {
        calls.push_back(1);
        owner->removeEventListener(second);  // removed during the dispatch: not called
        owner->addEventListener(UNIT_EVENT_LAND_END, [&](Event&) { calls.push_back(9); });
    });
    second = owner->addEventListener(UNIT_EVENT_LAND_END, [&](Event&) { calls.push_back(2); });
    owner->addEventListener(UNIT_EVENT_RISE_END, [&](Event&) { calls.push_back(3); });
    Event e{UNIT_EVENT_LAND_END};
    owner->dispatchEvent(e);
    EXPECT_EQ(calls, std::vector<int>{1});
    Event none{999};
    owner->dispatchEvent(none);
    EXPECT_EQ(owner->listenerCount(UNIT_EVENT_LAND_END), 2u);
}

TEST(EventableObjectTest, AListenerMayDeleteItsOwner) {
    auto* owner = new EventableObject();
    int after = 0;
    owner->addEventListener(UNIT_EVENT_FALL_END, [&](Event&) { delete owner; });
    owner->addEventListener(UNIT_EVENT_FALL_END, [&](Event&) { ++after; });
    Event e{UNIT_EVENT_FALL_END};
    owner->dispatchEvent(e);  // the sanitizer build reports any touch of the deleted owner
    EXPECT_EQ(after, 0);
}

}  // namespace zel::test
