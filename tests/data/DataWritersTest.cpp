/*
 * Drives the save writers of DataCenter against default documents and checks what each leaves
 * behind. A writer edits a cached JSON document, which memberText and text read back at once;
 * flush then carries it to the store, which stored reads. Three side channels are compared as
 * well: the dirty mark of the document, the data events on the UI bus and the logged errors. Since
 * flush clears the dirty marks, tests call it just before a step when they must know that this
 * step set the mark.
 */
#include "data/SaveFixture.h"

#include "info/LevelRecord.h"
#include "items/BagMgr.h"
#include "items/Item.h"
#include "items/Slot.h"
#include "progress/PetMgr.h"

namespace zel::test {
namespace {

class WriterTest : public SaveFixture {
protected:
    void SetUp() override {
        // The base fixture must come first: it sets the clock, the temporary directory and the
        // item tables that initDB works with.
        SaveFixture::SetUp();
        dc().initDB();
        // Whatever initDB sent or logged is dropped, so tests can compare exact counts of events
        // and errors.
        events.clear();
        errors.clear();
    }
    void TearDown() override {
        // The bag and pet managers are singletons that outlive a test. Lists left in them would be
        // written by the next test that calls updateData.
        auto& bag = BagMgr::instance();
        bag.store.reset();
        bag.bag.reset();
        bag.equipSlots.clear();
        PetMgr::instance().slots.clear();
        // Drained after the managers have let go of their lists, so that pooled objects of one
        // test do not linger into the next.
        eng::AutoreleasePool::instance().drain();
        SaveFixture::TearDown();
    }
};

// Value kind x member present or absent -> stored member, data code, dirty.
TEST_F(WriterTest, GenericWriterMatrix) {
    struct Case {
        const char* name;
        // The "new" prefix is a convention for readers of the table; the loop does not test it.
        const char* member;  // of "G_Base"; present unless its name begins with "new"
        // The value's own type decides what is stored: an int 0 written to AudioOn reads back as
        // 0, not false. The fractions used are exact in binary, so widening a float to double
        // gives the same short text.
        eng::Value value;
        const char* stored;  // compact text of the member afterwards, "" = absent
        // 101 is expected for money, energy and cash, -1 for the other members, including an int
        // under a new name.
        int code;
    };
    const Case cases[] = {
        {"int on int", "money", eng::Value(2600), "2600", 101},
        {"int on energy", "energy", eng::Value(90), "90", 101},
        {"int on cash", "cash", eng::Value(-5), "-5", 101},
        {"bool on bool", "useProp1", eng::Value(true), "true", -1},
        {"int on bool", "AudioOn", eng::Value(0), "0", -1},
        {"text on text", "nick", eng::Value("Rho"), "\"Rho\"", -1},
        {"float as double", "maxCombo", eng::Value(1.5f), "1.5", -1},
        {"double", "HighScore", eng::Value(2.25), "2.25", -1},
        {"byte changes nothing", "giftGet", eng::Value(static_cast<unsigned char>(4)), "0", -1},
        {"none changes nothing", "startDay", eng::Value(), "0", -1},
        {"vector changes nothing", "selected", eng::Value(eng::ValueVector{eng::Value(1)}), "0", -1},
        {"new int", "newCount", eng::Value(7), "7", -1},
        {"new bool", "newFlag", eng::Value(false), "false", -1},
        {"new text", "newName", eng::Value(std::string("a\"b")), "\"a\\\"b\"", -1},
        {"new float", "newRate", eng::Value(0.5f), "0.5", -1},
        {"new double", "newTime", eng::Value(3.0), "3.0", -1},
        {"new byte adds nothing", "newByte", eng::Value(static_cast<unsigned char>(1)), "", -1},
        {"new map adds nothing", "newMap", eng::Value(eng::ValueMap{}), "", -1},
    };
    for (const auto& c : cases) {
        // Clears the dirty mark and the event left by the previous case; otherwise the checks
        // below could pass on old state.
        dc().flush(false);
        events.clear();
        dc().setGlobalBase(c.member, c.value);
        EXPECT_EQ(memberText("G_Base", c.member), c.stored) << c.name;
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].first, c.code) << c.name;
        // The event carries the value passed in even when the document ignores it: the byte 4 is
        // announced while giftGet stays 0. Such a call still marks the document dirty.
        EXPECT_EQ(events[0].second, c.value) << c.name;
        EXPECT_TRUE(dc().isDirty("G_Base")) << c.name;
    }
    // Added members reach the file with the next flush.
    dc().flush(false);
    EXPECT_NE(stored("G_Base").find(R"("newCount":7)"), std::string::npos);
}

TEST_F(WriterTest, HeroWriterUsesTheSelectedPrefix) {
    // Index 1 selects the CK documents. The YX level is checked too, to show that the write did
    // not land with another hero.
    dc().initSelectedChar(1);
    dc().setCharBase("level", eng::Value(12));
    EXPECT_EQ(memberText("CK_Base", "level"), "12");
    EXPECT_EQ(memberText("YX_Base", "level"), "1");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, -1);
}

TEST_F(WriterTest, MissingDocumentChangesNothing) {
    // No document has this key, and the writer must not create one as a side effect.
    dc().setCache("G_Nothing", "money", eng::Value(1));
    // Index 5 belongs to no hero, so the hero writers that follow find no document to change.
    dc().initSelectedChar(5);
    dc().setCharBase("level", eng::Value(3));
    dc().setCharSkill(100, 1, 1);
    dc().updateCharEquipSlots({});
    dc().activeChar(4);
    // Five matches the number of writer calls above, from setCache to activeChar; initSelectedChar
    // is not one of them.
    EXPECT_EQ(errors.size(), 5u);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(dc().getCacheDoc("G_Nothing"), nullptr);
    EXPECT_EQ(dc().getCacheDoc("Base"), nullptr);
    EXPECT_FALSE(dc().isDirty("G_Nothing"));
}

TEST_F(WriterTest, QuestUpsert) {
    dc().setQuest(3, 301, 1, 0, false, false);
    dc().setQuest(5, 501, 2, 1, false, false);
    // A hand-made second record of type 3: both records of the type are updated.
    auto& doc = *dc().getCacheDoc("G_Quest");
    // rapidjson values cannot be copied by assignment; a deep copy needs the allocator of the
    // document that will own it. PushBack then moves the copy into the array.
    rapidjson::Value copy(doc["questRecords"][0], doc.GetAllocator());
    doc["questRecords"].PushBack(copy, doc.GetAllocator());
    // Records are matched by type alone, so the id changes from 301 to 302 along with the rest.
    // Order is kept and the record of type 5 is untouched.
    dc().setQuest(3, 302, 4, 6, true, true);
    EXPECT_EQ(memberText("G_Quest", "questRecords"),
              R"([{"type":3,"id":302,"color":4,"curNum":6,"isFinished":true,"haveGetReward":true},)"
              R"({"type":5,"id":501,"color":2,"curNum":1,"isFinished":false,"haveGetReward":false},)"
              R"({"type":3,"id":302,"color":4,"curNum":6,"isFinished":true,"haveGetReward":true}])");
    EXPECT_TRUE(dc().isDirty("G_Quest"));
    // The list is created when missing.
    doc.RemoveMember("questRecords");
    dc().setQuest(1, 101, 1, 0, false, false);
    EXPECT_EQ(memberText("G_Quest", "questRecords"),
              R"([{"type":1,"id":101,"color":1,"curNum":0,"isFinished":false,"haveGetReward":false}])");
}

TEST_F(WriterTest, RecordUpserts) {
    dc().setAchieve(4, 10, 1, false, false);
    // The first argument is the key: the second call overwrites the record of typeId 4 instead of
    // adding another.
    dc().setAchieve(4, 20, 2, true, false);
    EXPECT_EQ(memberText("G_Achieve", "achieveRecords"),
              R"([{"typeId":4,"curNum":20,"achIndex":2,"isFinished":true,"haveGetReward":false}])");
    dc().setGuide(101, 1, 0);
    dc().setGuide(201, 0, 0);
    dc().setGuide(101, 2, 7);
    EXPECT_EQ(memberText("G_Guide", "guideRecords"),
              R"([{"id":101,"value":2,"param":7},{"id":201,"value":0,"param":0}])");
    dc().setPlot(9, 1, 2);
    dc().setPlot(9, 3, 4);
    EXPECT_EQ(memberText("G_Plot", "plotRecords"), R"([{"id":9,"value":3,"param":4}])");

    dc().initSelectedChar(0);
    // The arguments are chain, id and type, and an entry must match in both chain and type. Chain
    // 200 of type 1 therefore gets id 10201 in place, while the same chain with type 2 becomes a
    // fourth entry with param 0.
    dc().setCharSkill(200, 10201, 1);  // matches chain 200 of type 1
    dc().setCharSkill(200, 10299, 2);  // no entry of type 2: appended
    EXPECT_EQ(memberText("ZS_Skill", "skills"),
              R"([{"type":1,"chain":100,"id":10100,"param":0},{"type":1,"chain":200,"id":10201,"param":0},)"
              R"({"type":1,"chain":300,"id":10300,"param":0},{"type":2,"chain":200,"id":10299,"param":0}])");

    dc().setGlobalSceneFirstEnter(12);
    // Entering a scene again adds no second record.
    dc().setGlobalSceneFirstEnter(12);
    dc().setGlobalSceneFirstEnter(3);
    EXPECT_EQ(memberText("G_SceneFirstEnter", "records"), R"([{"sceneId":12},{"sceneId":3}])");

    dc().setCharLevelRecord(LevelRecord{7, 2, 30, 61.5f});
    EXPECT_EQ(memberText("G_LevelRecord", "records"),
              R"([{"id":7,"grade":2,"maxCombo":30,"time":61.5,"firstEnter":true}])");
    // The latest result replaces the stored one, with no best value kept: grade falls from 2 to 0.
    // firstEnter is true only on the record's creation and turns false with this second write.
    dc().setCharLevelRecord(LevelRecord{7, 0, 44, 40.25f});
    EXPECT_EQ(memberText("G_LevelRecord", "records"),
              R"([{"id":7,"grade":0,"maxCombo":44,"time":40.25,"firstEnter":false}])");
    for (const char* key : {"G_Achieve", "G_Guide", "G_Plot", "ZS_Skill", "G_SceneFirstEnter", "G_LevelRecord"})
        EXPECT_TRUE(dc().isDirty(key)) << key;
}

TEST_F(WriterTest, IndexedWritersIgnoreIndicesOutOfRange) {
    struct Case {
        int index;
        const char* specials;
    };
    // The cases share one document, so flags add up: 2 sets the third flag, -1 and 5 leave the
    // list alone, and 4 is the last valid index.
    const Case cases[] = {{2, "[false,false,true,false,false]"}, {-1, "[false,false,true,false,false]"},
                          {5, "[false,false,true,false,false]"}, {4, "[false,false,true,false,true]"}};
    for (const auto& c : cases) {
        dc().setSpecial(c.index);
        EXPECT_EQ(memberText("G_Special", "Specials"), c.specials) << c.index;
    }
    dc().flush(false);
    dc().updateEndless(0, 5);
    EXPECT_TRUE(dc().isDirty("G_Endless"));
    // Clears the mark set by the valid call, so the two refused calls below are judged on their
    // own.
    dc().flush(false);
    dc().updateEndless(9, 1);  // nine ranks: 0 to 8
    dc().updateEndless(-1, 1);
    EXPECT_FALSE(dc().isDirty("G_Endless"));
    EXPECT_EQ((*dc().getCacheDoc("G_Endless"))["ranks"][0]["time"].GetInt(), 46);
    // Two refusals from setSpecial (-1 and 5) and two from updateEndless (9 and -1).
    EXPECT_EQ(errors.size(), 4u);
}

TEST_F(WriterTest, ActiveCharMarksTheHerosBase) {
    dc().flush(false);
    dc().activeChar(2);
    EXPECT_EQ(memberText("YX_Base", "isActived"), "1");
    dc().flush(false);
    // rfind with position 0 tests for a prefix: isActived is still the first member, now stored as
    // the number 1.
    EXPECT_EQ(stored("YX_Base").rfind(R"({"isActived":1,)", 0), 0u);
}

TEST_F(WriterTest, ArenaValues) {
    struct Step {
        const char* member;
        int value;
        const char* expect;
    };
    // Each member has its own rule, and each step builds on the one before. maxPower only rises,
    // ranking only falls, and attempts takes a difference: 5 - 3 = 2, then 2 + 5 = 7. An unknown
    // member changes nothing.
    const Step steps[] = {
        {"maxPower", 300, R"({"maxPower":300,"time":1434699665,"attempts":5,"ranking":2000})"},
        {"maxPower", 200, R"({"maxPower":300,"time":1434699665,"attempts":5,"ranking":2000})"},
        {"ranking", 2500, R"({"maxPower":300,"time":1434699665,"attempts":5,"ranking":2000})"},
        {"ranking", 1500, R"({"maxPower":300,"time":1434699665,"attempts":5,"ranking":1500})"},
        {"attempts", -3, R"({"maxPower":300,"time":1434699665,"attempts":2,"ranking":1500})"},
        {"attempts", 5, R"({"maxPower":300,"time":1434699665,"attempts":7,"ranking":1500})"},
        {"colour", 1, R"({"maxPower":300,"time":1434699665,"attempts":7,"ranking":1500})"},
    };
    for (const auto& s : steps) {
        dc().flush(false);
        dc().setGlobalArena(s.member, s.value);
        EXPECT_EQ(text("G_Arena"), s.expect) << s.member << " " << s.value;
        // The document is marked dirty even by steps that leave its text unchanged, such as a
        // maxPower of 200 after 300.
        EXPECT_TRUE(dc().isDirty("G_Arena"));
    }
}

// Slot entries are rebuilt from the live lists; equipment carries its refine and bless state.
TEST_F(WriterTest, SlotRebuilders) {
    eng::RefPtr<SlotList> list(SlotList::create(48));
    // Refine exp 35 and bless level 2 are given here so both can be traced into the texts below.
    eng::RefPtr<Slot> saber(Slot::create(EquipBlessItem::create(10112, 35, 2)));
    eng::RefPtr<Slot> shards(Slot::create(Item::create(21002)));
    shards->num = 12;
    list->slots.pushBack(saber.get());
    list->slots.pushBack(shards.get());

    dc().updateCharBagSlots(list.get());
    EXPECT_EQ(text("G_Bag"), R"({"slotNum":48,"slots":[{"id":10112,"num":1,"refineData":{"exp":35},)"
                             R"("itemBlessData":{"level":2}},{"id":21002,"num":12}]})");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, -1);
    // The same list gives a different text in the store: refineData is written, itemBlessData is
    // not.
    dc().updateGlobalStoreSlots(list.get());
    EXPECT_EQ(text("G_Store"), R"({"slotNum":48,"slots":[{"id":10112,"num":1,"refineData":{"exp":35}},)"
                               R"({"id":21002,"num":12}]})");

    eng::RefVector<EquipSlot> worn;
    // Two bless levels are in play: 3 belongs to the position and goes to blessData, 1 belongs to
    // the item and goes to itemBlessData.
    worn.pushBack(EquipSlot::create(0, 3, EquipBlessItem::create(10010, 10, 1)));
    // A position without an item keeps its blessData and gets no itemData member.
    worn.pushBack(EquipSlot::create(1, 0, nullptr));
    dc().initSelectedChar(0);
    dc().updateCharEquipSlots(worn);
    EXPECT_EQ(text("ZS_Equip"), R"({"slots":[{"blessData":{"level":3},"itemData":{"id":10010,)"
                                R"("refineData":{"exp":10},"itemBlessData":{"level":1}}},{"blessData":{"level":0}}]})");

    // No positions loaded: the worn items stay.
    dc().flush(false);
    dc().updateCharEquipSlots({});
    EXPECT_FALSE(dc().isDirty("ZS_Equip"));
    EXPECT_NE(text("ZS_Equip").find("10010"), std::string::npos);

    const std::string pets = text("G_Pet");
    // As with equipment, an empty pet list means nothing is loaded, so it must not wipe the saved
    // pets.
    dc().updateCharPetSlots({});
    EXPECT_EQ(text("G_Pet"), pets);
    EXPECT_FALSE(dc().isDirty("G_Pet"));
    PetSlot pet;
    pet.state = 2;
    pet.actId = 1;
    pet.trainData.level = 4;
    // A list with entries replaces the whole array, leaving a single slot.
    dc().updateCharPetSlots({pet});
    EXPECT_EQ(text("G_Pet"), R"({"slots":[{"state":2,"actId":1,"trainData":{"level":4}}]})");
    EXPECT_TRUE(dc().isDirty("G_Pet"));
}

TEST_F(WriterTest, UpdateDataWritesTheLiveBagAndPets) {
    auto& bag = BagMgr::instance();
    // This list exists but holds no slots, and is written as an empty array, unlike the empty
    // equipment and pet lists above.
    bag.store.reset(SlotList::create(32));
    bag.bag.reset(SlotList::create(16));
    bag.bag->slots.pushBack(Slot::create(Item::create(20001)));
    bag.equipSlots.pushBack(EquipSlot::create(0, 0, nullptr));
    PetMgr::instance().slots.resize(2);
    dc().flush(false);
    DataCenter::updateData();
    EXPECT_EQ(text("G_Bag"), R"({"slotNum":16,"slots":[{"id":20001,"num":1}]})");
    EXPECT_EQ(text("G_Store"), R"({"slotNum":32,"slots":[]})");
    // No hero was selected in this test, so the worn items go to the YX documents.
    EXPECT_EQ(text("YX_Equip"), R"({"slots":[{"blessData":{"level":0}}]})");
    EXPECT_EQ(text("G_Pet"), R"({"slots":[{"state":0,"actId":0,"trainData":{"level":0}},)"
                             R"({"state":0,"actId":0,"trainData":{"level":0}}]})");
    for (const char* key : {"G_Bag", "G_Store", "YX_Equip", "G_Pet"}) EXPECT_TRUE(dc().isDirty(key)) << key;
}

}  // namespace
}  // namespace zel::test
