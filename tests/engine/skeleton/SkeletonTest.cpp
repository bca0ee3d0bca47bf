#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonGeometry.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

using namespace eng;
using namespace eng::skel;

namespace {
// Names what a slot displays, with "-" for nothing. The slot must exist, because the lookup's
// result is used without a null check.
std::string shown(const Skeleton& sk, const char* slot) {
    const Attachment* a = sk.findSlot(slot)->attachment();
    return a ? a->name() : "-";
}
}  // namespace

TEST(Skeleton, SetupPoseAndWorldTransforms) {
    auto data = skeltest::loadFixture("timing.json");
    ASSERT_TRUE(data);
    Skeleton sk(data);
    EXPECT_EQ(sk.findBone("nope"), nullptr);
    EXPECT_EQ(sk.findSlot("nope"), nullptr);
    Bone* hip = sk.findBone("hip");
    ASSERT_TRUE(hip);
    // No update was called: a new skeleton already has the world transforms of its set-up pose.
    EXPECT_FLOAT_EQ(hip->worldX, 10);
    EXPECT_FLOAT_EQ(hip->worldY, 20);
    EXPECT_NEAR(hip->worldRotationX(), 90, 1e-4);
    // Writing the local rotation does not move the world values by itself; the call after it does.
    sk.findBone("root")->rotation = 90;
    sk.updateWorldTransform();
    // A quarter turn takes (x, y) to (-y, x), so the offset (10, 20) becomes (-20, 10).
    EXPECT_NEAR(hip->worldX, -20, 1e-4);  // the parent's rotation carries the child's offset
    EXPECT_NEAR(hip->worldY, 10, 1e-4);
    // 90 + 90 lies where the angle's range wraps, so it may come out as 180 or -180; the absolute
    // value accepts both.
    EXPECT_NEAR(std::fabs(hip->worldRotationX()), 180, 1e-3);
}

TEST(Skeleton, BoundingBoxVerticesInSkeletonSpace) {
    auto data = skeltest::loadFixture("timing.json");
    ASSERT_TRUE(data);
    Skeleton sk(data);
    std::vector<float> v;
    ASSERT_TRUE(sk.boundingBoxVertices("s", "box", v));
    ASSERT_EQ(v.size(), 6u);
    // With that bone, a local point (a, b) lands at (10 - b, 20 + a). The box's points are thus
    // (0, 0), (4, 0) and (0, 2), giving (10, 20), (10, 24) and (8, 20).
    const float expected[] = {10, 20, 10, 24, 8, 20};  // bone at (10, 20) turned 90 degrees
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], expected[i], 1e-4) << i;
    EXPECT_FALSE(sk.boundingBoxVertices("s", "nope", v));
    EXPECT_FALSE(sk.boundingBoxVertices("nope", "box", v));
    ASSERT_TRUE(sk.boundingBoxVertices("neg", "left", v));
    EXPECT_FLOAT_EQ(v[0], -9);
}

TEST(Skeleton, SkinsFallBackToTheDefaultAndSwapSameNamedAttachments) {
    auto data = skeltest::loadFixture("skins.json");
    ASSERT_TRUE(data);
    Skeleton sk(data);
    // No skin: setup attachments from the default skin; "z" exists only in skins.
    EXPECT_EQ(shown(sk, "a"), "x");
    EXPECT_EQ(shown(sk, "b"), "y");
    EXPECT_EQ(shown(sk, "c"), "-");

    // An unknown name is refused and leaves the current skin as it was, here none and further down
    // "blue".
    EXPECT_FALSE(sk.setSkin("missing"));
    EXPECT_EQ(sk.skin(), nullptr);

    // From no skin: the new skin's setup attachments.
    EXPECT_TRUE(sk.setSkin("red"));
    EXPECT_EQ(shown(sk, "a"), "redx");
    EXPECT_EQ(shown(sk, "b"), "y");
    EXPECT_EQ(shown(sk, "c"), "redz");
    EXPECT_EQ(sk.getAttachment(1, "y")->name(), "y");  // current skin, then default

    // From an old skin: slots showing old-skin attachments take the same-named new ones.
    EXPECT_TRUE(sk.setSkin("blue"));
    EXPECT_EQ(shown(sk, "a"), "bluex");
    EXPECT_EQ(shown(sk, "b"), "y");      // showed a default attachment: unchanged
    EXPECT_EQ(shown(sk, "c"), "redz");   // blue has no "z": kept
    // Lookup and display differ: a search for "y" now finds blue's version, while the slot goes on
    // showing the default one it already had.
    EXPECT_EQ(sk.getAttachment(1, "y")->name(), "bluey");
    // Red had "z", but only the current skin and the default are searched, and neither holds it.
    EXPECT_EQ(sk.getAttachment(2, "z"), nullptr);

    EXPECT_FALSE(sk.setSkin("missing"));
    EXPECT_EQ(sk.skin()->name(), "blue");
}

TEST(Skeleton, SetAttachmentReportsFailure) {
    auto data = skeltest::loadFixture("skins.json");
    ASSERT_TRUE(data);
    Skeleton sk(data);
    // The rows run in order on one skeleton: the second expects "y2" because the first set it and
    // a refused name changes nothing. An empty name clears the slot and counts as success.
    const struct { const char* slot; const char* att; bool ok; const char* shows; } cases[] = {
        {"b", "y2", true, "y2"},  {"b", "nope", false, "y2"}, {"nope", "y", false, nullptr},
        {"b", "", true, "-"},     {"a", "y", false, "x"},      // attachments belong to their slot
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sk.setAttachment(c.slot, c.att), c.ok) << c.slot << "/" << c.att;
        // The row with an unknown slot has nothing to show, and asking for it would use a null
        // slot.
        if (c.shows) {
            EXPECT_EQ(shown(sk, c.slot), c.shows) << c.slot << "/" << c.att;
        }
    }
}

TEST(Skeleton, SlotTimelinesAndDrawOrder) {
    auto data = skeltest::loadFixture("skins.json");
    ASSERT_TRUE(data);
    Skeleton sk(data);
    AnimationState state(sk);
    ASSERT_TRUE(state.setAnimation(0, "swap", true));
    state.update(0.25f);
    EXPECT_EQ(shown(sk, "b"), "y2");
    EXPECT_NEAR(sk.findSlot("a")->color.r, 0.75f, 1e-5);
    // A quarter of the way along a linear blend from 128 / 255 to 1: 0.502 * 0.75 + 0.25 is about
    // 0.626.
    EXPECT_NEAR(sk.findSlot("a")->color.a, (128 / 255.0f) * 0.75f + 0.25f, 1e-5);
    EXPECT_EQ(sk.drawOrder()[0]->data().name, "c");
    // Brings the track to 0.75 s, past keys that clear the attachment and put slot "a" first in
    // the draw order again.
    state.update(0.5f);
    EXPECT_EQ(shown(sk, "b"), "-");
    EXPECT_EQ(sk.drawOrder()[0]->data().name, "a");
}

TEST(Skeleton, BoneTimelineCurves) {
    auto data = skeltest::loadFixture("timing.json");
    ASSERT_TRUE(data);
    Skeleton sk(data);
    const Animation* a = data->findAnimation("curves");
    Bone* hip = sk.findBone("hip");
    // At 1.5 s rotation is midway between 130 and 170, giving 150, and shear is midway between 5
    // and 10, giving 7.5.
    const struct { float time, rotation, scaleX, shearX; } cases[] = {
        {0.5f, 90, 2, 2.5f},       // stepped rotation holds; the scale curve is symmetric
        {1.0f, 130, 3, 5},          // at a key
        {1.5f, 150, 3, 7.5f},       // a symmetric bezier passes the middle at the middle
        {2.0f, 170, 3, 10},         // the last key
        {5.0f, 170, 3, 10},         // after it
    };
    for (const auto& c : cases) {
        // Applied straight at the given time, without a state to loop it, so 5 s holds the last
        // key. The checks read local fields, which need no transform update.
        a->apply(sk, c.time);
        EXPECT_NEAR(hip->rotation, c.rotation, 1e-3) << c.time;
        EXPECT_NEAR(hip->scaleX, c.scaleX, 1e-3) << c.time;
        EXPECT_NEAR(hip->shearX, c.shearX, 1e-3) << c.time;
    }
}

TEST(Skeleton, MeshDeformAndWeights) {
    auto data = skeltest::loadFixture("mesh.json");
    ASSERT_TRUE(data);
    Skeleton sk(data);
    std::vector<float> w(6);
    const auto* weighted = static_cast<const VertexAttachment*>(sk.findSlot("w")->attachment());
    weighted->computeWorldVertices(*sk.findSlot("w"), w.data());
    // The first vertex follows one bone, the middle one blends two by weight and the last follows
    // the other bone.
    const float expected[] = {100, 0, 51, 27, 4, 54};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(w[i], expected[i], 1e-4) << i;

    AnimationState state(sk);
    state.setAnimation(0, "wobble", false);
    state.update(0.5f);
    const auto* plain = static_cast<const VertexAttachment*>(sk.findSlot("m")->attachment());
    plain->computeWorldVertices(*sk.findSlot("m"), w.data());
    EXPECT_NEAR(w[2], 11, 1e-4);
    EXPECT_NEAR(w[3], 2, 1e-4);

    // A linked mesh shares its parent's geometry and, by default, its deform keys.
    ASSERT_TRUE(sk.setSkin("alt"));
    // Changing the skin put another object into the slot, so the attachment is fetched again; the
    // older pointer still refers to the parent mesh.
    const auto* linked = static_cast<const MeshAttachment*>(sk.findSlot("m")->attachment());
    ASSERT_NE(linked, plain);
    EXPECT_EQ(linked->triangles.size(), 3u);
    // The track goes on from 0.5 to 0.75 s, and the parent's deform keys carry the same vertex
    // from 11 to 11.5 on the linked mesh.
    state.update(0.25f);
    linked->computeWorldVertices(*sk.findSlot("m"), w.data());
    EXPECT_NEAR(w[2], 11.5f, 1e-4);
}

TEST(Skeleton, GeometryInDrawOrderWithColours) {
    auto atlas = Atlas::loadFile(skeltest::asset("gorrun.atlas"));
    auto data = SkeletonJson::loadFile(skeltest::asset("gorrun.json"), atlas.get());
    ASSERT_TRUE(data);
    Skeleton sk(data);
    // The skeleton's colour multiplies into every vertex, which is where the alpha of 0.5 checked
    // below comes from.
    sk.color = {1, 1, 1, 0.5f};
    SkeletonGeometry g;
    buildSkeletonGeometry(sk, g);
    // body, head, six marks and three weapons are regions; bd holds a box, ba nothing.
    EXPECT_EQ(g.vertices.size(), 11u * 4);
    // Every region is a quad of four vertices drawn as two triangles, hence 6 indices for each.
    EXPECT_EQ(g.indices.size(), 11u * 6);
    ASSERT_EQ(g.batches.size(), 3u);  // the additive slot splits the run
    EXPECT_EQ(g.batches[1].blend, SkeletonBlend::Additive);
    EXPECT_FLOAT_EQ(g.vertices[0].color.a, 0.5f);
    EXPECT_EQ(g.batches[0].page->name, "gorrun.png");
    // A slot with zero alpha is left out entirely, so one quad disappears instead of being emitted
    // as transparent.
    sk.findSlot("body")->color.a = 0;
    // The same output object is filled again: a build replaces its contents, otherwise the count
    // would be 21 quads.
    buildSkeletonGeometry(sk, g);
    EXPECT_EQ(g.vertices.size(), 10u * 4);
}

TEST(Skeleton, IkConstraintsReachTheTarget) {
    auto data = skeltest::loadFixture("ik.json");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->ikConstraints.size(), 2u);
    EXPECT_EQ(data->ikConstraints[0].name, "leg");  // by order
    Skeleton sk(data);
    Bone* upper = sk.findBone("upper");
    Bone* lower = sk.findBone("lower");
    Bone* eye = sk.findBone("eye");
    // The point 10 along the lower bone, which is its far end. It is the point expected to meet
    // the target.
    auto tip = [&](float& x, float& y) { lower->localToWorld(10, 0, x, y); };
    float x, y;
    for (int pass = 0; pass < 2; ++pass) {  // the local pose is left alone: no drift
        sk.updateWorldTransform();
        tip(x, y);
        // Upper lies flat to the joint at (10, 0) and lower rises 10 from there, so the end is at
        // (10, 10).
        EXPECT_NEAR(x, 10, 1e-3);
        EXPECT_NEAR(y, 10, 1e-3);
        EXPECT_NEAR(upper->worldRotationX(), 0, 1e-3);  // bending counter-clockwise at the joint
        EXPECT_NEAR(lower->worldRotationX(), 90, 1e-3);
        // A constraint on a single bone turns it to face its target, here 10 across and 30 up,
        // about 71.6 degrees.
        EXPECT_NEAR(eye->worldRotationX(), std::atan2(30.0, 10.0) * 180 / 3.14159265358979, 1e-3);
        // The solved angle goes into the world values only. Were it written to the local rotation,
        // the second pass would start from a bent pose.
        EXPECT_FLOAT_EQ(upper->rotation, 0);
    }
    AnimationState state(sk);
    state.setAnimation(0, "flip", false);
    // A step of 0 applies the keys at time 0 without moving the track on.
    state.update(0);  // bend the other way at full mix
    sk.updateWorldTransform();
    tip(x, y);
    EXPECT_NEAR(x, 10, 1e-3);
    EXPECT_NEAR(y, 10, 1e-3);
    // The mirrored solution: upper rises to a joint at (0, 10) and lower runs flat from it,
    // reaching the same (10, 10).
    EXPECT_NEAR(upper->worldRotationX(), 90, 1e-3);
    state.update(1);  // mix 0: the bones keep their own pose
    sk.updateWorldTransform();
    tip(x, y);
    // Without the constraint both bones lie along x, 10 each, so the end is at 20.
    EXPECT_NEAR(x, 20, 1e-3);
    EXPECT_NEAR(y, 0, 1e-3);
    // Resets the constraints along with the bones, undoing the mix and the bend direction that the
    // animation set.
    sk.setBonesToSetupPose();
    EXPECT_FLOAT_EQ(sk.findIkConstraint("leg")->mix, 1);
    EXPECT_EQ(sk.findIkConstraint("leg")->bendDirection, 1);
    EXPECT_EQ(sk.findIkConstraint("nope"), nullptr);
}

// Two-bone IK under an unevenly scaled parent: the child is held on the parent's x axis and the
// tip reaches the target; out of reach the limb points at it as far as it goes.
TEST(Skeleton, IkReachesTheTargetUnderAnUnevenlyScaledParent) {
    const struct {
        float scaleX, scaleY, childY, targetX, targetY;
        bool bendPositive;
        float reach;  // how far the tip gets towards the target; 0 for onto it
    } cases[] = {
        {2, 1, 0, 25, 10, true, 0},    {2, 1, 0, 25, 10, false, 0},  {1, 2, 0, 15, 10, true, 0},
        {2, 2, 0, 25, 10, true, 0},    {-2, 1, 0, 25, 10, true, 0},  {2, -1, 0, 25, 10, false, 0},
        {2, 1, 4, -20, 15, true, 0},   {0.5f, 1.5f, 0, 8, 12, true, 0}, {2, 1, 0, 60, 0, true, 40},
        {2, 1, 0, 0, 60, false, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scaleX) + " x " + std::to_string(c.scaleY) + " to " + std::to_string(c.targetX) +
                     ", " + std::to_string(c.targetY) + (c.bendPositive ? " bending +" : " bending -"));
        char json[1024];
        std::snprintf(json, sizeof json, R"({ "bones": [ { "name": "root" },
            { "name": "upper", "parent": "root", "length": 10, "scaleX": %g, "scaleY": %g },
            { "name": "lower", "parent": "upper", "x": 10, "y": %g, "length": 10 },
            { "name": "target", "parent": "root", "x": %g, "y": %g } ],
            "ik": [ { "name": "leg", "bones": [ "upper", "lower" ], "target": "target", "bendPositive": %s } ] })",
                      c.scaleX, c.scaleY, c.childY, c.targetX, c.targetY, c.bendPositive ? "true" : "false");
        std::string error;
        auto data = SkeletonJson::parse(json, nullptr, 1.0f, "ik-scaled.json", error);
        ASSERT_TRUE(data) << error;
        Skeleton sk(data);
        sk.updateWorldTransform();
        float x, y;
        sk.findBone("lower")->localToWorld(10, 0, x, y);
        if (c.reach == 0) {
            EXPECT_NEAR(x, c.targetX, 1e-2);
            EXPECT_NEAR(y, c.targetY, 1e-2);
        } else {
            const float d = std::hypot(c.targetX, c.targetY);
            EXPECT_NEAR(x, c.targetX / d * c.reach, 1e-2);
            EXPECT_NEAR(y, c.targetY / d * c.reach, 1e-2);
        }
        EXPECT_FLOAT_EQ(sk.findBone("lower")->y, c.childY) << "the local pose is left alone";
    }
}

TEST(Skeleton, RegionCornersTakeTheirPageCorners) {
    auto atlas = Atlas::loadFile(skeltest::fixture("fixture.atlas"));
    ASSERT_TRUE(atlas);
    const struct { const char* region; float uv[8]; } cases[] = {
        // bottom-left, top-left, top-right, bottom-right
        {"plain", {0.1f, 0.6f, 0.1f, 0.4f, 0.4f, 0.4f, 0.4f, 0.6f}},
        // packed a quarter turn counter-clockwise: the image's bottom edge lies on the right
        {"turned", {0.9f, 0.4f, 0.5f, 0.4f, 0.5f, 0.0f, 0.9f, 0.0f}},
    };
    for (const auto& c : cases) {
        RegionAttachment att("a");
        // Built by hand and not by the parser, so the region, its flag and the size all have to be
        // filled in before update() derives the corners from them.
        att.region = RegionRef::from(*atlas->findRegion(c.region));
        att.hasRegion = true;
        att.width = att.region.originalWidth;
        att.height = att.region.originalHeight;
        att.update();
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(att.uvs()[i], c.uv[i], 1e-6) << c.region << " " << i;
    }
    // Trimmed whitespace: the packed part sits at its offset inside the original size.
    std::string error;
    auto data = SkeletonJson::parse(R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "a", "bone": "root", "attachment": "r" } ],
        "skins": { "default": { "a": { "r": { "path": "turned" } } } } })", atlas.get(), 1.0f, "inline.json", error);
    ASSERT_TRUE(data) << error;
    Skeleton sk(data);
    float xy[8];
    static_cast<const RegionAttachment*>(sk.findSlot("a")->attachment())->computeWorldVertices(*sk.findSlot("a"), xy);
    // The corners span 20 by 40 but are centred on (0, 1), not the origin: more was trimmed below
    // the image than above it.
    const float corners[] = {-10, -19, -10, 21, 10, 21, 10, -19};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(xy[i], corners[i], 1e-4) << i;

    MeshAttachment mesh("m");
    mesh.region = RegionRef::from(*atlas->findRegion("turned"));
    // Mesh coordinates are relative to the region, with 1 as the bottom edge. They must land on
    // the same page corners as the "turned" row: (0.9, 0.4) for bottom-left and (0.5, 0.0) for
    // top-right.
    mesh.regionUVs = {0, 1, 1, 0};  // the image's bottom-left and top-right
    mesh.update();
    const float expected[] = {0.9f, 0.4f, 0.5f, 0.0f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(mesh.uvs()[i], expected[i], 1e-6) << i;
}
