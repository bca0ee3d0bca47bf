// Reactors breaking through their states and dropping loot, and pickups that drop, land, are
// credited to the hero once and fly to it: gold, an item into the bag, an item with the bag full.
#include <gtest/gtest.h>

#include "objects/HeroFixture.h"
#include "objects/PickupObj.h"
#include "objects/Reactor.h"
#include "items/Slot.h"
#include "engine/scene/EventDispatcher.h"
#include "resource/CombatTables.h"

namespace zel::test {
namespace {

class ReactorPickupTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        ResourceManager::instance().loadReactorData();
    }
    // Frames until every pickup left (at most n).
    void stepUntilNoPickups(int n = 600) {
        for (int i = 0; i < n && !(model_->pickups.live.empty() && model_->pickups.entering.empty()); ++i) step();
    }
};

TEST_F(ReactorPickupTest, ACrateBreaksThroughItsStates) {
    Reactor* crate = model_->addReactor(3001, 600.f, 0.f, 200.f, false);  // toughness 2, 2 states
    ASSERT_TRUE(crate);
    step();
    struct Hit {
        int wantState;
        bool attackable;
    } hits[] = {{0, true}, {1, false}};
    for (const Hit& h : hits) {
        ASSERT_TRUE(crate->canBeAttacked());
        crate->beAttacked(hero_);
        step(30);  // the hit's action plays out (0.3 s in the pack)
        EXPECT_EQ(crate->state, h.wantState);
        EXPECT_EQ(crate->canBeAttacked(), h.attackable);
    }
    EXPECT_TRUE(model_->isLive(crate));
}

TEST_F(ReactorPickupTest, AChestPastItsLastStateDropsItsLootAndGoes) {
    Reactor* chest = model_->addReactor(3101, 600.f, 0.f, 200.f, false);  // lotto 5101 at 100 %
    ASSERT_TRUE(chest);
    step();
    chest->beAttacked(hero_);
    EXPECT_GE(model_->pickups.entering.size(), 1u);
    EXPECT_FALSE(chest->removed);  // the action's end comes after the hit, once it has played
    // Checked frame by frame: a removed object is deleted at the start of the next frame.
    for (int f = 0; f < 30 && !chest->removed; ++f) step();
    EXPECT_TRUE(chest->removed);
    const size_t drops = model_->pickups.entering.size();
    chest->beAttacked(hero_);  // nothing more
    EXPECT_EQ(model_->pickups.entering.size(), drops);
}

TEST_F(ReactorPickupTest, LottoListsOfDifferentLengthsPairAsFarAsTheShorter) {
    Reactor* chest = model_->addReactor(3101, 600.f, 0.f, 200.f, false);
    ASSERT_TRUE(chest);
    chest->lottoIds = "5101|5102|5103";
    chest->lottoPercents = "100";
    chest->lotto();
    EXPECT_GE(model_->pickups.entering.size(), 1u);
}

TEST_F(ReactorPickupTest, PickupsAreCreditedOnceOnLanding) {
    const int money = account().getMoney();
    model_->genPickupObjs(PickupObj::GOLD, 35, 600.f, 0.f, 200.f);
    ASSERT_EQ(model_->pickups.entering.size(), 1u);
    PickupObj* gold = model_->pickups.entering.front();
    EXPECT_EQ(PickupObj::goldIconId(35), 99997);
    while (gold->pickState == PickupObj::DROPPING) step();
    EXPECT_EQ(account().getMoney(), money + 35);
    EXPECT_EQ(model_->battleStats.goldGained, 35);
    stepUntilNoPickups();
    EXPECT_TRUE(model_->pickups.live.empty());
    EXPECT_EQ(account().getMoney(), money + 35);

    const int equip = 10011;
    const int before = bag().getItemNum(equip);
    model_->genPickupObjs(equip, 1, 600.f, 0.f, 200.f);
    stepUntilNoPickups();
    EXPECT_EQ(bag().getItemNum(equip), before + 1);
    EXPECT_EQ(model_->battleStats.lootItemIds, (std::vector<int>{equip}));

    // With the bag full the piece is listed as loot but not put into the bag.
    eng::RefPtr<SlotList> full(SlotList::create(0));
    BagMgr::instance().bag = full;
    model_->genPickupObjs(equip, 1, 600.f, 0.f, 200.f);
    stepUntilNoPickups();
    EXPECT_EQ(full->getItemNum(equip), 0);
    EXPECT_EQ(model_->battleStats.lootItemIds, (std::vector<int>{equip, equip}));

    model_->genPickupObjs(PickupObj::GOLD, 0, 600.f, 0.f, 200.f);  // nothing to drop
    EXPECT_TRUE(model_->pickups.entering.empty());
}

TEST_F(ReactorPickupTest, AGiftBoxAnswersOnlyItsOwnPurchase) {
    account().isMars = false;
    Reactor* r = model_->addReactor(3004, 600.f, 0.f, 200.f, false);  // the Mars gift box
    ASSERT_TRUE(r);
    auto* box = dynamic_cast<GiftObj*>(r);
    ASSERT_TRUE(box);
    step();
    box->touched = true;
    auto& events = *eng::Director::instance().getEventDispatcher();
    events.dispatchCustomEvent("BuyPetSuccess");
    EXPECT_FALSE(box->removed);
    events.dispatchCustomEvent("BuyMarsSuccess");
    EXPECT_TRUE(box->removed);
    EXPECT_FALSE(box->petListener.connected());
    step(2);  // deleted by the model; a later purchase reaches nothing
    events.dispatchCustomEvent("BuyMarsSuccess");
}

TEST_F(ReactorPickupTest, ATrapWhoseRowNamesNoSkillNeverStrikes) {
    auto& row = const_cast<ReactorData&>(*ResourceManager::instance().getReactorData(3003));
    row.skillId = 99999;  // no such skill
    Reactor* r = model_->addReactor(3003, 500.f, 0.f, 200.f, false);
    ASSERT_TRUE(r);
    auto* trap = dynamic_cast<TrapObj*>(r);
    ASSERT_TRUE(trap);
    EXPECT_EQ(trap->skill, nullptr);
    trap->trapFlags |= 2;
    const int hp = hero_->hp;
    step(5);
    EXPECT_EQ(hero_->hp, hp);
}

}  // namespace
}  // namespace zel::test
