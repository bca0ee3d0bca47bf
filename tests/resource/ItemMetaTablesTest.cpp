// The item, growth and meta tables: fields, defaults, duplicate rules, wrong JSON types,
// lotto percentages, computed keys and the hand-over to the progress managers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/AchievementData.h"
#include "resource/ItemData.h"
#include "resource/LottoData.h"
#include "resource/MetaData.h"
#include "resource/QuestData.h"
#include "resource/ResourceManager.h"
#include "resource/ResourceFixture.h"
#include "resource/ShopData.h"

using zel::ResourceManager;

namespace {

// The tests load JSON fixture sets into the shared ResourceManager and compare the records its
// getters return with expected values. ItemTables and MetaTables do this in SetUp, where use()
// names the set before the loaders run, so their tests start from filled tables. A test on
// TableTest itself has to make those calls in its body. MetaTables also owns the two progress
// managers that receive the achievement and quest rows while the tables load. The lotto arithmetic
// is tested on hand-built records and needs no fixture set.
class TableTest : public zel::test::ResourceFixture {
protected:
    // Bound when the fixture object is constructed, before SetUp. It refers to the one shared
    // instance, so what a test sees depends on the loads run since the last reset.
    ResourceManager& rm = ResourceManager::instance();
};

struct ItemTables : TableTest {
    void SetUp() override {
        use("items");
        rm.loadItemData();
        rm.loadProfData();
        rm.loadPetPropData();
        rm.loadPetTrainFactorData();
        rm.loadEquipItemRefineData();
        rm.loadEquipItemRefineFactorData();
        rm.loadEquipItemRefineCritData();
        rm.loadEquipSlotBlessData();
        rm.loadEquipSlotBlessMaterialData();
    }
};

struct MetaTables : TableTest {
    // GoogleTest builds a new fixture object for each test, so both managers start without rows
    // from an earlier test, although the resource manager itself is shared.
    zel::AchievementManager achievements;
    zel::QuestManager quests;
    void SetUp() override {
        use("meta");
        rm.loadShopData();
        rm.loadLottoData();
        rm.loadDailyGiftData();
        rm.loadGuideData();
        rm.loadRankData();
        rm.loadFakeRankData();
        // These two loaders also take a manager: one pass fills the table and hands the rows over,
        // so the manager has to exist before the call.
        rm.loadAchievementData(achievements);
        rm.loadQuestData(quests);
        rm.loadArenaData();
    }
};

}  // namespace

TEST_F(ItemTables, ItemFieldsAndDefaults) {
    const zel::ItemData* d = rm.getItemData(10110);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name.str(), "Crest") << "the first row of an id stays";
    EXPECT_EQ(d->icon, 7);
    EXPECT_EQ(d->color, 3);
    EXPECT_EQ(d->refineCfg, 2);
    EXPECT_EQ(d->refineId, 4);
    EXPECT_EQ(d->strenthenIndex, 100);
    // The three property groups are checked against one another: maxHp is 7 in the base, 11 in the
    // refine and 14 in the strength group, so a value read into the wrong group shows up.
    EXPECT_EQ(d->baseProp.atk, 5);
    EXPECT_EQ(d->baseProp.def, 6);
    EXPECT_EQ(d->baseProp.maxHp, 7);
    EXPECT_EQ(d->baseProp.crtRate, 8);
    EXPECT_EQ(d->baseProp.maxSp, 0);
    EXPECT_EQ(d->refineProp.atk, 9);
    EXPECT_EQ(d->refineProp.maxHp, 11);
    EXPECT_EQ(d->refineProp.crtRate, 0);
    EXPECT_EQ(d->strengthProp.def, 13);
    EXPECT_EQ(d->strengthProp.maxHp, 14);
    EXPECT_EQ(rm.getItemData(12345), nullptr);
}

// Item 10110 proves that a positive id passes through unchanged; the other four items must all end
// up with 1.
TEST_F(ItemTables, RefineIdZeroOrBelowReadsOne) {
    struct Case { int id; int refineId; } cases[] = {
        {10110, 4}, {20001, 1}, {20002, 1}, {20003, 1}, {20004, 1},
    };
    for (const auto& c : cases) {
        const zel::ItemData* d = rm.getItemData(c.id);
        ASSERT_NE(d, nullptr) << c.id;
        EXPECT_EQ(d->refineId, c.refineId) << "item " << c.id;
    }
}

TEST_F(ItemTables, WrongJsonTypesCountAsAbsent) {
    const zel::ItemData* d = rm.getItemData(20004);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gold, 0) << "1.0 in an int field";
    EXPECT_EQ(d->stack, 0) << "a text in an int field";
    EXPECT_TRUE(d->name.isNull()) << "a number in a text field";
    EXPECT_EQ(d->type, 0) << "null";
    // A float id is absent, so that row lands under 0; non-object rows are skipped.
    ASSERT_NE(rm.getItemData(0), nullptr);
    // Six records are the five ids of the refine test plus id 0. Duplicate and skipped rows add
    // nothing to the count.
    EXPECT_EQ(rm.getItemDataMap().size(), 6u);
    EXPECT_TRUE(loggedAbout("item.json: row 7 skipped"));
    EXPECT_TRUE(loggedAbout("item.json: row 8 skipped"));
    EXPECT_EQ(rm.getItemData(20001)->gold, 1);
    EXPECT_EQ(rm.getItemData(20003)->gold, 0);
}

TEST_F(ItemTables, ComputedKeys) {
    // The key is prof * 10000 + level, so prof 2 at level 15 is found under 2 * 10000 + 15 =
    // 20015.
    const zel::ProfData* p = rm.getProfData(20015);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->prof, 2);
    EXPECT_EQ(p->level, 15);
    EXPECT_EQ(p->exp, 900) << "first row of a key stays";
    EXPECT_EQ(p->prop.maxHp, 3);
    EXPECT_EQ(p->prop.maxSp, 4);
    EXPECT_EQ(p->prop.crtRate, 5);
    EXPECT_NE(rm.getProfData(1), nullptr);
    EXPECT_EQ(rm.profTable().size(), 2u) << "a key beyond int is dropped";
    // Here the key would be 300000 * 10000 + 1 = 3000000001, above the int maximum of 2147483647.
    // The row is logged and left out instead of wrapping to some other key.
    EXPECT_TRUE(loggedAbout("prof.json: row prof 300000 level 1 skipped"));

    // The same arithmetic with the slot type: 3 * 10000 + 12 = 30012. Key 12 further down is
    // therefore type 0 at level 12.
    const zel::EquipSlotBlessData* b = rm.getEquipSlotBlessData(30012);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, 3);
    EXPECT_EQ(b->level, 12);
    EXPECT_EQ(b->prop.atk, 1);
    EXPECT_EQ(b->prop.maxHp, 3);
    EXPECT_EQ(rm.getEquipSlotBlessData(12)->prop.atk, 4);
}

TEST_F(ItemTables, PetListsAndScale) {
    const zel::PetPropData* p = rm.getPetPropData(3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->scale, 0.0f) << "no scale reads 0";
    // The 17 elements not listed are zero-initialised, so the comparison covers all twenty levels
    // and not just the first three.
    std::array<int, 20> items{0, 5, 8};
    EXPECT_EQ(p->itemNum, items);
    EXPECT_EQ(p->gold[0], 0);
    EXPECT_EQ(p->gold[1], 100);
    EXPECT_EQ(p->gold[19], 1900);
    EXPECT_EQ(p->unlockLevelName.str(), "Stage 3");
    EXPECT_EQ(p->prop.maxHp, 12);
    const zel::PetPropData* q = rm.getPetPropData(4);
    ASSERT_NE(q, nullptr);
    EXPECT_FLOAT_EQ(q->scale, 1.25f);
    // Valid levels are the indices 0 to 19. A key numbered 20 must neither be stored nor spill
    // into another element.
    for (int v : q->itemNum) EXPECT_EQ(v, 0) << "\"itemNum20\" is not a training level";
    EXPECT_EQ(rm.getPetTrainFactorData(1)->factor, 100);
    EXPECT_EQ(rm.getPetTrainFactorData(2)->factor, 125);
    EXPECT_EQ(rm.getPetTrainFactorData(3), nullptr);
}

TEST_F(ItemTables, RefineAndBlessCurves) {
    const auto* r = rm.getEquipItemRefineData(2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->diamond, 16);
    EXPECT_EQ(r->exp[0], 10);
    EXPECT_EQ(r->exp[2], 30);
    // A zero in the middle does not end the list: index 3 reads 0, yet index 10 is still filled.
    // Lotto entries behave differently and stop at the first gap.
    EXPECT_EQ(r->exp[3], 0);
    EXPECT_EQ(r->exp[10], 110);
    const auto* f = rm.getEquipItemRefineFactorData(3);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->factor[0], 0);
    EXPECT_EQ(f->factor[1], 10);
    EXPECT_EQ(f->factor[3], 150);
    EXPECT_EQ(f->factor[10], 300);
    const auto* c = rm.getEquipItemRefineCritData(1);
    ASSERT_NE(c, nullptr);
    // Stars and numbers are paired by index, so the empty places 2 and 3 stay as zeros and the
    // last pair keeps index 4.
    EXPECT_EQ(c->star, (std::array<int, 5>{1, 2, 0, 0, 4}));
    EXPECT_EQ(c->num, (std::array<int, 5>{15, 20, 0, 0, 3}));
    const auto* m = rm.getEquipSlotBlessMaterialData(11);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->itemId2, 21011);
    EXPECT_EQ(m->itemNum2, 2);
    EXPECT_EQ(m->unlockLv, 10);
    EXPECT_EQ(rm.getEquipSlotBlessMaterialData(12), nullptr);
}

// ------------------------------------------------------------------ meta

TEST(LottoPercent, CumulativeShares) {
    // Each percent is the running sum times 100 divided by the total, rounded down. For 1, 1, 1
    // that gives 100/3 = 33, 200/3 = 66 and 300/3 = 100. Rounding each share by itself and then
    // adding would end at 99, leaving a gap at the top.
    struct Case { std::vector<int> chances; std::vector<int> percents; } cases[] = {
        {{20, 30, 50}, {20, 50, 100}},
        {{1, 1, 1}, {33, 66, 100}},
        {{0, 0}, {0, 0}},                                   // zero sum: nothing can be drawn
        {{0, 7}, {0, 100}},
        {{2000000000, 2000000000}, {50, 100}},              // 64-bit running sums
        {{2147483647, 2147483647, 2147483647}, {33, 66, 100}},
    };
    for (const auto& c : cases) {
        zel::LottoData d;
        // The count is set before init(), which takes no arguments and so has only the record
        // itself to work from.
        d.count = static_cast<int>(c.chances.size());
        // The braces fill the entry in member order, with the chance third. Reordering the int
        // members would still compile but feed init() other numbers.
        for (int i = 0; i < d.count; ++i) d.entries[i] = {i + 1, 1, c.chances[i], -1};
        d.init();
        for (int i = 0; i < d.count; ++i)
            EXPECT_EQ(d.entries[i].percent, c.percents[i]) << "case of " << c.chances.size() << " entries, entry " << i;
    }
}

TEST_F(MetaTables, LottoRows) {
    const zel::LottoData* a = rm.getLottoData(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->type, 1) << "a later row of a present id is dropped";
    ASSERT_EQ(a->count, 3);
    EXPECT_EQ(a->entries[0].percent, 20);
    EXPECT_EQ(a->entries[1].percent, 50);
    EXPECT_EQ(a->entries[2].percent, 100);
    // The slot just past the count stays empty, so readers have to stop at count.
    EXPECT_EQ(a->entries[3].itemId, 0);
    ASSERT_NE(rm.getLottoData(2), nullptr);
    EXPECT_EQ(rm.getLottoData(2)->entries[1].percent, 66);
    EXPECT_EQ(rm.getLottoData(2)->type, 0);
    ASSERT_NE(rm.getLottoData(3), nullptr);
    EXPECT_EQ(rm.getLottoData(3)->count, 1) << "entries stop at the first empty one";
    EXPECT_EQ(rm.getLottoData(3)->entries[0].percent, 100);
    EXPECT_EQ(rm.getLottoData(4), nullptr) << "no entry";
    EXPECT_EQ(rm.getLottoData(0), nullptr) << "id 0 or no id";
    ASSERT_NE(rm.getLottoData(5), nullptr);
    // A record whose chances add up to zero is kept with all-zero percents, unlike id 4, which has
    // no entry and gets no record.
    EXPECT_EQ(rm.getLottoData(5)->entries[1].percent, 0) << "zero sum";
    EXPECT_EQ(rm.getLottoData(6)->entries[0].percent, 50);
    // The five records are ids 1, 2, 3, 5 and 6.
    EXPECT_EQ(rm.lottoTable().size(), 5u);
}

TEST_F(MetaTables, ShopAndSmallTables) {
    const zel::ShopData* s = rm.getShopData(50012);
    ASSERT_NE(s, nullptr);
    // Duplicate rules differ by table: the last shop row wins, while the first arena row below
    // wins. Sharing one insert routine between them would break one of the two.
    EXPECT_EQ(s->detail.str(), "second") << "a later shop row replaces the earlier";
    EXPECT_EQ(s->diamondCost, 250);
    EXPECT_TRUE(s->items.isNull());
    EXPECT_EQ(rm.getShopData(4)->money, 0);
    EXPECT_EQ(rm.getShopData(5), nullptr);
    // Id 0 is an ordinary key in this table, whereas the lotto table refuses it.
    EXPECT_EQ(rm.getDailyData(0)->itemId, 99999);
    EXPECT_EQ(rm.getRankData(1)->base, 2000);
    EXPECT_EQ(rm.getArenaData(1)->name.str(), "Karimo") << "the first arena row stays";
    EXPECT_EQ(rm.getArenaData(1)->time, 60);
    EXPECT_EQ(rm.getArenaData(3), nullptr);
}

TEST_F(MetaTables, GuideRows) {
    const zel::GuideData* g = rm.getGuideData(101);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->rect.x, -330.0f);
    EXPECT_EQ(g->rect.y, -190.0f);
    EXPECT_EQ(g->rect.width, 90.0f);
    EXPECT_EQ(g->rect.height, 80.0f);
    EXPECT_EQ(g->nextId, 102);
    // This field accepts a number with a fraction and truncates it, while the int fields of the
    // item table treat even 1.0 as absent.
    EXPECT_EQ(g->isDelay, 1) << "fractions cut off";
    EXPECT_EQ(g->content.str(), "Wear it.|Sefa|left|sefa|1");
    const zel::GuideData* h = rm.getGuideData(102);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->type, 2) << "a later guide row replaces the earlier";
    EXPECT_EQ(h->nextId, 0);
    EXPECT_EQ(h->isDelay, 0);
    // The value is clamped to the int maximum, because converting an out-of-range floating-point
    // number to int is undefined in C++.
    EXPECT_EQ(rm.getGuideData(103)->isDelay, 2147483647) << "out of range saturates";
}

TEST_F(MetaTables, FakeRankFirstByAscendingId) {
    const zel::FakeRankData* f = rm.getFakeRankData(0, 2);
    // Both arguments must match. Among several matching rows the lowest id wins, whatever their
    // order in the JSON.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->id, 3);
    EXPECT_EQ(f->charName.str(), "Moten");
    EXPECT_EQ(rm.getFakeRankData(1, 2)->id, 5);
    EXPECT_EQ(rm.getFakeRankData(1, 3), nullptr);
}

TEST_F(MetaTables, AchievementsHandedToTheManager) {
    zel::Achievement* a = rm.getAchievementData(2);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name.str(), "Bane") << "the table keeps the first";
    // The pointers are compared, not the contents: table and manager share one record, so a change
    // made through either is seen by both.
    EXPECT_EQ(achievements.getAchievement(2), a) << "the manager keeps the same record";
    // Directly after loading, the index stands at 1 and the current goal and rewards are already
    // filled in, with no further call needed.
    EXPECT_EQ(a->achIndex, 1u);
    EXPECT_EQ(a->curObj, 10u);
    EXPECT_EQ(a->curGold, 100);
    EXPECT_EQ(a->curCash, 1);
    EXPECT_EQ(a->curExp, 10);
    zel::Achievement* b = achievements.getAchievement(3);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->curObj, 0u) << "no pieces reads 0";
    EXPECT_EQ(achievements.achievements().size(), 2u);
}

TEST_F(MetaTables, QuestsHandedToTheManager) {
    zel::QuestData* q = rm.getQuestData(101);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->name.str(), "Sweep");
    EXPECT_EQ(q->color4, 2);
    EXPECT_EQ(q->color, 1);
    EXPECT_EQ(q->curNum, 0);
    const auto& byType = quests.questsByType();
    // The table keeps only the first row of an id, but the manager receives both. The size is
    // asserted first because the lines below index element 1.
    ASSERT_EQ(byType.at(1).size(), 2u) << "a duplicate id is still handed over";
    EXPECT_EQ(byType.at(1)[0].get(), q);
    EXPECT_EQ(byType.at(1)[1]->obj, 9);
    EXPECT_EQ(quests.getQuestData(1, 101), q);
    // The fallback works only within a type that has quests; type 5 has none and gives null, so
    // callers still need a null check.
    EXPECT_EQ(quests.getQuestData(2, 999)->id, 201) << "an unknown id gives the last of the type";
    EXPECT_EQ(quests.getQuestData(5, 1), nullptr);
}

TEST_F(TableTest, ManagersKeepTheirRowsAfterTheTableGoes) {
    zel::AchievementManager achievements;
    zel::QuestManager quests;
    use("meta");
    rm.loadAchievementData(achievements);
    rm.loadQuestData(quests);
    // The reset empties the tables while the managers are still alive. Their records must survive
    // it, so the managers have to hold ownership of their own and not bare pointers into the
    // table.
    rm.reset();
    EXPECT_EQ(rm.getAchievementData(2), nullptr);
    ASSERT_NE(achievements.getAchievement(2), nullptr);
    EXPECT_EQ(achievements.getAchievement(2)->name.str(), "Bane");
    // This is the duplicate quest row, which the table never kept, so it depends entirely on the
    // manager to stay alive.
    EXPECT_EQ(quests.questsByType().at(1)[1]->name.str(), "Sweep again");
}
