/*
 * Loads particle systems from plist fixtures, advances them by hand through the director's
 * scheduler and compares particle counts, activity and draw output with values worked out from the
 * emission settings. A system is entered first, on its own or through its parent, and then gets
 * its time in steps of 0.25 s. The last test bypasses the loader by path and feeds altered
 * dictionaries straight to the initialiser, to pin which stage of reading an embedded picture
 * rejects them. Logged errors are collected in a list shared with the base fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Plist.h"
#include "engine/media/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "tests/engine/media/MediaTestSupport.h"

using eng::ParticleSystem;
using eng::RefPtr;

class ParticleTest : public MediaTest {
protected:
    static void step(float dt) { eng::Director::instance().getScheduler()->update(dt); }
};

TEST_F(ParticleTest, ReadsThePlistKeys) {
    RefPtr<ParticleSystem> p = ParticleSystem::create("spark.plist");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getTotalParticles(), 32);
    EXPECT_FLOAT_EQ(p->getDuration(), 2.f);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 32.f);  // maxParticles / lifespan
    EXPECT_FLOAT_EQ(p->getLife(), 1.f);
    EXPECT_EQ(p->getGravity(), eng::Vec2(0, -20));
    ASSERT_TRUE(p->getTexture());
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 64);
    // Source alpha becomes one: every texture is premultiplied.
    EXPECT_EQ(p->getBlendFunc(), (eng::BlendFunc{eng::blend::ONE, eng::blend::ONE}));
    EXPECT_FALSE(ParticleSystem::create("absent.plist"));
    EXPECT_TRUE(logged("absent.plist"));
}

TEST_F(ParticleTest, CountsUnderAFixedStepAndAutoRemoval) {
    // A fixed seed makes the random draws repeatable from run to run.
    eng::seedAll(7);
    RefPtr<eng::Node> parent = eng::Node::create();
    // Held as a raw pointer on purpose: a counted reference here would keep the system alive
    // through its own removal. After the removing step p may dangle, so from then on only the
    // parent is asked.
    ParticleSystem* p = ParticleSystem::create("spark.plist");
    ASSERT_TRUE(p);
    p->setAutoRemoveOnFinish(true);
    parent->addChild(p);
    eng::AutoreleasePool::instance().drain();  // the parent holds the only reference
    parent->onEnter();
    // 32 per second in steps of 0.25 s: 8 per step; each lives 1 s, so the fourth step's
    // emission meets the first batch's end. Emission stops at 2 s; the last ones die by 2.75 s.
    const int expected[] = {8, 16, 24, 24, 24, 24, 24, 24, 16, 8};
    for (int i = 0; i < 10; ++i) {
        step(0.25f);
        EXPECT_EQ(p->getParticleCount(), expected[i]) << "step " << i + 1;
        // i counts from zero: the first seven steps reach 1.75 s, and the eighth reaches the
        // duration of 2 s. The system is then inactive although 24 particles still live, so being
        // inactive does not mean being empty.
        EXPECT_EQ(p->isActive(), i < 7) << "step " << i + 1;
    }
    EXPECT_EQ(p->getParent(), parent.get());
    // The eleventh step ends the last 8 particles, which takes the count to zero and triggers the
    // removal.
    step(0.25f);  // removes itself from inside its own update
    EXPECT_EQ(parent->getChildrenCount(), 0u);  // removed itself once empty
    parent->onExit();
}

TEST_F(ParticleTest, TotalLimitsStopAndReset) {
    RefPtr<ParticleSystem> p = ParticleSystem::create("spark.plist");
    p->setTotalParticles(5);
    // A life of 10 s outlasts all the stepping below, so no particle dies of age and the total of
    // 5 alone limits the count.
    p->setLife(10.f);
    p->setDuration(ParticleSystem::DURATION_INFINITY);
    p->onEnter();
    for (int i = 0; i < 8; ++i) step(0.25f);
    EXPECT_EQ(p->getParticleCount(), 5);
    EXPECT_TRUE(p->isFull());
    EXPECT_TRUE(p->isActive());
    p->stopSystem();
    step(0.25f);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 5);  // living particles go on
    // Resetting drops the living particles at once and starts emission again after the stop; the
    // next step fills the system back up to 5.
    p->resetSystem();
    EXPECT_EQ(p->getParticleCount(), 0);
    step(0.25f);
    EXPECT_EQ(p->getParticleCount(), 5);

    eng::RecordingRenderer r;
    p->visit(&r, eng::AffineTransform::IDENTITY, 255);
    // Five particles at two triangles each make 5 x 6 = 30 vertices, sent in a single textured
    // call.
    EXPECT_EQ(r.calls(), std::vector<std::string>{"triangles 30 tex"});
    p->onExit();
}

TEST_F(ParticleTest, EmbeddedImageDecodesOrTheFileIsRefused) {
    RefPtr<ParticleSystem> p = ParticleSystem::create("embedded.plist");
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->getTexture());
    EXPECT_EQ(p->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(p->getTexture()->getPixelsHigh(), 32);
    EXPECT_TRUE(errors.empty());

    const std::string dir = std::string(ZEL_TEST_FIXTURES) + "/media";
    const std::optional<eng::ValueMap> dict = eng::plist::readAt(dir + "/embedded.plist");
    ASSERT_TRUE(dict);
    // Line breaks are taken out so that the index and the lengths used below count base64
    // characters alone.
    std::string good;
    for (char c : eng::plist::getString(*dict, "textureImageData"))
        if (c != '\n') good += c;
    std::string badChar = good;
    badChar[10] = '*';
    // Each row fails at a different stage. Base64 comes in groups of four characters: cutting
    // three off the end leaves a broken group, while 120 characters are 30 whole groups, so that
    // text decodes and the compressed data runs out instead.
    const struct { const char* name; std::string data; const char* why; } cases[] = {
        {"bad character", badChar, "invalid base64 character"},
        {"cut base64", good.substr(0, good.size() - 3), "truncated base64"},
        {"cut gzip", good.substr(0, 120), "truncated compressed data"},
        {"not compressed", "iVBORw0KGgo=", "corrupt compressed data"},
        {"not an image", "H4sIAAAAAAACA8vLL1FIVCjIS1fIzE1MTwUALxfMYQ8AAAA=", "textureImageData"},
    };
    for (const auto& c : cases) {
        // Clearing the list and copying the dictionary keep the cases apart: each must log exactly
        // one line of its own, and the unaltered entries stay ready for the next case.
        errors.clear();
        eng::ValueMap d = *dict;
        d["textureImageData"] = eng::Value(c.data);
        RefPtr<ParticleSystem> q = ParticleSystem::createWithTotalParticles(1);
        EXPECT_FALSE(q->initWithDictionary(d, dir, "embedded.plist")) << c.name;
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find("particle file \"embedded.plist\": textureImageData: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << c.name << ": " << errors[0];
    }
}
