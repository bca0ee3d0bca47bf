/*
 * Drives a skeleton node through scene frames, direct update calls and drawing, and checks
 * playback, listeners, geometry and render calls. The fixture loads one small skeleton before each
 * test; the geometry and drawing tests load a sample with an atlas instead. Time reaches the node
 * either from the scheduler or from its owner, and an update calls listeners, which may remove the
 * node or replace its data while that update is still running. Geometry is built from the posed
 * skeleton together with the node's colour, opacity and a transform handed in by the caller.
 */
#include <gtest/gtest.h>

#include "engine/media/RecordingRenderer.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Scheduler.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

using namespace eng;
using namespace eng::skel;

namespace {

class SkeletonNodeTest : public enginetest::SceneTest {
protected:
    // The base set-up runs first. A fatal failure here makes the test framework skip the test
    // body, so the tests can use the data without checking it again.
    void SetUp() override {
        SceneTest::SetUp();
        data = skeltest::loadFixture("timing.json");
        ASSERT_TRUE(data);
    }
    std::shared_ptr<const SkeletonData> data;
};

}  // namespace

TEST_F(SkeletonNodeTest, CreationNeedsData) {
    EXPECT_EQ(SkeletonAnimation::createWithData(nullptr), nullptr);
    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->hasAnimation("loop"));
    EXPECT_FALSE(node->hasAnimation("nope"));
    // The name is matched as a prefix, so this counts the "hit" and "hit_end" keys. An unknown
    // animation counts as 0 instead of failing.
    EXPECT_EQ(node->getEventNumber("hits", "hit"), 2);
    EXPECT_EQ(node->getEventNumber("nope", "hit"), 0);
    EXPECT_TRUE(node->findBone("root"));
    EXPECT_EQ(node->findSlot("nope"), nullptr);
    EXPECT_TRUE(node->getAttachment("s", "box"));
    EXPECT_EQ(node->getAttachment("nope", "box"), nullptr);
}

TEST_F(SkeletonNodeTest, UpdatesOnItsSchedulerUnlessItsOwnerDoes) {
    Scene* scene = runScene();
    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    int events = 0;
    node->setEventListener([&](int, const SkeletonEvent&) { ++events; });
    node->setAnimation(0, "loop", true);
    scene->addChild(node);
    // One frame moves the track by 0.25 s, as the check on its time shows; the key at 0 fires
    // within that first step.
    frames(1);  // key at 0
    EXPECT_EQ(events, 1);
    EXPECT_NEAR(node->getCurrent(0)->time, 0.25, 1e-6);

    // From here frames no longer move the track, so four of them leave the time at 0.25 until
    // update is called by hand.
    node->setUpdateSelf(false);
    frames(4);
    EXPECT_NEAR(node->getCurrent(0)->time, 0.25, 1e-6);
    // Moves the track from 0.25 to 0.5. A key lying exactly at the time reached is due in this
    // update, not the next.
    node->update(0.25f);
    EXPECT_EQ(events, 2);  // the key at 0.5

    node->setUpdateSelf(true);
    // The scale applies to scheduler steps as well: 0.5 + 0.25 * 2 = 1.0.
    node->setTimeScale(2);
    frames(1);
    EXPECT_NEAR(node->getCurrent(0)->time, 1.0, 1e-6);

    // Pausing the scheduler's targets pauses the skeleton.
    auto paused = director().getScheduler()->pauseAllTargets();
    frames(2);
    EXPECT_NEAR(node->getCurrent(0)->time, 1.0, 1e-6);
    // Takes the set returned by pauseAllTargets, so the targets that were paused are the ones
    // resumed.
    director().getScheduler()->resumeTargets(paused);
}

TEST_F(SkeletonNodeTest, AListenerMayRemoveTheNode) {
    Scene* scene = runScene();
    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    std::vector<std::string> log;
    node->setEventListener([&](int, const SkeletonEvent& e) {
        log.push_back("event " + std::to_string(e.intValue));
        // Runs in the middle of the node's own update, so the update has to cope with the node
        // leaving the scene before it has finished.
        node->removeFromParent();  // the scene held the last reference
    });
    node->setEndListener([&](int) { log.push_back("end"); });
    node->setAnimation(0, "loop", true);
    scene->addChild(node);
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"event 0"});  // no listener from the destructor
    // More frames after the removal show that the scheduler no longer reaches the node.
    frames(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SkeletonNodeTest, OwnerUpdateKeepsTheNodeAliveThroughListeners) {
    Node* owner = Node::create();
    // Without this reference the drain below would destroy the owner, which has no parent to hold
    // it. The release at the end balances it.
    owner->retain();
    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    node->setUpdateSelf(false);
    owner->addChild(node);
    // Gives up the pool's references now, so that the owner's child list is what keeps the node
    // alive when the listener empties it.
    AutoreleasePool::instance().drain();
    node->setCompleteListener([&](int, int) { owner->removeAllChildren(); });
    // This animation has a duration of 0, so the first update already completes a loop and calls
    // the listener.
    node->setAnimation(0, "zero", true);
    node->update(0.1f);  // removed inside complete; destroyed only after update returns
    EXPECT_EQ(owner->getChildrenCount(), 0u);
    owner->release();
}

TEST_F(SkeletonNodeTest, SkeletonDataCanChangeInsideAListener) {
    auto skins = skeltest::loadFixture("skins.json");
    ASSERT_TRUE(skins);
    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    int events = 0;
    node->setEventListener([&](int, const SkeletonEvent&) {
        ++events;
        node->setSkeletonData(skins);
    });
    node->setAnimation(0, "loop", true);
    // Starting from 0, the keys at 0 and 0.5 both fall within this step. The swap in the first one
    // drops the rest of the old track, so the count stays at 1.
    node->update(0.75f);  // two keys due; the first swaps the data, the listener moves along
    EXPECT_EQ(events, 1);
    EXPECT_EQ(&node->getSkeletonData(), skins.get());
    // The swap leaves the track empty, so an animation of the new data has to be set before the
    // next update can play anything.
    EXPECT_EQ(node->getCurrent(0), nullptr);
    node->setAnimation(0, "swap", true);
    node->update(0.25f);
    EXPECT_EQ(node->findSlot("b")->attachment()->name(), "y2");
}

TEST_F(SkeletonNodeTest, GeometryTakesTheNodeTransformColourAndOpacity) {
    auto atlas = Atlas::loadFile(skeltest::asset("gorrun.atlas"));
    auto unit = SkeletonJson::loadFile(skeltest::asset("gorrun.json"), atlas.get());
    ASSERT_TRUE(unit);
    SkeletonAnimation* node = SkeletonAnimation::createWithData(unit);
    SkeletonGeometry plain, mirrored;
    node->buildGeometry(AffineTransform::IDENTITY, plain);
    ASSERT_FALSE(plain.vertices.empty());

    node->setPosition(100, 50);
    node->setScale(-1, 1);
    node->setOpacity(128);
    node->setColor(Color3B(255, 0, 0));
    // The node's own placement counts only because its transform is passed in. Mirrored and moved,
    // a plain vertex at (3, 4) lands at (100 - 3, 50 + 4) = (97, 54).
    node->buildGeometry(node->getNodeToParentTransform(), mirrored);
    ASSERT_EQ(mirrored.vertices.size(), plain.vertices.size());
    EXPECT_NEAR(mirrored.vertices[0].x, 100 - plain.vertices[0].x, 1e-3);
    EXPECT_NEAR(mirrored.vertices[0].y, 50 + plain.vertices[0].y, 1e-3);
    EXPECT_NEAR(mirrored.vertices[0].color.a, 128 / 255.0f, 1e-5);
    EXPECT_FLOAT_EQ(mirrored.vertices[0].color.g, 0);

    node->setVisible(false);
    // The output still holds the vertices of the previous build, so this also shows that an
    // invisible node empties it.
    node->buildGeometry(AffineTransform::IDENTITY, mirrored);
    EXPECT_TRUE(mirrored.vertices.empty());
}

// The posed skeleton is drawn as triangles of its page texture with premultiplied colours; a
// page whose texture was never resolved draws nothing.
TEST_F(SkeletonNodeTest, DrawsItsTrianglesWithThePageTexture) {
    auto atlas = Atlas::loadFile(skeltest::asset("gorrun.atlas"));
    ASSERT_TRUE(atlas);
    auto unit = SkeletonJson::loadFile(skeltest::asset("gorrun.json"), atlas.get());
    ASSERT_TRUE(unit);
    SkeletonAnimation* node = SkeletonAnimation::createWithData(unit);
    RecordingRenderer unresolved;
    node->draw(&unresolved, AffineTransform::IDENTITY);
    EXPECT_TRUE(unresolved.calls().empty());

    // Joins two kinds of ownership: the page holds a shared pointer, while the texture counts
    // references. The retain pairs with the release in the deleter; an empty pointer leaves the
    // page without a texture.
    atlas->loadTextures([](const AtlasPage& page) -> std::shared_ptr<void> {
        Texture* tex = TextureCache::instance().addImageAtPath(page.path);
        if (!tex) return {};
        tex->retain();
        return std::shared_ptr<void>(tex, [](void* p) { static_cast<Texture*>(p)->release(); });
    });
    SkeletonGeometry g;
    node->setOpacity(128);
    node->setColor(Color3B(255, 0, 0));
    // Built with the same state as the draw below, so its batches tell how many triangle calls to
    // expect: one per batch.
    node->buildGeometry(AffineTransform::IDENTITY, g);
    ASSERT_FALSE(g.batches.empty());
    RecordingRenderer r;
    node->draw(&r, AffineTransform::IDENTITY);
    ASSERT_EQ(r.calls().size(), g.batches.size());
    EXPECT_EQ(r.calls().back(), "triangles " + std::to_string(g.batches.back().indexCount) + " tex");
    // Colours are bytes at this stage, so opacity 128 reads as 128, where the geometry test sees
    // 128 / 255 as a float.
    const RenderVertex& v = r.lastVertices().front();
    EXPECT_EQ(v.color.g, 0);
    EXPECT_EQ(v.color.a, 128);
    EXPECT_LE(v.color.r, v.color.a);  // premultiplied
}

TEST_F(SkeletonNodeTest, HoldsAShader) {
    SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
    EXPECT_EQ(node->getShader(), nullptr);
    // Only the pointer value is stored and compared. It does not point to a real program, so the
    // node must not be drawn while holding it.
    auto* fake = reinterpret_cast<eng::GLProgram*>(node);  // an opaque handle here
    node->setShader(fake);
    EXPECT_EQ(node->getShader(), fake);
}
