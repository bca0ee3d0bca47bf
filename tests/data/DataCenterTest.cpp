/*
 * Checks how the game's save documents are created, cached, repaired and written back to the
 * key-value store. Starting up reads each document from the store or builds it from defaults, and
 * changes then live in the cache until a flush writes the keys marked dirty. The tests compare the
 * stored text with exact JSON and count the writes, where the count starts again at zero after a
 * restart. Tests about damaged or older data put it into the database file first, through a store
 * of their own, and start the data center afterwards.
 */
#include "data/SaveFixture.h"

#include <fstream>

#include "engine/core/KeyValueStore.h"

namespace zel::test {
namespace {

// The list is compared as a whole with the store's keys, so it has to stay in byte order:
// "G_QueTime" comes before "G_Quest" because a capital T sorts before a small s. A new document
// needs its key here and a higher count in the tests that expect 25.
const std::vector<std::string> kAllKeys = {
    "CK_Base", "CK_Equip", "CK_Skill", "G_Achieve", "G_Arena", "G_Bag", "G_Base", "G_Endless", "G_Gift",
    "G_Guide", "G_KingRoad", "G_LevelRecord", "G_Pet", "G_Plot", "G_QueTime", "G_Quest", "G_SceneFirstEnter",
    "G_Special", "G_Store", "YX_Base", "YX_Equip", "YX_Skill", "ZS_Base", "ZS_Equip", "ZS_Skill"};

// The comparison is by text, so the order of members counts as much as their values. The time
// stamp is a literal, which works because the fixture's clock stands still until a test advances
// it.
const char* kGoldenBase =
    R"({"account":"0079","timeStamp":1781064000,"nick":"YourName","cash":0,"energy":150,"money":2500,)"
    R"("levelProgress":0,"maxCombo":0,"startDay":0,"giftGet":0,"selected":0,"ownProp1":0,"ownProp2":0,)"
    R"("ownProp3":0,"ownProp4":0,"useProp1":false,"useProp2":false,"useProp3":false,"useProp4":false,)"
    R"("HighScore":0,"HighWaveNum":0,"AudioOn":true,"MusicOn":true})";

// The # operator turns the argument into text just as it is written, and neighbouring literals are
// joined at compile time. The id therefore has to be a plain number; a constant's name would end
// up in the JSON.
#define EQUIP_ENTRY(id) \
    R"({"id":)" #id R"(,"num":1,"refineData":{"exp":0},"itemBlessData":{"level":0}})"
// Nine of the 16 slots are filled, and the list holds just those. Equipment carries refine and
// bless data, while the two stacked items at the end have an id and a number alone.
const char* kGoldenBag = R"({"slotNum":16,"slots":[)" EQUIP_ENTRY(10112) "," EQUIP_ENTRY(10110) "," EQUIP_ENTRY(
    10110) "," EQUIP_ENTRY(10110) "," EQUIP_ENTRY(10110) "," EQUIP_ENTRY(10110) "," EQUIP_ENTRY(10110)
    R"(,{"id":21002,"num":40},{"id":20001,"num":3}]})";

// The three skills differ in chain and id; the hero's prefix is part of the key and does not
// appear in the document.
const char* kGoldenSkillCK =
    R"({"skills":[{"type":1,"chain":100,"id":11100,"param":0},{"type":1,"chain":200,"id":11200,"param":0},)"
    R"({"type":1,"chain":300,"id":11300,"param":0}]})";

// In a worn slot the item sits under "itemData" and has no "num". The outer "blessData" belongs to
// the slot itself, so it is there even when nothing is worn.
#define WORN(id) \
    R"({"blessData":{"level":0},"itemData":{"id":)" #id R"(,"refineData":{"exp":0},"itemBlessData":{"level":0}}})"
// This hero starts with all six slots filled.
const char* kGoldenEquipCK = R"({"slots":[)" WORN(12010) "," WORN(12110) "," WORN(12210) "," WORN(
    12310) "," WORN(12410) "," WORN(12510) "]}";

TEST_F(SaveFixture, FirstStartWritesEveryDocumentWithItsDefaults) {
    dc().initDB();
    // One write for each of the 25 keys: start-up flushes by itself and writes no document twice.
    EXPECT_EQ(writes(), 25u);
    EXPECT_EQ(dc().store().keys(), kAllKeys);
    EXPECT_EQ(stored("G_Base"), kGoldenBase);
    EXPECT_EQ(stored("G_Bag"), kGoldenBag);
    EXPECT_EQ(stored("CK_Skill"), kGoldenSkillCK);
    EXPECT_EQ(stored("CK_Equip"), kGoldenEquipCK);
    // One weapon slot is filled and the five empty ones are still stored, without "itemData", so a
    // slot's position in the array keeps its meaning.
    EXPECT_EQ(stored("ZS_Equip"), R"({"slots":[)" WORN(10010) R"(,{"blessData":{"level":0}},{"blessData":{"level":0}},)"
                                  R"({"blessData":{"level":0}},{"blessData":{"level":0}},{"blessData":{"level":0}}]})");
    // This hero starts activated and the YX one does not, yet the YX hero is the one selected
    // further down: being selected does not depend on being activated.
    EXPECT_EQ(stored("ZS_Base"), R"({"isActived":1,"level":1,"exp":0,"fashionId":0,"weaponId":101})");
    EXPECT_EQ(stored("YX_Base"), R"({"isActived":0,"level":1,"exp":0,"fashionId":0,"weaponId":101})");
    // Nine slots, of which the first has state 1 and the rest 0; each has its training level from
    // the start.
    EXPECT_EQ(stored("G_Pet"), R"({"slots":[{"state":1,"trainData":{"level":1}})"
                               R"(,{"state":0,"trainData":{"level":1}},{"state":0,"trainData":{"level":1}})"
                               R"(,{"state":0,"trainData":{"level":1}},{"state":0,"trainData":{"level":1}})"
                               R"(,{"state":0,"trainData":{"level":1}},{"state":0,"trainData":{"level":1}})"
                               R"(,{"state":0,"trainData":{"level":1}},{"state":0,"trainData":{"level":1}}]})");
    // The time here is a fixed default and not the clock's, unlike the one in "G_Base".
    EXPECT_EQ(stored("G_Arena"), R"({"maxPower":0,"time":1434699665,"attempts":5,"ranking":2000})");
    EXPECT_EQ(stored("G_Gift"), R"({"Vip":false,"Mars":false,"Pet":false,"Strengthen":false,"Sign":false,)"
                                R"("Time":0,"count":0,"firstGold":true,"firstDia":true})");
    EXPECT_EQ(stored("G_Special"), R"({"Specials":[false,false,false,false,false]})");
    EXPECT_EQ(stored("G_Quest"), R"({"questRecords":[],"endMark":0})");
    EXPECT_EQ(stored("G_Store"), R"({"slotNum":32,"slots":[]})");
    // Hero 2 stays selected until a hero is chosen; no "Bills" before the device id.
    EXPECT_EQ(dc().selectedChar(), 2);
    // The prefix follows the selected hero 2, although the stored "selected" is 0.
    EXPECT_EQ(dc().charPrefix(), "YX_");
    EXPECT_EQ(stored("Bills"), "");
    EXPECT_EQ(errors.size(), 1u);  // the arena table of the fixture lacks row 7
}

TEST_F(SaveFixture, EndlessRankingSkipsMissingArenaRows) {
    dc().initDB();
    // The table lacks row 7 and row 3 has no name; row 11 is not part of the ranking.
    const std::string ranks = stored("G_Endless");
    // 71 is the length of the expected text, so the two have to change together.
    EXPECT_EQ(ranks.substr(0, 71), R"({"ranks":[{"id":1,"name":"Orsa Vell","level":30,"power":9100,"time":41})");
    EXPECT_NE(ranks.find(R"({"id":3,"name":"","level":28,"power":8300,"time":47})"), std::string::npos);
    // The comma after the number makes the search match the whole id, so 7 would not be found in
    // 70.
    EXPECT_EQ(ranks.find(R"("id":7,)"), std::string::npos);
    EXPECT_EQ(ranks.find(R"("id":11,)"), std::string::npos);
    // Ids 1 to 10 without the missing 7 leave nine entries; the gap is closed and no placeholder
    // is stored.
    EXPECT_EQ(dc().getCacheDoc("G_Endless")->operator[]("ranks").Size(), 9u);
}

TEST_F(SaveFixture, SecondStartWritesNothing) {
    dc().initDB();
    std::map<std::string, std::string> first;
    for (const auto& k : kAllKeys) first[k] = stored(k);
    // An hour passes, so a start that stamped the current time into a document would show up as
    // changed text.
    clock.advanceSeconds(3600);
    restart();
    // Loading must not mark a complete document dirty, or each start would rewrite the whole save.
    EXPECT_EQ(writes(), 0u);
    for (const auto& k : kAllKeys) EXPECT_EQ(stored(k), first[k]) << k;
    EXPECT_EQ(dc().store().keys(), kAllKeys);
}

TEST_F(SaveFixture, DirtyKeysAreWrittenOnceInKeyOrder) {
    dc().initDB();
    const size_t base = writes();
    dc().setDirty("G_Gift");
    dc().setDirty("G_Gift");
    dc().flush(false);
    // The dirty marks form a set: two marks before a flush give one write, and the flush clears
    // them.
    EXPECT_EQ(writes(), base + 1);
    dc().flush(false);
    EXPECT_EQ(writes(), base + 1);
    EXPECT_FALSE(dc().isDirty("G_Gift"));
    // Forced: every key ever marked.
    dc().flush(true);
    // The 1 is the earlier write of "G_Gift"; the forced flush then adds all 25 documents, though
    // none is dirty.
    EXPECT_EQ(writes(), base + 1 + 25);
}

TEST_F(SaveFixture, InPlaceChangeGoesOutWithTheNextWriteOfItsKey) {
    dc().initDB();
    (*dc().getCacheDoc("G_Gift"))["Vip"].SetBool(true);
    dc().flush(false);
    // A change made through the document pointer sets no mark, so the flush passes over it and the
    // store keeps the old value.
    EXPECT_NE(stored("G_Gift").find(R"("Vip":false)"), std::string::npos);
    // setCache changes the member and marks the key as well. A write puts out the whole document,
    // which is how the earlier change to "Vip" gets stored too. Code that edits a document in
    // place has to call setDirty itself if nothing else will.
    dc().setCache("G_Gift", "count", eng::Value(3));
    dc().flush(false);
    EXPECT_NE(stored("G_Gift").find(R"("Vip":true)"), std::string::npos);
    EXPECT_NE(stored("G_Gift").find(R"("count":3)"), std::string::npos);
}

TEST_F(SaveFixture, HeroPrefixes) {
    const std::pair<int, const char*> cases[] = {{0, "ZS_"}, {1, "CK_"}, {2, "YX_"}, {3, ""}, {-1, ""}};
    // Ids outside 0 to 2 give an empty prefix and not an error.
    for (const auto& [hero, prefix] : cases) EXPECT_EQ(DataCenter::getJobPreById(hero), prefix) << hero;
    dc().initDB();
    dc().initSelectedChar(1);
    EXPECT_EQ(dc().getCharCacheDoc("Base"), dc().getCacheDoc("CK_Base"));
    // Needed beside the line above, which would also hold if both calls returned null.
    EXPECT_NE(dc().getCharCacheDoc("Base"), nullptr);
    dc().initSelectedChar(3);
    // Without a prefix no hero document is found, so callers must be ready for null.
    EXPECT_EQ(dc().getCharCacheDoc("Base"), nullptr);
}

// A stored text that does not parse is kept aside and never overwritten.
TEST_F(SaveFixture, CorruptTextIsKeptAndDefaultsAreUsed) {
    // Only the first text is broken JSON. The array and the number parse well, but a document's
    // root has to be an object, so they are treated the same way.
    const std::pair<const char*, const char*> cases[] = {{"G_Base", "{broken"}, {"G_Quest", "[1,2]"}, {"ZS_Skill", "7"}};
    {
        eng::KeyValueStore kv;
        ASSERT_TRUE(kv.open(dbPath()));
        for (const auto& [key, bad] : cases) kv.set(key, bad);
    }
    dc().initDB();
    for (const auto& [key, bad] : cases) {
        // The copy's key is the original key, ".bad." and the time of the start in seconds.
        const std::string kept = std::string(key) + ".bad." + std::to_string(kNow);
        EXPECT_EQ(stored(kept), bad) << key;
        ASSERT_NE(dc().getCacheDoc(key), nullptr) << key;
        EXPECT_FALSE(dc().isDirty(key)) << key;  // flushed at start-up
    }
    EXPECT_EQ(stored("G_Base"), kGoldenBase);
    EXPECT_EQ(stored("G_Quest"), R"({"questRecords":[],"endMark":0})");
    EXPECT_EQ(errors.size() >= 3, true);
    // The damaged keys hold defaults again and count among the 25; the three copies come on top.
    EXPECT_EQ(dc().store().keys().size(), 25u + 3u);
    // A second corruption in the same second does not replace the first copy.
    restart();
    {
        eng::KeyValueStore kv;
        ASSERT_TRUE(kv.open(dbPath()));
        // Nothing marks "G_Base" between this write and the restart, so the broken text is what
        // the next start reads.
        kv.set("G_Base", "{again");
    }
    restart();
    EXPECT_EQ(stored("G_Base.bad." + std::to_string(kNow)), "{broken");
    // The clock has not moved, so the second copy would get the same key; the suffix ".1" keeps
    // the two apart.
    EXPECT_EQ(stored("G_Base.bad." + std::to_string(kNow) + ".1"), "{again");
}

// An older document: missing members are added and wrong-typed ones replaced from the
// defaults; what it holds is kept.
TEST_F(SaveFixture, OldDocumentIsCompletedFromTheDefaults) {
    {
        eng::KeyValueStore kv;
        ASSERT_TRUE(kv.open(dbPath()));
        // Five members, one of them of the wrong type: "money" is text where the defaults have a
        // number.
        kv.set("G_Base", R"({"account":"7731","nick":"Ilsa","cash":12,"money":"lots","levelProgress":9})");
        kv.set("G_Arena", R"({"maxPower":900,"time":1500000000,"attempts":2})");
    }
    dc().initDB();
    auto& base = *dc().getCacheDoc("G_Base");
    EXPECT_STREQ(base["nick"].GetString(), "Ilsa");
    EXPECT_EQ(base["cash"].GetInt(), 12);
    EXPECT_EQ(base["levelProgress"].GetInt(), 9);
    // The text cannot be kept as a number, so the default of 2500 takes its place, while "cash"
    // stays at 12.
    EXPECT_EQ(base["money"].GetInt(), 2500);
    EXPECT_EQ(base["energy"].GetInt(), 150);
    EXPECT_TRUE(base["MusicOn"].GetBool());
    // The defaults have 23 members, so 18 were added to the five stored ones.
    EXPECT_EQ(base.MemberCount(), 23u);
    EXPECT_EQ(memberText("G_Arena", "ranking"), "2000");
    EXPECT_EQ(memberText("G_Arena", "attempts"), "2");
    // Completed documents were written; the file now matches the cache.
    EXPECT_EQ(stored("G_Base"), text("G_Base"));
    EXPECT_EQ(stored("G_Arena"), R"({"maxPower":900,"time":1500000000,"attempts":2,"ranking":2000})");
    restart();
    // Completing a document settles it: the next start finds nothing to add and writes nothing.
    EXPECT_EQ(writes(), 0u);
}

TEST_F(SaveFixture, BillsAreCreatedOnceAndWrittenOnlyWhenChanged) {
    dc().initDB();
    size_t base = writes();
    // The bills need the device id, so this separate call creates them after initDB. It marks the
    // key and leaves the writing to the next flush.
    dc().initHeroBills("moss", 10, "dev-41");
    EXPECT_TRUE(dc().isDirty("Bills"));
    dc().flush(false);
    EXPECT_EQ(writes(), base + 1);
    EXPECT_EQ(stored("Bills"), R"({"uid":"dev-41","channel":"moss","version":10,"installTime":1781064000,)"
                               R"("bills":[],"endMark":0})");

    struct Case {
        const char* channel;
        int version;
        bool written;
        const char* expect;
    };
    // The rows build on each other, as each pass starts from the document the previous one left.
    // The second row changes the channel alone and the third the version alone, so reordering them
    // changes which passes write.
    const Case cases[] = {
        {"moss", 10, false, R"({"uid":"dev-41","channel":"moss","version":10,)"},
        {"fern", 10, true, R"({"uid":"dev-41","channel":"fern","version":10,)"},
        {"fern", 11, true, R"({"uid":"dev-41","channel":"fern","version":11,)"},
    };
    for (const auto& c : cases) {
        clock.advanceSeconds(60);
        restart();
        // Read again after the restart, because the write count starts anew with it.
        base = writes();
        // The uid stays "dev-41" in the stored text: a different device id neither replaces it nor
        // causes a write.
        dc().initHeroBills(c.channel, c.version, "other-device");
        dc().flush(false);
        EXPECT_EQ(writes(), base + (c.written ? 1 : 0)) << c.channel << c.version;
        // rfind with position 0 matches at the very start or not at all, so this is a prefix test
        // that leaves the install time and the list unchecked.
        EXPECT_EQ(stored("Bills").rfind(c.expect, 0), 0u) << stored("Bills");
    }
}

// A file that cannot be opened: readers still get the defaults, which stay dirty because no
// flush can write them.
TEST_F(SaveFixture, UnwritableStoreKeepsDocumentsDirty) {
    { std::ofstream(dir + "/plain") << "x"; }
    // "plain" is a file, so no directory can exist below it and the store cannot be opened. The
    // path has to be set before initDB, which opens the database.
    eng::FileUtils::instance().setWritableDir(dir + "/plain/sub/");
    dc().initDB();
    EXPECT_FALSE(errors.empty());
    ASSERT_NE(dc().getCacheDoc("G_Base"), nullptr);
    EXPECT_TRUE(dc().isDirty("G_Base"));
    EXPECT_TRUE(dc().isDirty("YX_Equip"));
}

TEST_F(SaveFixture, StoreHelpers) {
    dc().initDB();
    // phaseJsonStr caches parsed objects only, and never replaces a cached document.
    EXPECT_EQ(dc().phaseJsonStr(std::make_unique<DataCenter::Document>(), "Extra", "{oops"), nullptr);
    // A failed parse leaves no half-built document in the cache.
    EXPECT_EQ(dc().getCacheDoc("Extra"), nullptr);
    auto* extra = dc().phaseJsonStr(std::make_unique<DataCenter::Document>(), "Extra", R"({"a": 1})");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(dc().getCacheDoc("Extra"), extra);
    // The second text is dropped and the first document comes back, so pointers handed out earlier
    // stay valid.
    EXPECT_EQ(dc().phaseJsonStr(std::make_unique<DataCenter::Document>(), "Extra", R"({"b":2})"), extra);
    // The text is written anew from the parsed document, which is why the space after the colon is
    // gone.
    EXPECT_EQ(dc().getDBJsonStr("Extra"), R"({"a":1})");
    EXPECT_EQ(dc().getDBJsonStr("Nothing"), "");
    // flushDB stores one document at once; a key without a document stores nothing.
    const size_t base = writes();
    dc().flushDB("Extra");
    dc().flushDB("Nothing");
    // One of the two calls wrote: the key without a document adds no empty entry to the store.
    EXPECT_EQ(writes(), base + 1);
    EXPECT_EQ(stored("Extra"), R"({"a":1})");
    // setDB stores the string as it is, without parsing, so it need not be JSON. An absent key
    // reads as an empty string, the same as a stored empty one.
    EXPECT_TRUE(dc().setDB("Raw", "text"));
    EXPECT_EQ(dc().getDB("Raw"), "text");
    EXPECT_EQ(dc().getDB("Absent"), "");
}

}  // namespace
}  // namespace zel::test
