// Stored Unix times past 2038: every time member is written and read as a 64-bit integer, and
// a save of an older build (32-bit values) reads unchanged.
#include "app/DayRule.h"
#include "data/SaveFixture.h"
#include "engine/core/KeyValueStore.h"

namespace zel::test {
namespace {

struct Clock {
    const char* name;
    int64_t now;
};
// The middle three entries are consecutive seconds around 2^31 - 1 = 2147483647, the largest
// signed 32-bit value, so a time narrowed to int fails from the fourth entry on. The last one does
// not fit in 32 unsigned bits either.
const Clock kClocks[] = {
    {"2026", kNow},
    {"2038-01-19 03:14:06 UTC", 2147483646},
    {"2038-01-19 03:14:07 UTC", 2147483647},
    {"2038-01-19 03:14:08 UTC", 2147483648},
    {"2039", 2179000000},
    {"9999", 253402000000},
};

// Gives -1 for a document that is not cached as well as for a member that cannot be read as a
// 64-bit integer. The times compared with it are positive, so a failed read cannot pass as a
// match.
int64_t storedTime(DataCenter& dc, const char* key, const char* member) {
    const auto* doc = dc.getCacheDoc(key);
    int64_t v = -1;
    return doc && eng::json::read(*doc, member, v) ? v : -1;
}

// Needs a cached arena document whose attempts member is an int; neither is checked here.
int attempts(DataCenter& dc) { return (*dc.getCacheDoc(DataCenter::G_ARENA))["attempts"].GetInt(); }

TEST_F(SaveFixture, EveryStoredTimeReadsBackWholeAtEveryClock) {
    const struct {
        const char* key;
        const char* member;
    } times[] = {{DataCenter::G_BASE, "startDay"}, {DataCenter::G_GIFT, "Time"}, {DataCenter::G_KINGROAD, "curTime"}};
    for (const Clock& c : kClocks) {
        SCOPED_TRACE(c.name);
        clock.setUnixSeconds(c.now);
        // With the file gone, each clock starts from a new store and no value of the clock before
        // can satisfy the checks.
        std::filesystem::remove(dbPath());
        restart();
        for (const auto& t : times) dc().setTime(t.key, t.member, c.now);
        dc().setGlobalQueTime(0);
        dc().setGlobalArena("time", c.now);  // the first visit refills
        // Must come after the visit above, whose refill would otherwise undo it. The count of 2
        // expected after the reload shows that -3 is taken as a change, not as the new value.
        dc().setGlobalArena("attempts", -3);
        dc().flush(false);
        ASSERT_FALSE(dc().lastFlushFailed());
        // Only what the reload logs is judged below.
        errors.clear();

        restart();  // the next launch, the same day
        for (const auto& t : times) EXPECT_EQ(storedTime(dc(), t.key, t.member), c.now) << t.member;
        const int64_t day = dayrule::dayStart(c.now);
        // These two documents keep the start of the day, not the moment that was set.
        EXPECT_EQ(storedTime(dc(), DataCenter::G_QUETIME, "time"), day);
        EXPECT_EQ(storedTime(dc(), DataCenter::G_ARENA, "time"), day);
        EXPECT_FALSE(dayrule::isNewDay(c.now, day));
        // A second visit on the day already stored must not refill the attempts.
        dc().setGlobalArena("time", c.now);
        EXPECT_EQ(attempts(dc()), 2) << "the spent attempts stay spent";
        for (const auto& e : errors) EXPECT_EQ(e.find("wrong type"), std::string::npos) << e;
        // A document that loads with a wrong type or does not parse leaves a copy under a ".bad."
        // key, so no such key may exist after a plain reload.
        for (const std::string& key : dc().store().keys())
            EXPECT_EQ(key.find(".bad."), std::string::npos) << key;
        EXPECT_FALSE(dc().isDirty(DataCenter::G_BASE));
    }
}

TEST_F(SaveFixture, TimesOfAnOlderBuildReadUnchanged) {
    // By the fixture's clock, 1781035200 is 04:00 and 1781049600 is 08:00 of the current day.
    const struct {
        const char* key;
        const char* text;
    } olds[] = {
        {"G_Arena", R"({"maxPower":0,"time":1781035200,"attempts":3,"ranking":2000})"},
        {"G_QueTime", R"({"time":1781035200})"},
        {"G_KingRoad", R"({"curTime":1781049600,"progress":2,"count":1,"isGetBox":false})"},
    };
    {
        // The inner scope ends this store's life before initDB opens the same file.
        eng::KeyValueStore kv;
        ASSERT_TRUE(kv.open(dbPath()));
        for (const auto& o : olds) kv.set(o.key, o.text);
    }
    dc().initDB();
    for (const auto& o : olds) {
        // The whole text is compared, so a reordered or added member fails too, not just a changed
        // time.
        EXPECT_EQ(stored(o.key), o.text) << o.key;
        EXPECT_FALSE(dc().isDirty(o.key)) << o.key;
    }
    for (const auto& e : errors) EXPECT_EQ(e.find("wrong type"), std::string::npos) << e;
}

TEST(DayRule, ADayIsCountedWholePast2038AndFarOn) {
    // 2^32 s after a stamp is many years, never the same day.
    for (const Clock& c : kClocks) {
        SCOPED_TRACE(c.name);
        // The second argument is the stamp a day is counted from: 86399 s later is still its day,
        // 86400 s later is the next.
        EXPECT_FALSE(dayrule::isNewDay(c.now + 86399, c.now));
        EXPECT_TRUE(dayrule::isNewDay(c.now + 86400, c.now));
        // Cut to 32 bits, this difference would be 0 and look like the same second.
        EXPECT_TRUE(dayrule::isNewDay(c.now + (int64_t(1) << 32), c.now));
        // A clock set back behind the stamp counts as a new day, even by one second.
        EXPECT_TRUE(dayrule::isNewDay(c.now - 1, c.now));
    }
}

}  // namespace
}  // namespace zel::test
