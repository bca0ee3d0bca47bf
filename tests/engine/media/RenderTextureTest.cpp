/*
 * Exercises drawing into a texture, building plain shapes and clipping by a stencil, mostly by
 * comparing a recorder's list of renderer calls with the expected order. A render texture takes
 * visits between a begin and an end, and this bracket is checked both without a renderer and with
 * one set on the director. Shapes are drawn into nodes first and reach the renderer when those
 * nodes are visited. The recorded call names carry sizes, colours and vertex counts, so a change
 * in how shapes are split into triangles shows up here too.
 */
#include <gtest/gtest.h>

#include "engine/media/ClippingNode.h"
#include "engine/media/DrawNode.h"
#include "engine/media/RecordingRenderer.h"
#include "engine/media/RenderTexture.h"
#include "engine/scene/Director.h"
#include "tests/engine/media/MediaTestSupport.h"

using eng::Color4F;
using eng::RefPtr;
using eng::RenderTexture;
using eng::Vec2;

class RenderTextureTest : public MediaTest {};

TEST_F(RenderTextureTest, HeadlessBeginVisitEndStaysBalanced) {
    RefPtr<RenderTexture> rt = RenderTexture::create(54, 54);
    ASSERT_TRUE(rt);
    RefPtr<eng::DrawNode> dot = eng::DrawNode::create();
    dot->drawDot(Vec2(27, 27), 27, Color4F(0, 0, 0, 0.7f));
    // The director is given no renderer in this test, yet begin, visit and end must keep the same
    // state and counts as when something is drawn.
    rt->begin();
    EXPECT_TRUE(rt->isDrawing());
    rt->visit(dot.get());
    rt->end();
    EXPECT_FALSE(rt->isDrawing());
    EXPECT_EQ(rt->getVisitCount(), 1u);
    EXPECT_TRUE(errors.empty());

    eng::Sprite* s = rt->getSprite();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture(), rt->getTexture());
    EXPECT_EQ(s->getContentSize(), eng::Size(54, 54));
    EXPECT_TRUE(s->isFlippedY());

    // Misuse is reported and changes nothing.
    rt->end();
    rt->visit(dot.get());
    // One error for the end without a begin and one for the visit outside the bracket; the count
    // below stays at the single valid visit.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(rt->getVisitCount(), 1u);
    // A width of zero is refused with null instead of giving an empty texture.
    EXPECT_FALSE(RenderTexture::create(0, 10));
}

TEST_F(RenderTextureTest, WithARendererDrawsIntoItsTarget) {
    eng::RecordingRenderer r;
    // The director is shared and keeps a pointer to this local recorder, so it must be set back to
    // null before the test returns. The checks in between are non-fatal, so they cannot skip that
    // line.
    eng::Director::instance().setRenderer(&r);
    RefPtr<RenderTexture> rt = RenderTexture::create(74, 78);
    RefPtr<eng::DrawNode> box = eng::DrawNode::create();
    box->drawPolygon({{0, 0}, {74, 0}, {74, 78}, {0, 78}}, Color4F(0, 0, 0, 0.7f), 1, Color4F(0, 0, 0, 0.7f));
    rt->beginWithClear(0, 0, 0, 0);
    rt->visit(box.get());
    rt->end();
    // Clearing outside a begin and end opens and closes a target pass of its own, hence the second
    // beginTarget and endTarget pair in the list.
    rt->clear(1, 1, 1, 0.3f);
    const std::vector<std::string> expected = {"beginTarget 74x78", "clear 0 0 0 0",   "triangles 30 colour",
                                               "endTarget",         "beginTarget 74x78", "clear 1 1 1 0.3",
                                               "endTarget"};
    EXPECT_EQ(r.calls(), expected);
    eng::Director::instance().setRenderer(nullptr);
}

TEST_F(RenderTextureTest, DrawNodeShapesAndClear) {
    RefPtr<eng::DrawNode> d = eng::DrawNode::create();
    d->drawSolidRect(Vec2(0, 0), Vec2(10, 5), Color4F(1, 0, 0, 0.5f));
    d->drawSegment(Vec2(0, 0), Vec2(10, 0), 1, Color4F(1, 1, 1, 1));
    d->drawPolygon({{0, 0}, {1, 1}}, Color4F(1, 1, 1, 1), 0, Color4F(1, 1, 1, 1));  // too few points: ignored
    EXPECT_EQ(d->getShapeCount(), 2u);
    ASSERT_FALSE(d->getTriangles().empty());
    // Half alpha is 0.5 x 255 = 127.5, rounded to 128, and the red of 1 is scaled by the same
    // alpha to 128.
    EXPECT_EQ(d->getTriangles()[0].color, eng::Color4B(128, 0, 0, 128));  // premultiplied
    d->clear();
    EXPECT_EQ(d->getShapeCount(), 0u);
    EXPECT_TRUE(d->getTriangles().empty());
}

TEST_F(RenderTextureTest, ClippingNodeWrapsChildrenInTheStencil) {
    eng::RecordingRenderer r;
    RefPtr<eng::DrawNode> stencil = eng::DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(10, 10), Color4F(1, 1, 1, 1));
    // The stencil is handed over apart from the children, so the clipping node has to pass its own
    // enter and exit on to it, as the running checks show.
    RefPtr<eng::ClippingNode> clip = eng::ClippingNode::create(stencil.get());
    clip->setInverted(true);
    clip->setAlphaThreshold(0.05f);
    eng::DrawNode* child = eng::DrawNode::create();
    child->drawDot(Vec2(5, 5), 3, Color4F(1, 1, 1, 1));
    clip->addChild(child);
    clip->onEnter();
    EXPECT_TRUE(stencil->isRunning());
    // The order matters: the stencil's shape, 6 vertices for its rectangle, must be drawn before
    // the content phase starts, and the child's dot must come before the stencil ends. Inversion
    // belongs to the content phase and the alpha threshold to the opening call.
    clip->visit(&r, eng::AffineTransform::IDENTITY, 255);
    const std::vector<std::string> expected = {"stencil 0.05", "triangles 6 colour", "stencilContent inverted",
                                               "triangles 72 colour", "endStencil"};
    EXPECT_EQ(r.calls(), expected);
    clip->onExit();
    EXPECT_FALSE(stencil->isRunning());
}
