// Sprite buttons: touch areas by insets, listeners and keys, the pressed image, the tint, and the
// cooldown sweep of skill buttons, through the real touch dispatcher.
#include <gtest/gtest.h>

#include "app/Consts.h"
#include "app/ShellFixture.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/Sprite.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "gui/BlendSprite.h"
#include "gui/Button.h"
#include "gui/FrameLoop.h"
#include "gui/SkillButton.h"
#include "objects/Cooldown.h"

namespace zel::test {
namespace {

// Sends touches through the real dispatcher to sprite buttons and reads back the keys their end
// listener receives. placed puts a button at a fixed point and hooks it to ends, so the entries
// there tell how many touches the button claimed and finished. The touch number pairs a began with
// its end. The buttons of a test share ends, so a loop has to clear it between cases. The cooldown
// tests use no touches: they write a state into a Cooldown by hand and pass it to updateCooldown.
class SpriteButtons : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        scene = runPlainScene();
        frames::loadSheet("Input0");
        frames::loadSheet("SkillIcon0");
        errors.clear();
    }
    eng::EventDispatcher& touches() { return *director().getEventDispatcher(); }
    // A button at (400, 240), with listeners counting what they get.
    Button* placed(Button* b) {
        b->setPosition(eng::Vec2(400, 240));
        scene->addChild(b);
        b->setTouchEndListener([this](eng::Touch*, eng::Event*, Button::Key k) { ends.push_back(k); });
        return b;
    }
    eng::Scene* scene = nullptr;
    std::vector<int> ends;
};

// btnAttack.png is 96 x 96: the image spans x 352..448, y 192..288 around (400, 240).
TEST_F(SpriteButtons, InsetsMoveTheEdgesOfTheTouchArea) {
    // A positive inset moves an edge inwards and a negative one outwards. For the attack button
    // the left edge goes from 352 to 372, the bottom from 192 to 172, the right from 448 to 468
    // and the top from 288 to 308; the points are chosen close to these edges.
    struct Case {
        const char* what;
        float left, bottom, right, top;
        eng::Vec2 inside, outside;
    } cases[] = {
        {"none", 0, 0, 0, 0, {353, 193}, {351, 240}},
        {"attack: left 20 in, the rest 20 out", 20, -20, -20, -20, {372, 173}, {371, 240}},
        {"attack: right edge 20 out", 20, -20, -20, -20, {467, 307}, {469, 240}},
        {"a bottom inset of -120", 0, -120, 0, 0, {400, 73}, {400, 71}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ends.clear();
        Button* b = placed(Button::create("Input/btnAttack.png", 0, c.left, c.bottom, c.right, c.top, true));
        ASSERT_NE(b, nullptr);
        b->key = 4;
        touches().touchBegan(1, c.inside);
        touches().touchEnded(1, c.inside);
        touches().touchBegan(2, c.outside);
        touches().touchEnded(2, c.outside);
        EXPECT_EQ(ends, std::vector<int>{4});
        // Taken away so that it cannot answer touches meant for the next case's button, which is
        // placed at the same point.
        b->removeFromParent();
    }
}

TEST_F(SpriteButtons, SkillButtonsReadTheirInsetsLeftTopRightBottom) {
    // Icon 54 x 54 around (400, 240): y 213..267. (0, -20, 0, 0) moves the top edge 20 out.
    SkillButton* b = SkillButton::create("SkillIcon/ZS_skill0.png", "Input/btnSkill.png", 27, 0, -20, 0, 0);
    ASSERT_NE(b, nullptr);
    placed(b);
    // The insets come as left, top, right, bottom here, unlike those of Button. The rectangle is
    // local: it starts at -27 and is 54 + 20 = 74 high, so its top lies at 240 + 47 = 287. The
    // touch at 285 counts, and the one at 211, below 213, does not.
    EXPECT_FLOAT_EQ(b->getTouchRect().origin.y, -27);
    EXPECT_FLOAT_EQ(b->getTouchRect().size.height, 74);
    touches().touchBegan(1, {400, 285});
    touches().touchEnded(1, {400, 285});
    touches().touchBegan(2, {400, 211});
    touches().touchEnded(2, {400, 211});
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(SpriteButtons, AClaimedTouchEndsWithTheKeyWhereverItEndsAndACancelIsAnEnd) {
    Button* b = placed(Button::create("Input/btnAttack.png", 0, 0, 0, 0, 0, true));
    b->key = 7;
    touches().touchBegan(1, {400, 240});
    EXPECT_TRUE(b->isPressed());
    EXPECT_TRUE(b->getPressedSprite()->isVisible());
    EXPECT_FALSE(b->getNormalSprite()->isVisible());
    // Once claimed, the touch belongs to the button, so moving and lifting it far outside still
    // reaches the end listener.
    touches().touchMoved(1, {700, 50});
    touches().touchEnded(1, {700, 50});
    EXPECT_EQ(ends, std::vector<int>{7});
    EXPECT_FALSE(b->isPressed());
    EXPECT_TRUE(b->getNormalSprite()->isVisible());

    touches().touchBegan(2, {400, 240});
    touches().touchCancelled(2);
    EXPECT_EQ(ends, (std::vector<int>{7, 7})) << "a cancelled touch ends like a lifted finger";
    EXPECT_FALSE(b->isPressed());
}

TEST_F(SpriteButtons, ARefusingBeganListenerLeavesTheTouchToNodesBelow) {
    int below = 0;
    auto* under = eng::EventListenerTouchOneByOne::create();
    // Counts and claims what reaches it, so below shows that the refused touch was passed on.
    under->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++below, true; };
    director().getEventDispatcher()->addEventListenerWithFixedPriority(under, 10);
    Button* b = placed(Button::create("Input/btnAttack.png", 0, 0, 0, 0, 0, true));
    b->setTouchBeganListener([](eng::Touch*, eng::Event*, Button::Key) { return false; });
    touches().touchBegan(1, {400, 240});
    touches().touchEnded(1, {400, 240});
    EXPECT_EQ(below, 1);
    EXPECT_TRUE(ends.empty());
    EXPECT_FALSE(b->isPressed());
    EXPECT_TRUE(b->getNormalSprite()->isVisible());
    // This listener is tied to no node and its callback refers to a local variable, so it has to
    // be taken out before the test returns.
    director().getEventDispatcher()->removeEventListener(under);
}

TEST_F(SpriteButtons, TheTintFollowsEnabledButTouchesStillCount) {
    Button* b = placed(Button::create("Input/btnAttack.png", 0, 0, 0, 0, 0, true));
    b->setColor(eng::Color3B(10, 20, 30));
    b->setIsEnabled(true);
    EXPECT_EQ(b->getColor(), eng::Color3B(10, 20, 30)) << "unchanged value, tint left alone";
    b->setIsEnabled(false);
    EXPECT_EQ(b->getColor(), Consts::BLOOD_RED);
    touches().touchBegan(1, {400, 240});
    touches().touchEnded(1, {400, 240});
    EXPECT_EQ(ends.size(), 1u);
    // Enabling again sets plain white and not the earlier tint: 10, 20, 30 is lost once the button
    // has been disabled.
    b->setIsEnabled(true);
    EXPECT_EQ(b->getColor(), eng::Color3B(255, 255, 255));
}

TEST_F(SpriteButtons, AButtonOffTheStageOrHiddenTakesNoTouch) {
    // The button is taken off the stage and put back later, so this reference keeps it alive in
    // between.
    eng::RefPtr<Button> b(placed(Button::create("Input/pause.png", 0, 0, 0, 0, 0, true)));
    b->setVisible(false);
    touches().touchBegan(1, {400, 240});
    touches().touchEnded(1, {400, 240});
    b->setVisible(true);
    b->removeFromParent();
    EXPECT_FALSE(b->hasTouchListener());
    touches().touchBegan(2, {400, 240});
    touches().touchEnded(2, {400, 240});
    EXPECT_TRUE(ends.empty());
    scene->addChild(b.get());
    EXPECT_TRUE(b->hasTouchListener());
    touches().touchBegan(3, {400, 240});
    touches().touchEnded(3, {400, 240});
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(SpriteButtons, AMissingFrameMakesNoButtonAndSaysWhich) {
    EXPECT_EQ(Button::create("Input/none.png"), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Input/none.png"), std::string::npos);
}

TEST_F(SpriteButtons, TheBrightenedCopyDrawsTheFrameThenTheTintOverIt) {
    BlendSprite* s = BlendSprite::createWithContent("Input/btnAttack.png", eng::Color4F(1, 1, 1, 0.3f));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), eng::Size(96, 96));
    EXPECT_EQ(s->getContentTexture()->getVisitCount(), 2u);
    EXPECT_EQ(s->getContentTexture()->getParent(), nullptr) << "the texture leaves the node once drawn";
    EXPECT_EQ(s->getTintTexture()->getClearColor(), eng::Color4F(1, 1, 1, 0.3f));
    // With these factors the result is source x below + below, which brightens what is there: a
    // source of 0.3 over 0.4 gives 0.12 + 0.4 = 0.52.
    EXPECT_EQ(s->getTintSprite()->getBlendFunc(), (eng::BlendFunc{eng::blend::DST_COLOR, eng::blend::ONE}));
    ASSERT_NE(s->getResultSprite(), nullptr);
    EXPECT_EQ(s->getResultSprite()->getParent(), s);
    EXPECT_FLOAT_EQ(s->getResultSprite()->getScaleY(), -1.f);
}

TEST_F(SpriteButtons, TheCooldownSweepAndSecondsAreRedrawnEveryTenthOfASecond) {
    SkillButton* b = SkillButton::create("SkillIcon/ZS_skill0.png", "Input/btnSkill.png", 27, 0, 0, 0, 0);
    ASSERT_NE(b, nullptr);
    placed(b);
    eng::ProgressTimer* timer = b->getCooldownTimer();
    eng::Label* label = b->getCooldownLabel();
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(timer->isVisible());
    EXPECT_FLOAT_EQ(timer->getScaleX(), -1.f);
    EXPECT_EQ(timer->getType(), eng::ProgressTimer::Type::RADIAL);

    Cooldown cd;
    cd.start(1, 5000, 0);
    // The steps share one button, so their order counts: a redraw waits until 0.1 s has passed
    // since the last one. At 4634 ms the label and sweep keep the values drawn at 4650, although
    // 4634 / 5000 would be 92.68 per cent.
    struct Step {
        int remainingMs;
        float dt;
        const char* label;
        float percent;
    } steps[] = {
        {4650, 0.016f, "4.6", 93.f},    // the first time at once
        {4634, 0.016f, "4.6", 93.f},    // within 0.1 s: unchanged
        {4000, 0.1f, "4.0", 80.f},
        {10050, 0.2f, "10.0", 201.f},   // seconds above 9
        {99, 0.2f, "0.0", 1.98f},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.remainingMs);
        cd.state = Cooldown::COOLING;
        cd.remainingMs = s.remainingMs;
        // The sweep shows the part still to go: 4650 of 5000 ms is a progress of 0.07 and a sweep
        // of 93. The label is cut off after the tenth and not rounded, so 4.65 s reads 4.6 and 99
        // ms reads 0.0.
        cd.progress = 1.f - s.remainingMs / 5000.f;
        b->updateCooldown(cd, s.dt);
        EXPECT_TRUE(timer->isVisible());
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->getString(), s.label);
        // 10050 ms is more than the 5000 the progress is measured against and works out at 201, so
        // the timer is expected to stop at 100.
        EXPECT_NEAR(timer->getPercentage(), std::min(100.f, s.percent), 0.01f);
    }
}

TEST_F(SpriteButtons, ACooldownThatEndsShowsZeroHidesTheSweepAndSlashesOnce) {
    SkillButton* b = SkillButton::create("", "Input/squareBack.png", 74, 78, 0, 0, 0, 0, 0);
    ASSERT_NE(b, nullptr);
    placed(b);
    EXPECT_EQ(b->getCooldownTimer()->getType(), eng::ProgressTimer::Type::BAR);
    // A rate of (0, 1) lets the bar change in height only and keep its full width.
    EXPECT_EQ(b->getCooldownTimer()->getBarChangeRate(), eng::Vec2(0, 1));
    Cooldown cd;
    cd.start(1, 1000, 0);
    b->updateCooldown(cd, 0.016f);
    // Counted after the first update, so that the one child added later can only be the slash.
    const size_t children = b->getChildrenCount();
    cd.state = Cooldown::JUST_FINISHED;
    b->updateCooldown(cd, 0.016f);
    EXPECT_EQ(b->getCooldownLabel()->getString(), "0");
    EXPECT_FALSE(b->getCooldownLabel()->isVisible());
    EXPECT_FALSE(b->getCooldownTimer()->isVisible());
    EXPECT_EQ(b->getChildrenCount(), children + 1) << "the slash";
    // The ready state follows the finished one and may last for many frames, so it must not add
    // another slash.
    cd.state = Cooldown::READY;
    b->updateCooldown(cd, 0.016f);
    EXPECT_EQ(b->getChildrenCount(), children + 1) << "ready changes nothing";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace zel::test
