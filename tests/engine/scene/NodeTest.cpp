/*
 * Checks the node tree through its public results: child order, cascaded colour and opacity,
 * coordinate conversion, entering and leaving the stage, cleanup, and drawing. Most tests build a
 * small tree, change one property and read the outcome at once; those about time or drawing run
 * frames on a live scene. New nodes belong to the autorelease pool until a frame ends, so a node
 * taken off the tree across a frame needs a retain. Funnel and RecordingRenderer override a single
 * call each to record what reaches them.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/ActionsInterval.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"

using namespace eng;
using enginetest::SceneTest;

namespace {

// Records every call of the addChild funnel.
class Funnel : public Node {
public:
    static Funnel* create() { return createWith<Funnel>(); }
    using Node::addChild;
    // Declaring this one overload would hide the shorter forms of the base, so the using
    // declaration above brings them back.
    void addChild(Node* child, int z, const std::string& name) override {
        calls.push_back({z, name});
        Node::addChild(child, z, name);
    }
    std::vector<std::pair<int, std::string>> calls;
};

TEST_F(SceneTest, EveryAddChildFormEndsInTheFunnel) {
    Funnel* f = Funnel::create();
    Node* a = Node::create();
    a->setLocalZOrder(4);
    a->setName("a");
    Node* b = Node::create();
    Node* c = Node::create();
    c->setName("c");
    Node* d = Node::create();
    f->addChild(a);
    f->addChild(b, 2);
    f->addChild(c, 3, 77);
    f->addChild(d, 5, "GiftPanel");
    // Arguments left out come from the child: a brings its z of 4 and its name, and b has no name,
    // hence the empty string. The tag form passes on the name of c.
    EXPECT_EQ(f->calls, (std::vector<std::pair<int, std::string>>{{4, "a"}, {2, ""}, {3, "c"}, {5, "GiftPanel"}}));
    EXPECT_EQ(f->getChildByTag(77), c);
    EXPECT_EQ(f->getChildByName("GiftPanel"), d);
}

TEST_F(SceneTest, ZOrderIsStableForEqualZ) {
    Node* p = Node::create();
    std::vector<Node*> n;
    const int zs[] = {1, 0, 1, -1, 0};
    for (int z : zs) {
        n.push_back(Node::create());
        p->addChild(n.back(), z);
    }
    // Sorted by z, with equals in order of insertion: n[3] at -1, n[1] and n[4] at 0, n[0] and
    // n[2] at 1.
    EXPECT_EQ(p->getChildren(), (std::vector<Node*>{n[3], n[1], n[4], n[0], n[2]}));
    n[1]->setLocalZOrder(0);  // re-placed: after its equals
    EXPECT_EQ(p->getChildren(), (std::vector<Node*>{n[3], n[4], n[1], n[0], n[2]}));
    p->removeChild(n[4]);
    // The nodes were never tagged, so they all match and the first in child order, n[3], goes.
    // Five less two leaves three.
    p->removeChildByTag(Node::INVALID_TAG);  // the first child with that tag
    EXPECT_EQ(p->getChildrenCount(), 3u);
}

TEST_F(SceneTest, OpacityAndColourCascade) {
    Node* p = Node::create();
    Node* c = Node::create();
    Node* g = Node::create();
    p->addChild(c);
    c->addChild(g);
    p->setOpacity(128);
    EXPECT_EQ(c->getDisplayedOpacity(), 255);  // no cascading yet
    // Switching the cascade on updates existing children at once, without setting the opacity
    // again.
    p->setCascadeOpacityEnabled(true);
    EXPECT_EQ(c->getDisplayedOpacity(), 128);
    EXPECT_EQ(g->getDisplayedOpacity(), 255);  // c does not cascade
    c->setCascadeOpacityEnabled(true);
    c->setOpacity(128);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 = 64.25, cut to 64. The grandchild
    // is opaque itself, so it shows the same 64.
    EXPECT_EQ(c->getDisplayedOpacity(), 64);
    EXPECT_EQ(g->getDisplayedOpacity(), 64);
    p->setCascadeColorEnabled(true);
    p->setColor({255, 0, 128});
    EXPECT_EQ(c->getDisplayedColor(), Color3B(255, 0, 128));
    c->removeFromParent();
    // Leaving the parent drops what was inherited, and c shows its own 128 and white again. The
    // pool keeps it alive, as no frame has run.
    EXPECT_EQ(c->getDisplayedOpacity(), 128);
    EXPECT_EQ(c->getDisplayedColor(), Color3B::WHITE);
}

struct SpaceCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float sx, sy, rotation;
    bool ignoreAnchor;
    // The same point in the node's space and in the world, used as input in one direction and as
    // the expected result in the other.
    Vec2 local, world;
};

class NodeSpaceTest : public SceneTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(NodeSpaceTest, ConvertsBothWays) {
    const SpaceCase& c = GetParam();
    Node* parent = Node::create();
    parent->setPosition(100.f, 50.f);
    Node* n = Node::create();
    parent->addChild(n);
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setContentSize(c.size);
    n->setScale(c.sx, c.sy);
    n->setRotation(c.rotation);
    n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    const Vec2 w = n->convertToWorldSpace(c.local);
    EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.name;
    EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.name;
    const Vec2 back = n->convertToNodeSpace(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-4) << c.name;
    EXPECT_NEAR(back.y, c.local.y, 1e-4) << c.name;
}

// The parent shifts by {100, 50}, so a position of {10, 20} puts the anchor at {110, 70}. In
// "mirrored" the anchor is {20, 0}: local {0, 1} lies at {-20, 1} from it, scale {-1, 2} makes
// that {20, 2}, and the world point is {130, 72}. A positive rotation is clockwise, so 90 degrees
// turns up into right.
INSTANTIATE_TEST_SUITE_P(
    Nodes, NodeSpaceTest,
    ::testing::Values(
        SpaceCase{"plain", {10, 20}, {0, 0}, {40, 20}, 1, 1, 0, false, {1, 2}, {111, 72}},
        SpaceCase{"anchor centre", {10, 20}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, false, {0, 0}, {90, 60}},
        SpaceCase{"ignore anchor", {10, 20}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, true, {0, 0}, {110, 70}},
        SpaceCase{"mirrored", {10, 20}, {0.5f, 0}, {40, 20}, -1, 2, 0, false, {0, 1}, {130, 72}},
        SpaceCase{"rotated clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {0, 1}, {101, 50}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(SceneTest, BoundingBoxIsInTheParentsSpace) {
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 100);
    n->setScale(2.f);
    // The scaled size is 80x40 around a centre at {100, 100}, so the corner is {100 - 40, 100 -
    // 20}. The left and bottom edges count as inside.
    EXPECT_EQ(n->getBoundingBox(), Rect(60, 80, 80, 40));
    EXPECT_TRUE(n->getBoundingBox().containsPoint({60, 80}));
    EXPECT_FALSE(n->getBoundingBox().containsPoint({59, 80}));
}

TEST_F(SceneTest, EnterAndExitFollowTheStage) {
    Scene* scene = runScene();
    Node* p = Node::create();
    Node* c = Node::create();
    p->addChild(c);
    EXPECT_FALSE(c->isRunning());
    scene->addChild(p);
    EXPECT_TRUE(c->isRunning());
    // Entering the stage reaches the whole subtree and also unpauses it in the scheduler.
    EXPECT_FALSE(director().getScheduler()->isTargetPaused(c));
    p->retain();
    p->removeFromParentAndCleanup(false);
    EXPECT_FALSE(c->isRunning());
    EXPECT_TRUE(director().getScheduler()->isTargetPaused(c));
    p->release();
}

// Removal with cleanup stops what the subtree runs; without it, re-adding resumes where it was.
TEST_F(SceneTest, RemovalWithAndWithoutCleanup) {
    Scene* scene = runScene();
    for (bool cleanupIt : {false, true}) {
        Node* p = Node::create();
        Node* c = Node::create();
        p->addChild(c);
        scene->addChild(p);
        c->runAction(MoveBy::create(1.f, {4.f, 0.f}));
        int ticks = 0;
        c->schedule([&](float) { ++ticks; }, 0.f, "t");
        frames(1);
        // A frame runs while p is off the tree and drains the pool, so without this reference p
        // and c would be destroyed before they are added back.
        p->retain();
        p->removeFromParentAndCleanup(cleanupIt);
        frames(1);
        scene->addChild(p);
        frames(3);
        // One frame moves c by 4 * 0.25 = 1 and ticks once, and the frame off stage adds nothing.
        // Three more reach 4 and 4 if the work was kept; after a cleanup both stay at 1.
        EXPECT_FLOAT_EQ(c->getPositionX(), cleanupIt ? 1.f : 4.f) << cleanupIt;
        EXPECT_EQ(ticks, cleanupIt ? 1 : 4) << cleanupIt;
        p->removeFromParent();
        p->release();
    }
}

TEST_F(SceneTest, SceneAndLayersTakeTheVisibleSize) {
    director().setFrameSize({1280, 720});
    director().setDesignResolutionSize(800, 480, ResolutionPolicy::FixedHeight);
    // The size is read at creation, so the frame and the policy have to be set first. Here 1280 *
    // 480 / 720 = 853.33.
    EXPECT_EQ(Scene::create()->getContentSize(), Size(853.3333333f, 480));
    Layer* l = Layer::create();
    EXPECT_TRUE(l->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(l->getContentSize(), Size(853.3333333f, 480));
    LayerColor* c = LayerColor::create(Color4B(1, 2, 3, 4), 10, 20);
    EXPECT_EQ(c->getContentSize(), Size(10, 20));
    EXPECT_EQ(c->getColor(), Color3B(1, 2, 3));
    // The alpha of the colour becomes the node's opacity and is not part of getColor.
    EXPECT_EQ(c->getOpacity(), 4);
}

// A renderer that records the rectangles it is asked to fill.
struct RecordingRenderer : Renderer {
    void drawSolidRect(const AffineTransform& t, const Size& s, const Color4B& c) override {
        // Stores the rectangle after the transform, so the tests compare where it lands and not
        // its local size. The list is not emptied between frames.
        rects.push_back({t.apply(Rect(Vec2::ZERO, s)), c});
    }
    std::vector<std::pair<Rect, Color4B>> rects;
};

TEST_F(SceneTest, DrawingFollowsZAndVisibility) {
    Scene* scene = runScene();
    RecordingRenderer r;
    director().setRenderer(&r);
    LayerColor* back = LayerColor::create(Color4B(1, 0, 0, 255), 10, 10);
    LayerColor* front = LayerColor::create(Color4B(2, 0, 0, 255), 10, 10);
    LayerColor* hidden = LayerColor::create(Color4B(3, 0, 0, 255), 10, 10);
    // Added before back, so only the z values can put it last. The hidden layer sits between the
    // two and would show up as a third rectangle.
    scene->addChild(front, 2);
    scene->addChild(back, -1);
    scene->addChild(hidden, 1);
    hidden->setVisible(false);
    front->setPosition(5, 5);
    frames(1);
    ASSERT_EQ(r.rects.size(), 2u);
    EXPECT_EQ(r.rects[0].second.r, 1);
    EXPECT_EQ(r.rects[1].second.r, 2);
    EXPECT_EQ(r.rects[1].first, Rect(5, 5, 10, 10));
    // The renderer lives on the stack, so it is detached before it goes out of scope.
    director().setRenderer(nullptr);
}

}  // namespace
