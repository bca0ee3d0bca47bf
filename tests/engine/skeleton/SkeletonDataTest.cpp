/*
 * Checks how skeleton JSON and atlases become shared skeleton data, and how unusable input is
 * refused. Good files go through loadFile or parse and their bones, slots, events and attachments
 * are compared with known values. Bad input goes straight into parse, which returns null and fills
 * an error string that starts with the given file name. The file and folder checks report problems
 * through strings in the same way. The last test damages real files and plays whatever still
 * parses.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonCheck.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/engine/skeleton/SkeletonFixtures.h"

using namespace eng;
using namespace eng::skel;
using skeltest::asset;
using skeltest::fixture;

namespace {
// An unreadable file gives empty text, so a caller sees a parse failure or has to test for
// emptiness itself.
std::string readAll(const std::string& path) { return FileUtils::readTextAt(path).value_or(""); }
}  // namespace

// Game code looks these up by name, so renaming one in the sample would show here first.
TEST(SkeletonData, SampleUnitHasWhatTheGameNames) {
    auto atlas = Atlas::loadFile(asset("gorrun.atlas"));
    ASSERT_TRUE(atlas);
    auto data = SkeletonJson::loadFile(asset("gorrun.json"), atlas.get());
    ASSERT_TRUE(data);
    for (const char* a : {"idle", "walk", "attack", "hit", "hit0", "hit1", "fell", "lie", "downlie", "rise", "die",
                          "provoke", "blink", "jump_pre", "jump_up", "jump_down", "land", "defend"})
        EXPECT_TRUE(data->findAnimation(a)) << a;
    // A lookup by name gives an index, and a negative one means that the name was not found.
    for (const char* b : {"root", "htgr", "hptgr"}) EXPECT_GE(data->findBoneIndex(b), 0) << b;
    for (const char* s : {"bd", "ba", "101", "102", "103", "104", "105", "106", "wsc", "wqd", "wqq"})
        EXPECT_GE(data->findSlotIndex(s), 0) << s;
    EXPECT_TRUE(data->findSkin("skin1") && data->findSkin("skin2") && data->defaultSkin);
    for (const char* e : {"attack_begin", "attack_end", "stun_end", "projectile", "sound"})
        EXPECT_TRUE(data->findEvent(e)) << e;
    EXPECT_EQ(data->version, "3.6.53");
    EXPECT_FLOAT_EQ(data->findAnimation("attack")->duration(), 0.6f);
    EXPECT_EQ(data->countEvents("skill1", "projectile"), 2);
    EXPECT_EQ(data->countEvents("attack", "attack_begin"), 1);
    EXPECT_EQ(data->bones[data->findBoneIndex("weapon")].inherit, BoneInherit::NoScale);
    EXPECT_EQ(data->slots[data->findSlotIndex("wqd")].blend, SkeletonBlend::Additive);
    // The colour's alpha is a byte scaled to the range 0 to 1: 128 / 255 is about 0.502.
    EXPECT_NEAR(data->slots[data->findSlotIndex("wqd")].color.a, 128 / 255.0f, 1e-6);
}

TEST(SkeletonData, EventValuesDefaultFromTheEventAndKeysOverride) {
    auto data = skeltest::loadFixture("timing.json");
    ASSERT_TRUE(data);
    const auto& events = data->findAnimation("loop")->lastEventTimeline()->events();
    ASSERT_EQ(events.size(), 3u);
    // The first key takes its values from the event's definition: 0, 0.5 and "base". The second
    // replaces the string with "mid".
    EXPECT_EQ(events[0].intValue, 0);
    EXPECT_FLOAT_EQ(events[0].floatValue, 0.5f);
    EXPECT_EQ(events[0].stringValue, "base");
    EXPECT_EQ(events[1].stringValue, "mid");
    EXPECT_EQ(events[2].name(), "ping");
    // An animation whose duration is 0 is still valid data, and other tests play it.
    EXPECT_FLOAT_EQ(data->findAnimation("zero")->duration(), 0.0f);
    EXPECT_FLOAT_EQ(data->findAnimation("curves")->duration(), 2.0f);
}

TEST(SkeletonData, EventCountByPrefix) {
    auto data = skeltest::loadFixture("timing.json");
    ASSERT_TRUE(data);
    // An empty prefix matches every key, so "hits" gives 3. An animation without events and one
    // that does not exist both give 0.
    const struct { const char* anim; const char* prefix; int count; } cases[] = {
        {"hits", "hit", 2},      // hit and hit_end, not hurt
        {"hits", "h", 3},        {"hits", "", 3},          {"hits", "hit_end_x", 0},
        {"hits", "hurt", 1},     {"loop", "ping", 3},      {"noevents", "", 0},
        {"missing", "hit", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data->countEvents(c.anim, c.prefix), c.count) << c.anim << " / " << c.prefix;
}

TEST(SkeletonData, MeshesAndPointsAreRead) {
    auto data = skeltest::loadFixture("mesh.json");
    ASSERT_TRUE(data);
    // Lookup returns the base attachment type, so the cast is only right if the type check below
    // it holds.
    const auto* plain = static_cast<const MeshAttachment*>(data->defaultSkin->getAttachment(0, "plain"));
    ASSERT_TRUE(plain && plain->type() == AttachmentType::Mesh);
    EXPECT_EQ(plain->triangles.size(), 3u);
    EXPECT_TRUE(plain->bones.empty());
    const auto* weighted = static_cast<const MeshAttachment*>(data->defaultSkin->getAttachment(1, "weighted"));
    ASSERT_TRUE(weighted);
    // For each vertex the list gives a bone count and then that many bone indices: [1, 1] is bone
    // 1 alone, [2, 1, 2] is bones 1 and 2, and [1, 2] is bone 2 alone.
    EXPECT_EQ(weighted->bones, (std::vector<int>{1, 1, 2, 1, 2, 1, 2}));
    // Three vertices with an x and a y each, however many bones weigh on them.
    EXPECT_EQ(weighted->worldVerticesLength, 6);
    EXPECT_EQ(data->defaultSkin->getAttachment(2, "pt")->type(), AttachmentType::Point);
}

TEST(SkeletonData, ParsesOnAWorkerThread) {
    auto atlas = Atlas::loadFile(asset("gorrun.atlas"));
    ASSERT_TRUE(atlas);
    // The text is read before the thread starts, so the worker does nothing but parse. The atlas,
    // the text and the error string all outlive it.
    const std::string text = readAll(asset("gorrun.json"));
    std::shared_ptr<const SkeletonData> fromWorker;
    std::string error;
    std::thread worker([&] { fromWorker = SkeletonJson::parse(text, atlas.get(), 1.0f, "gorrun.json", error); });
    // The join must come before the result or the error is read, since the worker writes both
    // without a lock.
    worker.join();
    ASSERT_TRUE(fromWorker) << error;
    EXPECT_EQ(fromWorker->animations.size(), 19u);
}

TEST(SkeletonData, SkinAtlasRegionsReachTheAttachments) {
    auto base = Atlas::loadFile(asset("gorrun.atlas"));
    auto skin = Atlas::loadFile(asset("gorrun2.atlas"));
    ASSERT_TRUE(base && skin);
    // Has to run before the skeleton is loaded, because attachments take their regions from the
    // atlas while the file is parsed. The result is the number of regions replaced.
    EXPECT_EQ(base->replaceRegions(*skin), 2);
    auto data = SkeletonJson::loadFile(asset("gorrun.json"), base.get());
    ASSERT_TRUE(data);
    const int head = data->findSlotIndex("head");
    const auto* att = static_cast<const RegionAttachment*>(data->defaultSkin->getAttachment(head, "head"));
    ASSERT_TRUE(att && att->hasRegion);
    EXPECT_EQ(att->region.page->name, "gorrun2.png");
    const auto* body = static_cast<const RegionAttachment*>(data->defaultSkin->getAttachment(data->findSlotIndex("body"), "body"));
    // A region that the skin atlas does not replace still points to the base page.
    EXPECT_EQ(body->region.page->name, "gorrun.png");
}

TEST(SkeletonData, ScaleMultipliesLengths) {
    std::string error;
    auto data = SkeletonJson::parse(readAll(fixture("timing.json")), nullptr, 2.0f, "timing.json", error);
    ASSERT_TRUE(data);
    // The file's offset of 10 doubles to 20, while the rotation stays at 90 because angles are not
    // lengths.
    EXPECT_FLOAT_EQ(data->bones[1].x, 20);
    EXPECT_FLOAT_EQ(data->bones[1].rotation, 90);
}

TEST(SkeletonData, MalformedFilesAreRejectedWithTheirName) {
    // This fragment and the next end in a comma, so a case can put them after an opening brace and
    // add only the part it wants refused.
    const std::string bones = R"("bones": [ { "name": "root" } ], )";
    const std::string slot = R"("slots": [ { "name": "a", "bone": "root" } ], )";
    // Each row breaks one rule. In "weighted too short", two plain vertices would need 4 numbers,
    // so the 3 given are read as weighted: one bone, index 0, x 1, and then the y and the weight
    // are lacking. In "weighted bad bone" the layout is complete, but bone 7 does not exist where
    // there is one bone. In "mesh bad triangle", index 5 exceeds the last of two vertices.
    const struct { const char* what; std::string text; } cases[] = {
        {"empty", ""},
        {"not an object", "[]"},
        {"truncated", readAll(fixture("truncated.json"))},
        {"bones not array", R"({ "bones": 5 })"},
        {"nameless bone", R"({ "bones": [ { "x": 1 } ] })"},
        {"unknown parent", R"({ "bones": [ { "name": "a", "parent": "b" } ] })"},
        {"duplicate bone", R"({ "bones": [ { "name": "a" }, { "name": "a" } ] })"},
        {"unknown transform", R"({ "bones": [ { "name": "a", "transform": "sideways" } ] })"},
        {"slot without bone", "{" + bones + R"("slots": [ { "name": "a", "bone": "x" } ] })"},
        {"bad colour", "{" + bones + R"("slots": [ { "name": "a", "bone": "root", "color": "zz00zz00" } ] })"},
        {"bad blend", "{" + bones + R"("slots": [ { "name": "a", "bone": "root", "blend": "glow" } ] })"},
        {"skin for unknown slot", "{" + bones + R"("skins": { "default": { "q": { "x": {} } } } })"},
        {"path attachment", "{" + bones + slot + R"("skins": { "default": { "a": { "p": { "type": "path" } } } } })"},
        {"linked mesh without parent", "{" + bones + slot + R"("skins": { "default": { "a": { "p": { "type": "linkedmesh", "parent": "q" } } } } })"},
        {"clipping attachment", "{" + bones + slot + R"("skins": { "default": { "a": { "p": { "type": "clipping" } } } } })"},
        {"box without vertices", "{" + bones + slot + R"("skins": { "default": { "a": { "b": { "type": "boundingbox", "vertexCount": 2 } } } } })"},
        {"weighted too short", "{" + bones + slot + R"("skins": { "default": { "a": { "b": { "type": "boundingbox", "vertexCount": 2, "vertices": [ 1, 0, 1 ] } } } } })"},
        {"weighted bad bone", "{" + bones + slot + R"("skins": { "default": { "a": { "b": { "type": "boundingbox", "vertexCount": 1, "vertices": [ 1, 7, 0, 0, 1 ] } } } } })"},
        {"mesh bad triangle", "{" + bones + slot + R"("skins": { "default": { "a": { "m": { "type": "mesh", "uvs": [0,0,1,1], "triangles": [0,1,5], "vertices": [0,0,1,1] } } } } })"},
        {"ik bone is its own target", "{" + bones + R"("ik": [ { "name": "k", "bones": ["root"], "target": "root" } ] })"},
        {"ik stretch", R"({ "bones": [ { "name": "root" }, { "name": "t" } ], "ik": [ { "name": "k", "bones": ["root"], "target": "t", "stretch": true } ] })"},
        {"ik chain not parent and child", R"({ "bones": [ { "name": "root" }, { "name": "t" }, { "name": "u" } ], "ik": [ { "name": "k", "bones": ["root", "t"], "target": "u" } ] })"},
        {"transform constraints", "{" + bones + R"("transform": [ { "name": "k", "bones": ["root"], "target": "root" } ] })"},
        {"version 4", R"({ "skeleton": { "spine": "4.1.17" } })"},
        {"unknown event key", "{" + bones + R"("animations": { "a": { "events": [ { "time": 0, "name": "nope" } ] } } })"},
        {"keys out of order", "{" + bones + R"("animations": { "a": { "bones": { "root": { "rotate": [ { "time": 1 }, { "time": 0.5 } ] } } } } })"},
        {"negative time", "{" + bones + R"("animations": { "a": { "bones": { "root": { "rotate": [ { "time": -1 } ] } } } } })"},
        {"unknown bone timeline", "{" + bones + R"("animations": { "a": { "bones": { "root": { "wiggle": [] } } } } })"},
        {"timeline not array", "{" + bones + R"("animations": { "a": { "bones": { "root": { "rotate": 3 } } } } })"},
        {"bad curve", "{" + bones + R"("animations": { "a": { "bones": { "root": { "rotate": [ { "curve": [1, 2] } ] } } } } })"},
        {"animation not object", "{" + bones + R"("animations": { "a": 5 } })"},
        {"draw order bad offset", "{" + bones + slot + R"("animations": { "a": { "drawOrder": [ { "offsets": [ { "slot": "a", "offset": 4 } ] } ] } } })"},
        {"deform unknown attachment", "{" + bones + slot + R"("animations": { "a": { "deform": { "default": { "a": { "zz": [] } } } } } })"},
        {"ik timeline of an unknown constraint", "{" + bones + R"("animations": { "a": { "ik": { "k": [ { "time": 0 } ] } } } })"},
        {"path timeline", "{" + bones + R"("animations": { "a": { "paths": { "k": { "position": [ { "time": 0 } ] } } } } })"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SkeletonJson::parse(c.text, nullptr, 1.0f, "bad.json", error)) << c.what;
        // A search from the back limited to position 0 finds the text only at the very start, so
        // this checks that the message begins with the file name.
        EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << c.what << ": " << error;
    }
    // A region the atlas lacks.
    auto atlas = Atlas::loadFile(fixture("fixture.atlas"));
    std::string error;
    // The table above passes a null atlas, where regions are not looked up. Here an atlas is
    // given, so a region path it does not hold is an error that names the path.
    EXPECT_FALSE(SkeletonJson::parse("{" + bones + slot + R"("skins": { "default": { "a": { "r": { "path": "nothere" } } } } })",
                                     atlas.get(), 1.0f, "bad.json", error));
    EXPECT_NE(error.find("nothere"), std::string::npos);
}

TEST(SkeletonData, AFailedLoadWritesTheErrorLine) {
    std::vector<std::string> lines;
    // The sink keeps a reference to the local vector, so it must be removed before this test
    // returns.
    setLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(SkeletonJson::loadFile(fixture("truncated.json"), nullptr));
    EXPECT_FALSE(SkeletonJson::loadFile(fixture("absent.json"), nullptr));
    // Removed ahead of the assertion below, which could leave the test early with the sink still
    // in place.
    setLogSink(nullptr);
    // Two failed loads write two lines each: 0 and 1 for the truncated file, 2 and 3 for the
    // absent one. The second line of each pair names the file.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("function:"), std::string::npos);
    EXPECT_NE(lines[1].find("truncated.json"), std::string::npos);
    EXPECT_NE(lines[3].find("absent.json"), std::string::npos);
}

TEST(SkeletonCheck, ChecksSkeletonAtlasAndPages) {
    std::string error;
    EXPECT_TRUE(checkSkeletonFile(asset("gorrun.json"), asset("gorrun.atlas"), error)) << error;
    // Each failing call breaks one input and expects the message to name it: here the atlas, below
    // a page image and then the skeleton.
    EXPECT_FALSE(checkSkeletonFile(asset("gorrun.json"), fixture("nothere.atlas"), error));
    EXPECT_NE(error.find("nothere.atlas"), std::string::npos);
    EXPECT_FALSE(checkSkeletonFile(asset("gorrun.json"), fixture("fixture.atlas"), error));  // its pages are absent
    EXPECT_NE(error.find("fix1.png"), std::string::npos);
    EXPECT_FALSE(checkSkeletonFile(fixture("truncated.json"), asset("gorrun.atlas"), error));
    EXPECT_NE(error.find("truncated.json"), std::string::npos);
}

TEST(SkeletonCheck, ChecksAFolder) {
    std::vector<std::string> errors;
    // gorrun, nvyao and their skin atlases, hand and zhanligundong; the title's, the loading
    // view's and the hub's gameLogin, loadingEffect, shitou, men, jian, dajian, warriornew and
    // archer; the battle's warrior, pup, stalker, hit_slash, hit_heavy, blood, ring and fx_skill1; the
    // result screens' daoju_icon_fx
    EXPECT_EQ(checkSkeletonFolder(std::string(ZEL_ASSETS) + "/spine", errors), 23);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The fixtures: skeletons without atlases, atlases without pages, a truncated file.
    EXPECT_GT(checkSkeletonFolder(std::string(ZEL_TEST_FIXTURES) + "/skeleton", errors), 4);
    // Problems are gathered across the whole folder; the check does not stop at the first.
    EXPECT_GT(errors.size(), 4u);
    // Emptied so that the size below counts the missing folder's error alone.
    errors.clear();
    EXPECT_EQ(checkSkeletonFolder(fixture("no-such-folder"), errors), 0);
    EXPECT_EQ(errors.size(), 1u);
}

// Every seventh prefix and a run of seeded byte changes of a real file: each either parses into
// data that animates, or is rejected with a message. Never a crash (the sanitizers watch).
namespace {
// Takes one damaged text through the path a real file would follow. A refusal must carry a
// message; anything accepted must survive set-up, playback of every animation and the world
// transforms.
void exerciseDamaged(const std::string& text) {
    std::string error;
    auto data = SkeletonJson::parse(text, nullptr, 1.0f, "damaged.json", error);
    if (!data) {
        EXPECT_EQ(error.rfind("damaged.json: ", 0), 0u);
        return;
    }
    Skeleton sk(data);
    AnimationState state(sk);
    for (const auto& a : data->animations) {
        // One skeleton and one state serve all the animations, so each starts on whatever pose the
        // previous one left.
        state.setAnimation(0, a->name(), true);
        state.update(0.3f);
        // The two steps add up to 1.2 s, so an animation shorter than that also goes through its
        // loop point.
        state.update(0.9f);
        sk.updateWorldTransform();
    }
}
}  // namespace

TEST(SkeletonData, DamagedFilesNeverCrash) {
    // Characters that carry meaning in JSON, so a change tends to alter structure or numbers and
    // not just the letters of a name.
    const char alphabet[] = "{}[],:\"0123456789-.e ";
    // A fixed start value gives the same damage on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    // A linear congruential step that wraps at 32 bits. The low bits of such a sequence repeat
    // after a short period, so the lowest eight are dropped before the value is reduced to a
    // position.
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (const char* file : {"timing.json", "mesh.json", "skins.json", "ik.json"}) {
        const std::string text = readAll(fixture(file));
        // An empty text would leave the prefix loop with nothing to do and make the modulo by
        // t.size() below a division by zero.
        ASSERT_FALSE(text.empty()) << file;
        // Starts with the empty text, then the first 7 characters, then 14 and so on, so the cut
        // falls in many different places in the structure.
        for (size_t n = 0; n < text.size(); n += 7) exerciseDamaged(text.substr(0, n));
        for (int i = 0; i < 300; ++i) {
            // Every round starts again from the intact text, so damage does not pile up beyond
            // three changes.
            std::string t = text;
            // The size of the array includes the terminating zero, which the subtraction keeps out
            // of the choice.
            for (int k = 0; k < 3; ++k) t[next() % t.size()] = alphabet[next() % (sizeof alphabet - 1)];
            exerciseDamaged(t);
        }
    }
}
