// The skeleton sprites' own operations: bounding boxes, slot visibility, weapon swaps, the die
// sound, and the sound forms of a sprite without skeleton data or with an uncached skin.
#include <gtest/gtest.h>

#include <cfloat>

#include "engine/core/Ref.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "resource/ResourceManager.h"
#include "sprites/KindSprites.h"
#include "sprites/SkeletonEvents.h"

namespace zel::test {
namespace {

// Loaded from disk once and shared by the tests. A failed load stays null for the whole run, so
// the check in SetUp fails for each of them.
std::shared_ptr<const eng::skel::SkeletonData> slotsSkeleton() {
    static auto data =
        eng::skel::SkeletonJson::loadFile(std::string(ZEL_TEST_FIXTURES) + "/skeleton/sprite-slots.json", nullptr);
    return data;
}

class BaseSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs on null data;
        // TearDown still runs.
        ASSERT_NE(slotsSkeleton(), nullptr);
        ResourceManager::instance().reset();
        // Cached after the reset, so each test begins with "slots" put in afresh, whatever the
        // test before it loaded.
        ResourceManager::instance().loadSkelData("slots", slotsSkeleton());
    }
    void TearDown() override { ResourceManager::instance().reset(); }
};

TEST_F(BaseSpriteTest, BoundingBoxExtents) {
    eng::RefPtr<BaseSprite> s(BaseSprite::createWithName("slots", -1, 1));  // the key "slots", not "slots-1"
    ASSERT_NE(s->getAnimation(), nullptr);
    s->update(0);
    Rect2D r;
    // The result is a status: 0 when the box was found and written, 1 when it was not.
    ASSERT_EQ(sp::getBoudingBox(r, s->getAnimation(), "ba", "left"), 0);
    EXPECT_EQ(r.minX, -30);
    EXPECT_EQ(r.maxX, -10);  // every x negative: the maximum is still the largest x
    EXPECT_EQ(r.minY, 5);
    EXPECT_EQ(r.maxY, 20);
    ASSERT_EQ(sp::getBoudingBox(r, s->getAnimation(), "ba", "mixed"), 0);
    EXPECT_EQ(r.minX, -8);
    EXPECT_EQ(r.maxX, 12);
    // Four different values, so that a write to the rectangle on a failed look-up would show.
    Rect2D untouched{1, 2, 3, 4};
    EXPECT_EQ(sp::getBoudingBox(untouched, s->getAnimation(), "ba", "none"), 1);
    // A null animation is answered like an unknown box name, with 1, and not dereferenced.
    EXPECT_EQ(sp::getBoudingBox(untouched, nullptr, "ba", "left"), 1);
    s->getCustomBoundingBox("none", untouched, "ba");
    EXPECT_EQ(untouched.maxY, 4);
}

TEST_F(BaseSpriteTest, BoundingBoxesFollowThePoseAndTheirNames) {
    eng::RefPtr<BaseSprite> s(BaseSprite::createWithName("slots", -1, 1));
    ASSERT_NE(s->getAnimation(), nullptr);
    s->update(0);
    Rect2D left, mixed;
    for (int round = 0; round < 2; ++round) {  // asked again, alternately: each box is its own
        s->getCustomBoundingBox("left", left, "ba");
        s->getCustomBoundingBox("mixed", mixed, "ba");
        EXPECT_EQ(left.minX, -30);
        EXPECT_EQ(mixed.minX, -8);
    }
    // This sets only the bone's own x. The box is computed from the posed bones, so it keeps its
    // old place until the next update of the animation.
    s->findBone("root")->x = 100;
    s->getCustomBoundingBox("left", left, "ba");
    EXPECT_EQ(left.minX, -30) << "a bone moved but not yet posed";
    // A step of zero time still poses the skeleton again, and the x set by hand survives it.
    s->getAnimation()->update(0);
    s->getCustomBoundingBox("left", left, "ba");
    // The root's shift of 100 carries over to the box: -30 + 100 = 70 here, and -10 + 100 = 90 for
    // the maximum below.
    EXPECT_EQ(left.minX, 70) << "the new pose";
    EXPECT_EQ(left.maxX, 90);
}

TEST_F(BaseSpriteTest, SlotVisibilityShowsOneOfTheSix) {
    eng::RefPtr<BaseSprite> s(BaseSprite::createWithName("slots", -1, 1));
    // A number from the middle of the range, so that slots on both sides of it must go dark.
    s->setSlotVisible(103);
    for (int n = 101; n <= 106; ++n) {
        // Visibility is the alpha of the slot's colour, exactly 1 or 0. The fixture must hold all
        // the slots 101 to 106, as the look-up is dereferenced unchecked.
        EXPECT_EQ(s->getAnimation()->findSlot(std::to_string(n))->color.a, n == 103 ? 1.f : 0.f) << n;
    }
}

TEST_F(BaseSpriteTest, WeaponSwapStopsAtTheFirstSlotWithoutTheAttachment) {
    eng::RefPtr<PlayerSprite> s(PlayerSprite::createWithData(slotsSkeleton(), 1, nullptr));
    // Gives the name of what a slot shows, or an empty string for a slot without an attachment.
    // The slot itself must exist.
    auto shown = [&](const char* slot) {
        const auto* a = s->getAnimation()->findSlot(slot)->attachment();
        return a ? a->name() : std::string();
    };
    EXPECT_TRUE(s->swapWeaponById(5));
    EXPECT_EQ(shown("wsc"), "5");
    EXPECT_EQ(shown("wqq"), "5");
    // The swap is not all or nothing. "wsc" and "wqd" have already changed to "7" when "wqq" stops
    // it, so after a false result the slots disagree: 7, 7 and 5.
    EXPECT_FALSE(s->swapWeaponById(7));  // "wqq" has no "7"
    EXPECT_EQ(shown("wsc"), "7");
    EXPECT_EQ(shown("wqd"), "7");
    EXPECT_EQ(shown("wqq"), "5");
    // A sprite made from null data is still an object that can be called; the swap just reports
    // false.
    eng::RefPtr<PlayerSprite> empty(PlayerSprite::createWithData(nullptr, 1, nullptr));
    EXPECT_FALSE(empty->swapWeaponById(5));
}

TEST_F(BaseSpriteTest, DieSoundIsTheFirstSoundEventWithAText) {
    eng::RefPtr<MobSprite> s(MobSprite::createWithData(slotsSkeleton(), 1, nullptr, "default"));
    // A value the skeleton does not supply, so the check below proves that the call wrote the
    // name.
    std::string out = "unchanged";
    s->getDieEvent(out);
    EXPECT_EQ(out, "pup_die");
    // Counted through the cache key, not through the sprite. "die" has two sound events, which is
    // why getDieEvent has to choose between them.
    EXPECT_EQ(sp::getAnimationEventNumber("slots", "die", "sound"), 2);
    EXPECT_EQ(sp::getAnimationEventNumber("slots", "idle", "sound"), 0);
    // An unknown skeleton name counts as 0 events, the same answer as an animation without sounds.
    EXPECT_EQ(sp::getAnimationEventNumber("nothing", "die", ""), 0);
}

TEST_F(BaseSpriteTest, WithoutSkeletonDataEveryOperationDoesNothing) {
    eng::RefPtr<BaseSprite> s(BaseSprite::createWithName("missing-skeleton", 2, 1));
    ASSERT_NE(s.get(), nullptr);  // init still succeeds
    EXPECT_EQ(s->getAnimation(), nullptr);
    EXPECT_FALSE(s->hasAnimation("idle"));
    EXPECT_EQ(s->getEventNumber("idle", ""), 0);
    EXPECT_FALSE(s->setAnimation(0, "idle", true, 1, true));
    // These calls return nothing to compare. The test passes over them if they come back without
    // touching the null animation.
    s->setSkin(3);
    s->setSkin("skin3");
    s->setSlotVisible(101);
    s->setShadowGLProgram(1);
    s->update(0.1f);
    Rect2D r{1, 1, 1, 1};
    s->getCollisionBox(r);
    EXPECT_EQ(r.minX, 1);
}

TEST_F(BaseSpriteTest, AnUncachedSkinKeepsTheSkeleton) {
    eng::RefPtr<BaseSprite> s(BaseSprite::createWithName("slots", -1, 1));
    // The address is kept, not the content: the check after setSkin(9) asks for the very same data
    // object.
    const auto* before = &s->getAnimation()->getSkeletonData();
    s->setSkin(9);  // "slots9" is not in the cache and has no files
    EXPECT_EQ(&s->getAnimation()->getSkeletonData(), before);
    EXPECT_TRUE(s->hasAnimation("idle"));
    // The same data under a second key, so the address could not show a switch to skin 4. The test
    // looks at the skin id instead, and at an animation still being found.
    ResourceManager::instance().loadSkelData("slots4", slotsSkeleton());
    s->setSkin(4);
    EXPECT_EQ(s->getSkinId(), 4);
    EXPECT_TRUE(s->hasAnimation("die"));
}

}  // namespace
}  // namespace zel::test
