// The feedback caster over the bundled pack: tip spacing, error prompts, the power gain, the
// achievement banner, the combo counter, damage numbers, guide hands and the deferred release.
#include <gtest/gtest.h>

#include "app/ActionCaster.h"
#include "app/VisibleRect.h"
#include "battle/GameScene.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "gui/ShadowLayer.h"
#include "gui/SingleFlash.h"
#include "items/RecordsFixture.h"
#include "resource/PackageLoader.h"

namespace zel::test {
namespace {

// Runs the caster in a real scene under the director, so that its actions and timers advance only
// when a test calls frames() or updates the caster itself. Log lines are collected by level for
// the tests to look at.
class ActionCasterTest : public RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            (level == eng::LogLevel::Error ? errors : infos).push_back(line);
        });
        auto& rm = ResourceManager::instance();
        rm.loadGuideData();
        rm.loadFontData();
        PackageLoader::instance()->genUIPackage("Common0");
        scene = eng::Scene::create();
        director().runWithScene(scene.get());
        director().mainLoop(0);
        // The caster is one object shared by all tests, so anything an earlier one left in it is
        // dropped before init.
        caster().reset();
        caster().init();
    }
    void TearDown() override {
        caster().reset();
        // These pointers are global and may name objects owned by a test, so they are cleared
        // before the scene goes.
        GameContext::gameScene = nullptr;
        GameContext::modalOverlay_ = nullptr;
        scene.reset();
        director().reset();
        RecordsFixture::TearDown();
    }
    static ActionCaster& caster() { return ActionCaster::instance(); }
    static eng::Director& director() { return eng::Director::instance(); }
    void frames(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number doesn't
        // lose one: 0.25 s makes 15 frames, 0.65 s makes 39.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) director().mainLoop(1.f / 60);
    }
    // Looks at direct children only and returns the first with that name, or null.
    eng::Node* child(eng::Node* parent, const std::string& name) const {
        for (eng::Node* n : parent->getChildren())
            if (n->getName() == name) return n;
        return nullptr;
    }
    bool logged(const std::string& part) const {
        for (const auto& l : infos)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    eng::RefPtr<eng::Scene> scene;
    std::vector<std::string> infos;
};

TEST_F(ActionCasterTest, QueuedTipsShowInOrderAtLeastTheSpacingApart) {
    const float dt = 0.1f;
    for (int i = 0; i < 8; ++i) caster().updatePromptTips(dt);  // the timer reaches 0.8 and stays
    // Five more steps would bring an unlimited timer to 1.3; it has to stay at TIP_INTERVAL.
    for (int i = 0; i < 5; ++i) caster().updatePromptTips(dt);
    EXPECT_FLOAT_EQ(caster().getTipTimer(), ActionCaster::TIP_INTERVAL);
    caster().castPromptTips("first");
    caster().castPromptTips("second");
    caster().castPromptTips("third");
    std::vector<float> shownAt;
    float t = 0;
    // Thirty steps of 0.1 cover 3 s, well past the third tip, expected at 1.6.
    for (int i = 0; i < 30; ++i) {
        const size_t before = caster().promptTexts().size();
        caster().updatePromptTips(dt);
        // t is the time before this step, so a tip shown by the very first update counts as 0.0.
        // That is what the full timer allows; the next two have to wait 0.8 each.
        if (caster().promptTexts().size() > before) shownAt.push_back(t);
        t += dt;
    }
    // Reports logged errors by their text, which says more than a wrong count of tips would.
    for (const auto& e : errors) ADD_FAILURE() << e;
    ASSERT_EQ(shownAt.size(), 3u);
    EXPECT_NEAR(shownAt[0], 0.0f, 1e-4);
    EXPECT_NEAR(shownAt[1], 0.8f, 1e-4);
    EXPECT_NEAR(shownAt[2], 1.6f, 1e-4);
    EXPECT_EQ(caster().promptTexts(), (std::vector<std::string>{"first", "second", "third"}));
    // Tips go to the running scene with a back.
    EXPECT_EQ(caster().promptBackCount(), 3u);
    caster().clearPrompt();
    EXPECT_TRUE(caster().promptTexts().empty());
    EXPECT_TRUE(caster().getTipQueue().empty());
    EXPECT_EQ(caster().getTipTimer(), 0.f);
}

// Code 0 shows nothing, 1 to 8 have texts of their own, and codes outside that range, 9 and -3
// here, fall back to text 0. Code 2 also opens the gift offer, but only for an account without
// isStrengthen.
TEST_F(ActionCasterTest, ErrorPromptsByResultCode) {
    struct Case {
        int code;
        bool ownsStrengthen;
        int textId;  // -1: nothing shown
        bool giftOffer;
    } cases[] = {{0, false, -1, false}, {1, false, 193, false}, {2, false, 188, true}, {2, true, 188, false},
                 {3, false, 189, false}, {4, false, 243, false}, {5, false, 191, false}, {6, false, 192, false},
                 {7, false, 200, false}, {8, false, 215, false}, {9, false, 0, false}, {-3, false, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        caster().clearPrompt();
        // A panel left over from the case before would pass for one opened by this case.
        if (eng::Node* offer = child(scene.get(), "GiftPanel")) offer->removeFromParent();
        account().isStrengthen = c.ownsStrengthen;
        caster().castErrorPrompt(c.code, 120);
        if (c.textId < 0) EXPECT_TRUE(caster().promptTexts().empty());
        else EXPECT_EQ(caster().promptTexts(), (std::vector<std::string>{lang(c.textId)}));
        EXPECT_EQ(child(scene.get(), "GiftPanel") != nullptr, c.giftOffer);
    }
}

TEST_F(ActionCasterTest, PowerGainRollsDigitsThenShowsTheDifference) {
    // None of these may show anything: an old power of 0, an unchanged power and a falling one.
    caster().powerAddAct(0, 500);
    caster().powerAddAct(500, 500);
    caster().powerAddAct(600, 500);
    EXPECT_EQ(child(scene.get(), "powerAdd"), nullptr);

    // The digits are those of the difference, not of the new power: 1 to 1000 gains 999 and rolls
    // three digits, while 100 to 1234 gains 1134 and rolls four. In these cases four digits start
    // at -40 and shorter numbers at -10.
    struct Case {
        int oldPower, newPower;
        size_t digits;
        float shift;
        const char* shown;
    } cases[] = {{100, 1234, 4, -40, "1134"}, {100, 150, 2, -10, "50"}, {10, 15, 1, -10, "5"}, {1, 1000, 3, -10, "999"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        caster().powerAddAct(c.oldPower, c.newPower);
        eng::Node* box = child(scene.get(), "powerAdd");
        ASSERT_NE(box, nullptr);
        // Keeps the box alive after it leaves the scene, so that its parent can still be read at
        // the end of the case.
        eng::RefPtr<eng::Node> keep(box);
        ASSERT_EQ(box->getChildrenCount(), 2u);
        eng::Node* plus = box->getChildren()[0];
        EXPECT_EQ(plus->getPosition(), eng::Vec2(c.shift, -40));
        eng::Node* rolls = box->getChildren()[1];
        ASSERT_EQ(rolls->getChildrenCount(), c.digits);
        for (size_t i = 0; i < c.digits; ++i) {
            auto* roll = dynamic_cast<eng::skel::SkeletonAnimation*>(rolls->getChildren()[i]);
            ASSERT_NE(roll, nullptr);
            // The rolls stand 20 apart, the first 60 to the right of the plus sign: with a shift
            // of -40 they are at 20, 40, 60 and 80.
            EXPECT_EQ(roll->getPosition().x, c.shift + 60 + 20 * static_cast<float>(i));
            ASSERT_NE(roll->getCurrent(0), nullptr);
        }
        frames(0.65f);
        // Still two children: the plus sign stays, and a single label has taken the place of the
        // rolling digits.
        ASSERT_EQ(box->getChildrenCount(), 2u);
        auto* number = dynamic_cast<eng::Label*>(box->getChildren()[1]);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), c.shown);
        EXPECT_EQ(number->getPosition(), eng::Vec2(40, -40));
        frames(0.5f);
        EXPECT_EQ(box->getParent(), nullptr);
    }
}

TEST_F(ActionCasterTest, AchievementBannerText) {
    // Type 1 expects a pair with ten stages to a group, both counted from 1: 23 is 3-3, and 20 is
    // still 2-10, not 3-0. Types 5 and 10 put in a word from the language table, where 3 gives
    // text 145 and 2 gives text 144. Type 2 shows the number itself.
    struct Case {
        const char* text;
        int value, type;
        std::string filled;
    } cases[] = {{"Clear {0}-{1}", 23, 1, "Clear 3-3"},
                 {"Clear {0}-{1}", 20, 1, "Clear 2-10"},
                 {"Clear {0}-{1}", 1, 1, "Clear 1-1"},
                 {"Own a {0} piece", 3, 5, "Own a " + lang(145) + " piece"},
                 {"Refine a {0} piece", 2, 10, "Refine a " + lang(144) + " piece"},
                 {"Win {0} times", 7, 2, "Win 7 times"}};
    for (const auto& c : cases) EXPECT_EQ(ActionCaster::achievementText(c.text, c.value, c.type), c.filled) << c.text;

    caster().achComAct("Win {0} times", 7, 2);
    EXPECT_EQ(caster().promptTexts(), (std::vector<std::string>{"Win 7 times"}));
    ASSERT_EQ(caster().promptBackCount(), 1u);
    frames(0.6f);
    // Grown in and moved up to 160.
    bool found = false;
    // The banner has no name to search by, so its z order of 10000 identifies it, here and in the
    // check that it has gone.
    for (eng::Node* n : scene->getChildren())
        if (n->getLocalZOrder() == 10000) {
            found = true;
            EXPECT_FLOAT_EQ(n->getScaleX(), 1.f);
            EXPECT_FLOAT_EQ(n->getPosition().y, 160.f);
        }
    EXPECT_TRUE(found);
    // Brings the time since the cast to 3.8 s, by which the banner must have removed itself.
    frames(3.2f);
    for (eng::Node* n : scene->getChildren()) EXPECT_NE(n->getLocalZOrder(), 10000);
}

// Follows the counter through a whole life: no battle, first hit, next hit, end of the combo and a
// new combo. The number and its sprite are one pair of nodes, put on the HUD and taken off again.
TEST_F(ActionCasterTest, TheComboCounterLivesOnTheBattleHud) {
    caster().castCombo(1, false);  // outside a battle
    EXPECT_EQ(caster().getComboNumber(), nullptr);

    GameScene battle;
    eng::RefPtr<eng::Node> hud(eng::Node::create());
    battle.battleUI = hud.get();
    scene->addChild(hud.get());
    GameContext::gameScene = &battle;

    caster().castCombo(1, false);
    ASSERT_NE(caster().getComboNumber(), nullptr);
    EXPECT_EQ(caster().getComboNumber()->getParent(), hud.get());
    EXPECT_EQ(caster().getComboSprite()->getParent(), hud.get());
    EXPECT_EQ(caster().getComboNumber()->getString(), "1");
    EXPECT_EQ(hud->getChildrenCount(), 2u);

    caster().castCombo(2, false);
    EXPECT_EQ(caster().getComboNumber()->getString(), "2");
    // Still two children: the second hit changes the nodes already there instead of adding more.
    EXPECT_EQ(hud->getChildrenCount(), 2u);
    // Three frames into the pulse the number is larger than its resting scale of 0.7; six frames
    // later it is back.
    frames(0.05f);
    EXPECT_GT(caster().getComboNumber()->getScaleX(), 0.7f);  // the pulse replays
    frames(0.1f);
    EXPECT_NEAR(caster().getComboNumber()->getScaleX(), 0.7f, 1e-3);

    caster().castCombo(2, true);
    // Ending the combo takes the number off the HUD but leaves it with the caster, so it can still
    // be read here and shown again for the next hit.
    EXPECT_EQ(caster().getComboNumber()->getParent(), nullptr);
    EXPECT_EQ(hud->getChildrenCount(), 0u);
    caster().castCombo(3, false);
    EXPECT_EQ(caster().getComboNumber()->getParent(), hud.get());
    EXPECT_EQ(caster().getComboNumber()->getString(), "3");
    caster().castCombo(0, true);
    // battle is a local object, so the global pointer has to let go of it before this scope ends;
    // TearDown would come too late.
    GameContext::gameScene = nullptr;
}

// A plain hit adds nothing to the HUD. A critical one adds two nodes, the number first and its
// mark second, and the checks below rely on that order.
TEST_F(ActionCasterTest, OnlyCriticalHitsShowANumber) {
    eng::RefPtr<eng::Node> hud(eng::Node::create());
    scene->addChild(hud.get());
    caster().castDamage(42, hud.get(), false, false, eng::Vec2(100, 50), 1);
    EXPECT_EQ(hud->getChildrenCount(), 0u);
    caster().castDamage(42, hud.get(), true, true, eng::Vec2(100, 50), 1);
    ASSERT_EQ(hud->getChildrenCount(), 2u);
    auto* number = dynamic_cast<eng::Label*>(hud->getChildren()[0]);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "42");
    EXPECT_FLOAT_EQ(number->getScaleX(), 0.6f);
    // The number starts 100 above the given point, so y 50 becomes 150.
    EXPECT_EQ(number->getPosition(), eng::Vec2(100, 150));
    eng::Node* mark = hud->getChildren()[1];
    // The mark hangs directly from the number's lower edge. If the number were 40 high and the
    // mark 20, its centre would be at 150 - 20 - 10 = 120.
    EXPECT_FLOAT_EQ(mark->getPosition().y,
                    150 - number->getContentSize().height / 2 - mark->getContentSize().height / 2);
    frames(1.3f);
    EXPECT_EQ(hud->getChildrenCount(), 0u);  // risen, faded and removed
}

TEST_F(ActionCasterTest, GuideHands) {
    // Row 1 is a battle step (scene 1): on the running scene; row 22 a menu step: on the overlay host.
    caster().castGuideHand(9999, 0, eng::Vec2(10, 10));
    // An id without a row makes no hand, and freeing it must not leave an entry behind either.
    EXPECT_TRUE(caster().getGuideHands().empty());
    caster().freeGuideHand(9999);
    EXPECT_TRUE(caster().getFreedHandIds().empty());

    caster().castGuideHand(1, 0, eng::Vec2(10, 20));
    // The reference keeps the first hand valid after the recast below drops it, so its parent can
    // be checked.
    eng::RefPtr<eng::skel::SkeletonAnimation> first(caster().getGuideHand(1));
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first->getParent(), scene.get());
    // A hand starts hidden and shows itself after a short delay, which is over by 0.25 s.
    EXPECT_FALSE(first->isVisible());
    frames(0.25f);
    EXPECT_TRUE(first->isVisible());

    // A recast takes the earlier hand off the screen.
    caster().castGuideHand(1, 1, eng::Vec2(30, 40));
    EXPECT_EQ(first->getParent(), nullptr);
    eng::skel::SkeletonAnimation* second = caster().getGuideHand(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getParent(), scene.get());

    // Freed and recast within one frame: the next clear keeps the new hand.
    caster().freeGuideHand(1);
    EXPECT_EQ(second->getParent(), nullptr);
    caster().castGuideHand(1, 0, eng::Vec2(30, 40));
    caster().clearGuideHands();
    ASSERT_NE(caster().getGuideHand(1), nullptr);
    EXPECT_EQ(caster().getGuideHand(1)->getParent(), scene.get());

    // Freed, then cleared: gone.
    caster().freeGuideHand(1);
    caster().clearGuideHands();
    EXPECT_EQ(caster().getGuideHand(1), nullptr);

    // Without an overlay host the running scene holds a menu step's hand.
    caster().castGuideHand(22, 0, eng::Vec2(0, 0));
    ASSERT_NE(caster().getGuideHand(22), nullptr);
    EXPECT_EQ(caster().getGuideHand(22)->getParent(), scene.get());
    eng::RefPtr<ShadowLayer> overlay(ShadowLayer::create(ShadowLayer::SHADOW_GUIDE));
    scene->addChild(overlay.get(), 1000);
    GameContext::modalOverlay_ = overlay.get();
    caster().castGuideHand(22, 0, eng::Vec2(0, 0));
    EXPECT_EQ(caster().getGuideHand(22)->getParent(), overlay.get());
    caster().visibleGuideHands(false);
    frames(0.3f);
    // The hand's delayed appearance falls within the 0.3 s just run, so hiding is asked for again
    // once that moment has passed.
    caster().visibleGuideHands(false);
    EXPECT_FALSE(caster().getGuideHand(22)->isVisible());
    GameContext::modalOverlay_ = nullptr;
}

TEST_F(ActionCasterTest, DeferredNodesAreReleasedOnTheNextFrameOutsideBattleToo) {
    eng::RefPtr<eng::Node> node(eng::Node::create());
    // Draining releases the reference that create() left in the pool. Otherwise the frame below
    // would drop it too, and the count would change for a reason that has nothing to do with the
    // caster.
    eng::AutoreleasePool::instance().drain();
    const unsigned held = node->refCount();
    caster().pushDelayNode(node.get());
    EXPECT_EQ(node->refCount(), held + 1);
    // States the condition the test is about: the release has to work with no battle set.
    EXPECT_EQ(GameContext::gameScene, nullptr);
    director().mainLoop(1.f / 60);
    EXPECT_EQ(caster().delayNodeCount(), 0u);
    EXPECT_EQ(node->refCount(), held);
}

TEST_F(ActionCasterTest, TheItemLevelUpFlashPlaysAtTheVisibleCentreAndRemovesItself) {
    PackageLoader::instance()->genUIPackage("Gift");
    eng::Node* flash = caster().castItemLevelupFeedback("Gift/icon.png", 0.5f);
    ASSERT_NE(flash, nullptr);
    EXPECT_NE(dynamic_cast<SingleFlash*>(flash), nullptr);
    EXPECT_EQ(flash->getParent(), scene.get());
    EXPECT_EQ(flash->getLocalZOrder(), 1000);
    EXPECT_EQ(flash->getPosition(), VisibleRect::center());
    EXPECT_FLOAT_EQ(flash->getScale(), 0.5f);
    // The flash removes itself, so a reference is needed to ask for its parent afterwards.
    eng::RefPtr<eng::Node> held(flash);
    frames(2.5f);
    EXPECT_EQ(flash->getParent(), nullptr) << "gone once its arrow has risen";

    EXPECT_EQ(caster().castItemLevelupFeedback("Gift/none.png", 0.5f), nullptr);
    // Resetting the director leaves no running scene, so even the picture that worked above gives
    // null.
    director().reset();
    EXPECT_EQ(caster().castItemLevelupFeedback("Gift/icon.png", 0.5f), nullptr) << "no running scene";
}

TEST_F(ActionCasterTest, FrameAnimationsKeptUntilCleared) {
    // Asks for the animation to be kept, to show that a sheet that doesn't exist is not counted
    // even then.
    eng::Sprite* missing = caster().castFrameAnimation("nosuchsheet", scene.get(), 3, 0.1f, eng::Vec2(5, 5), 7, true);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(caster().frameAnimationCount(), 0u);

    // The six-frame slash, kept: it plays once and removes itself; a clear stops a kept one early.
    eng::RefPtr<eng::Sprite> once(caster().castFrameAnimation("slash", scene.get(), 6, 0.1f, eng::Vec2(5, 5), 2, false));
    ASSERT_NE(once.get(), nullptr);
    EXPECT_EQ(once->getParent(), scene.get());
    EXPECT_EQ(once->getPosition(), eng::Vec2(5, 5));
    EXPECT_EQ(caster().frameAnimationCount(), 0u);
    // With 0.1 s for each picture, 0.35 s falls in the fourth, and as the names count from 0 that
    // is slash3.png.
    frames(0.35f);
    EXPECT_EQ(once->getSpriteFrame(), eng::SpriteFrameCache::instance().findSpriteFrame("slash3.png"));
    // Makes 0.65 s in all, just past the 0.6 s that six pictures take.
    frames(0.3f);
    EXPECT_EQ(once->getParent(), nullptr);

    eng::RefPtr<eng::Sprite> kept(caster().castFrameAnimation("slash", scene.get(), 6, 0.1f, eng::Vec2(0, 0), 2, true));
    ASSERT_NE(kept.get(), nullptr);
    EXPECT_EQ(caster().frameAnimationCount(), 1u);
    // Stops well before the 0.6 s end, so it must be the clear that removes the sprite and not the
    // animation running out.
    frames(0.2f);
    caster().clearFrameAnimation();
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(caster().frameAnimationCount(), 0u);
}

}  // namespace
}  // namespace zel::test
