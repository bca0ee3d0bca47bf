// The tutorial guide: step chaining, the delay stop, recorded steps and the gift offer
// after step 601.
#include <gtest/gtest.h>

#include "battle/BattleScene.h"
#include "engine/scene/Scene.h"
#include "gui/GiftPanel.h"
#include "gui/RecordingLayers.h"
#include "progress/ProgressFixture.h"

namespace zel::test {
namespace {

class GuideTest : public ProgressFixture {
protected:
    static GuideManager& gm() { return GuideManager::instance(); }
};

TEST_F(GuideTest, BattleStepsRunOnlyInTheGuideLevel) {
    gm().guideStart(1);
    EXPECT_EQ(gm().curGuideId, -1);
    BattleScene battle;
    RecordingInputLayer input;
    battle.inputLayer = &input;
    GameContext::battleScene = &battle;
    LevelManager::setGuideLevel(true);
    gm().guideStart(1);
    EXPECT_EQ(gm().curGuideId, 1);
    EXPECT_EQ(gm().nextGuideId, 2);
    EXPECT_EQ(input.inputGuideId, 1);
    EXPECT_EQ(LevelManager::instance().sceneState, 0);
    gm().guideEndCallBack(true);
    EXPECT_EQ(gm().curGuideId, 2);
    EXPECT_TRUE(ActionCaster::instance().getFreedHandIds().empty());  // no hand was cast, none is freed
    gm().guideEndCallBack(false);  // nextId 0 names no row: the chain ends
    EXPECT_EQ(gm().curGuideId, 2);
    gm().guideStart(404);
    EXPECT_EQ(gm().curGuideId, 2) << "no row, no step";
}

TEST_F(GuideTest, ChainsRecordsTypeThreeAndStopsAfterADelayStep) {
    gm().guideStart(10);
    gm().guideEndCallBack(false);  // 10 -> 11
    EXPECT_EQ(gm().curGuideId, 11);
    EXPECT_FALSE(gm().isGuided(10));
    const size_t writes = dc().store().writeCount();
    gm().guideEndCallBack(false);  // 11 (type 3) recorded -> 12
    EXPECT_TRUE(gm().isGuided(11));
    EXPECT_GT(dc().store().writeCount(), writes) << "recorded and flushed";
    EXPECT_NE(docText(DataCenter::G_GUIDE).find(R"({"id":11,"value":1,"param":0})"), std::string::npos);
    EXPECT_EQ(gm().curGuideId, 12);
    EXPECT_TRUE(gm().stopAfterStep);
    gm().guideEndCallBack(false);  // 12 has isDelay 1: 13 waits for the panel
    EXPECT_EQ(gm().curGuideId, 12);
    gm().guideNext();
    EXPECT_EQ(gm().curGuideId, 13);
    EXPECT_FALSE(gm().isGuided(12));
}

TEST_F(GuideTest, RestoresRecordsFirstOfAnIdWins) {
    replaceDoc(DataCenter::G_GUIDE, R"({"guideRecords":[{"id":5,"value":1},{"id":5,"value":0},
        {"id":6,"value":0,"param":3}],"endMark":0})");
    gm().init();
    EXPECT_TRUE(gm().isGuided(5));
    EXPECT_FALSE(gm().isGuided(6));
    EXPECT_EQ(gm().guideRecords.at(6).param, 3);
    EXPECT_FALSE(gm().isGuided(7));
}

// The offer is decided by the step current after the chain moved on: 601 when it ends its
// chain, and when the step that ended led to it; never by a step that ended elsewhere.
TEST_F(GuideTest, StepSixHundredOneCurrentAfterAnEndOffersTheFirstMissingPack) {
    struct Case {
        std::vector<const char*> owned;
        int offer;  // -1: none
    } cases[] = {
        {{}, GiftPanel::GIFT_MARS},
        {{"Vip"}, GiftPanel::GIFT_MARS},
        {{"Mars"}, GiftPanel::GIFT_VIP},
        {{"Mars", "Vip"}, GiftPanel::GIFT_PET},
        {{"Mars", "Vip", "Pet"}, -1},
    };
    const struct {
        int start;
        int offerWhenEnded;  // 1: the offer follows, 0: none
    } chains[] = {{601, 1}, {600, 1}, {13, 0}};
    for (const auto& chain : chains) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::PrintToString(c.owned) + " from step " + std::to_string(chain.start));
            replaceDoc(DataCenter::G_GIFT, R"({"Vip":false,"Mars":false,"Pet":false,"Strengthen":false,"Sign":false})");
            account().updateGift();
            for (const char* pack : c.owned) account().setGitf(pack);
            eng::Director::instance().reset();
            eng::Director::instance().runWithScene(eng::Scene::create());
            eng::Director::instance().mainLoop(0);
            gm().reset();
            gm().guideStart(chain.start);
            gm().guideEndCallBack(true);
            EXPECT_EQ(gm().curGuideId, chain.start == 13 ? 13 : 601);
            auto* panel =
                dynamic_cast<GiftPanel*>(eng::Director::instance().getRunningScene()->getChildByName("GiftPanel"));
            if (c.offer < 0 || !chain.offerWhenEnded) {
                EXPECT_EQ(panel, nullptr);
            } else {
                ASSERT_NE(panel, nullptr);
                EXPECT_EQ(panel->giftType, c.offer);
            }
        }
    }
    eng::Director::instance().reset();
}

// A record stored with value 0 is marked done, written and flushed like a new one.
TEST_F(GuideTest, MarkingAStepDoneReplacesARecordOfValueZero) {
    replaceDoc(DataCenter::G_GUIDE, R"({"guideRecords":[{"id":11,"value":0,"param":4}],"endMark":0})");
    gm().init();
    ASSERT_FALSE(gm().isGuided(11));
    const size_t writes = dc().store().writeCount();
    gm().setIsGuided(11);
    EXPECT_TRUE(gm().isGuided(11));
    EXPECT_GT(dc().store().writeCount(), writes) << "flushed";
    EXPECT_FALSE(dc().isDirty(DataCenter::G_GUIDE));
    EXPECT_EQ(dc().getDB(DataCenter::G_GUIDE), R"({"guideRecords":[{"id":11,"value":1,"param":0}],"endMark":0})");
}

}  // namespace
}  // namespace zel::test
