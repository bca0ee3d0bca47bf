// Maps read from small TMX texts, the borderline crossing table, the camera's clamps, follow,
// moves and shakes on a seeded cosmetic stream, and the sound pickers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "battle/BattleSounds.h"
#include "battle/Camera.h"
#include "battle/GameScene.h"
#include "battle/Map.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tmx/TileMapInfo.h"
#include "objects/Object.h"
#include "objects/Player.h"

namespace zel::test {
namespace {

// A 10 x 5 map of 64 px tiles (320 px high) with the given object groups.
eng::TileMapInfo parse(const std::string& groups) {
    // The sheet is 640 x 320 px, and its y runs down from the top, as TMX stores it. The expected
    // values in the tests below all derive from that height of 320.
    const std::string xml =
        "<?xml version=\"1.0\"?><map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" "
        "width=\"10\" height=\"5\" tilewidth=\"64\" tileheight=\"64\">" + groups + "</map>";
    eng::TileMapInfo info;
    std::string error;
    // An expectation rather than an assertion, because gtest's fatal assertions need a function
    // that returns void. A failed parse is reported with its error text, and the half-filled info
    // still goes back to the caller.
    EXPECT_TRUE(eng::TileMapInfo::parse(xml, "fixture.tmx", {}, info, error)) << error;
    return info;
}

// The odd objects are deliberate: the hero's point stands between the two mob points, the
// one-point line comes before the ledge, port "c" has no isActivate property, and a second port
// "a" comes last. Reordering them or tidying them away would leave the tests below passing without
// checking those cases.
const char* const FULL =
    "<objectgroup name=\"actArea\"><object id=\"1\" name=\"actArea\" x=\"40\" y=\"200\" width=\"500\" height=\"100\"/></objectgroup>"
    "<objectgroup name=\"spawnInfo\"><object id=\"2\" name=\"m0\" x=\"300\" y=\"250\"><point/></object>"
    "<object id=\"3\" name=\"heroSpawn\" x=\"100\" y=\"260\"><point/></object>"
    "<object id=\"4\" name=\"m1\" x=\"400\" y=\"270\"><point/></object></objectgroup>"
    "<objectgroup name=\"item\"><object id=\"5\" name=\"i\" x=\"200\" y=\"300\"><point/></object></objectgroup>"
    "<objectgroup name=\"borderline\"><object id=\"6\" name=\"wall\" x=\"250\" y=\"300\"><polyline points=\"0,0 0,-50\"/></object>"
    "<object id=\"7\" name=\"dot\" x=\"100\" y=\"300\"><polyline points=\"0,0\"/></object>"
    "<object id=\"8\" name=\"ledge\" x=\"300\" y=\"300\"><polyline points=\"0,0 100,0\"/></object></objectgroup>"
    "<objectgroup name=\"port\"><object id=\"9\" name=\"a\" x=\"0\" y=\"220\" width=\"50\" height=\"80\">"
    "<properties><property name=\"isActivate\" type=\"int\" value=\"1\"/></properties></object>"
    "<object id=\"10\" name=\"b\" x=\"60\" y=\"220\" width=\"50\" height=\"80\">"
    "<properties><property name=\"isActivate\" type=\"int\" value=\"0\"/></properties></object>"
    "<object id=\"11\" name=\"c\" x=\"120\" y=\"220\" width=\"50\" height=\"80\"/>"
    "<object id=\"12\" name=\"a\" x=\"500\" y=\"220\" width=\"50\" height=\"80\"/></objectgroup>";

TEST(MapReading, PointsPolylinesAndPortalsInWorldUnits) {
    const Map map("fixture", parse(FULL));
    // y up from the map's bottom (320 px), then doubled into depth for areas and portals.
    EXPECT_EQ(map.getActRect().origin, eng::Vec2(40.f, 40.f));
    // The area's y of 200 plus its height of 100 ends at 300, which is 20 above the bottom and so
    // 40 in depth. Its height of 100 becomes 200, while x and width stay as they are.
    EXPECT_EQ(map.getActRect().size, eng::Size(500.f, 200.f));
    // Spawn points are flipped but not doubled: 320 - 260 gives 60. Code that places an object
    // from one of these points has to double y itself to get a depth.
    EXPECT_EQ(map.getHeroSpawnPoint(), eng::Vec2(100.f, 60.f));
    ASSERT_EQ(map.getMobSpawnPoints().size(), 2u);  // file order, the hero's point left out
    EXPECT_EQ(*map.getMobSpawnPoint(1), eng::Vec2(400.f, 50.f));
    // An index outside the list, past the end or negative, gives null and not the nearest point.
    EXPECT_EQ(map.getMobSpawnPoint(2), nullptr);
    EXPECT_EQ(map.getMobSpawnPoint(-1), nullptr);
    EXPECT_EQ(*map.getItemSpawnPoint(0), eng::Vec2(200.f, 20.f));
    ASSERT_EQ(map.borderlines.size(), 3u);
    // The wall starts at y 300, 20 above the bottom, and its second point lies 50 px higher on the
    // sheet: 2 * (20 + 50) = 140.
    EXPECT_EQ(map.borderlines[0][1], eng::Vec2(250.f, 140.f));  // (x0 + px, 2 (y0 - py))
    struct Port {
        const char* name;
        int activate;
        float x;
    } const ports[] = {{"a", Portal::ACTIVE, 0.f}, {"b", Portal::INACTIVE, 60.f}, {"c", Portal::NONE, 120.f}};
    // The second "a" stands at x 500. The expected x of 0 in the table shows that the earlier port
    // was kept and not overwritten.
    EXPECT_EQ(map.portals.size(), 3u);  // of two named "a" the first wins
    for (const Port& p : ports) {
        const Portal* portal = map.getPortal(p.name);
        ASSERT_NE(portal, nullptr) << p.name;
        // Port "c" has no isActivate property and reads as NONE, which differs from the INACTIVE
        // of an explicit 0.
        EXPECT_EQ(portal->getActivate(), p.activate) << p.name;
        // The ports reach down to 220 + 80 = 300 on the sheet, so their depth starts at 2 * 20 =
        // 40. Their height of 80 doubles to 160.
        EXPECT_EQ(portal->getRect().origin, eng::Vec2(p.x, 40.f)) << p.name;
        EXPECT_EQ(portal->getRect().size.height, 160.f) << p.name;
    }
    // Strictly inside: the border is outside.
    EXPECT_FALSE(Map::pointInRect(map.getPortal("a")->getRect(), {0.f, 100.f}));
    EXPECT_TRUE(Map::pointInRect(map.getPortal("a")->getRect(), {1.f, 100.f}));
}

TEST(MapReading, MissingGroupsAndAreaGiveEmptyListsAndTheWholeMap) {
    std::vector<std::string> errors;
    eng::setLogSink([&](eng::LogLevel level, const std::string& line) {
        if (level == eng::LogLevel::Error) errors.push_back(line);
    });
    // The actArea group exists but holds no object, and the other groups are absent altogether.
    // Both forms of lack have to end in a usable map.
    const Map map("bare", parse("<objectgroup name=\"actArea\"/>"));
    // The sink writes into the local error list by reference, so it is removed before the first
    // assertion that could leave the test early.
    eng::setLogSink({});
    // The fallback area covers the whole sheet, with its height doubled into depth as for a drawn
    // area: 320 becomes 640.
    EXPECT_EQ(map.getActRect().size, eng::Size(640.f, 640.f));
    EXPECT_TRUE(map.getMobSpawnPoints().empty());
    EXPECT_TRUE(map.getItemSpawnPoints().empty());
    EXPECT_TRUE(map.portals.empty());
    EXPECT_FALSE(map.iscrossBorderline(0.f, 0.f, 600.f, 600.f));
    // A map without a borderline group is normal and logs nothing. Only the four lacks listed here
    // are errors, and each line has to name the map's file.
    ASSERT_EQ(errors.size(), 4u);  // act area, spawn points, item points, portals
    for (const auto& e : errors) EXPECT_NE(e.find("bare.tmx"), std::string::npos) << e;
}

TEST(MapReading, BorderlineCrossings) {
    const Map map("fixture", parse(FULL));
    // wall: x 250, y 40..140; ledge: y 40, x 300..400; the one-point line is skipped, not the rest.
    struct Case {
        float x1, y1, x2, y2;
        bool cross;
        const char* what;
    } const cases[] = {
        {200, 90, 300, 90, true, "through the wall"},
        {200, 150, 300, 150, false, "above its end"},
        {250, 140, 260, 200, true, "touching its end point"},
        {260, 40, 260, 140, false, "parallel, apart"},
        {350, 0, 350, 100, true, "through the ledge"},
        {100, 50, 100, 100, false, "through the one-point line's place"},
    };
    // A touch counts as a crossing: the path starting at (250, 140) begins exactly on the wall's
    // upper end. The path at depth 150 passes 10 above that end and is free. The ledge comes after
    // the one-point line in the list, so its case also shows that the search goes on past a line
    // without segments.
    for (const Case& c : cases) EXPECT_EQ(map.iscrossBorderline(c.x1, c.y1, c.x2, c.y2), c.cross) << c.what;
}

// Every borderline of the pack's maps lies strictly inside the walkable strip's depth range: a
// line that reached the clamped edge would leave a pocket between them, entered around the
// line's end, whose only way out is back (a hero walking right along the back edge stood there
// with the stick held right). A walk along either edge crosses no line.
TEST(MapReading, PackBorderlinesLeaveNoPocketAtTheStripEdges) {
    // The file root belongs to a singleton shared by the whole test process, so the old value is
    // kept and put back after the loop.
    auto& files = eng::FileUtils::instance();
    const std::string root = files.root();
    files.setRoot(ZEL_ASSETS);
    // With an error code the iterator does not throw when the folder cannot be opened. It is then
    // equal to the end iterator and the loop body never runs, which the map count at the end turns
    // into a failure.
    std::error_code ec;
    int maps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZEL_ASSETS) + "/map", ec)) {
        if (entry.path().extension() != ".tmx") continue;
        const std::string name = entry.path().stem().string();
        auto info = eng::TileMapInfo::load("map/" + name + ".tmx");
        ASSERT_TRUE(info) << name;
        const Map map(name, *info, true);
        ++maps;
        const eng::Rect& area = map.getActRect();
        for (const auto& line : map.borderlines)
            for (const eng::Vec2& p : line) {
                EXPECT_GT(p.y, area.getMinY()) << name << ": a line point at the front edge";
                EXPECT_LT(p.y, area.getMaxY()) << name << ": a line point at the back edge";
            }
        // The walk goes along both depth limits in 2 px steps and keeps 80 px away from the left
        // and right ends. The assertion stops at the first crossing, so one bad line does not
        // produce a failure for each further step.
        for (float depth : {area.getMinY(), area.getMaxY()})
            for (float x = area.getMinX() + 80.f; x < area.getMaxX() - 80.f; x += 2.f)
                ASSERT_FALSE(map.iscrossBorderline(x, depth, x + 2.f, depth)) << name << " at " << x << ", " << depth;
    }
    files.setRoot(root);
    EXPECT_GT(maps, 0);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shakes draw from the seeded random stream, so each test starts from the same seed,
        // whatever ran before it.
        eng::seedAll(3);
        model.map = std::make_unique<Map>("fixture", parse(FULL));
        hero.pos.x = 0.f;
    }
    // Writes the limits straight into the map, so one camera can be tried against several areas
    // without another TMX text. The arguments are edges, while the rectangle wants a width: 100
    // and 600 give 500.
    void area(float minX, float maxX) { model.map->actRect = eng::Rect(minX, 0.f, maxX - minX, 200.f); }
    GameScene model;
    Player hero;
};

TEST_F(CameraTest, ClampsToTheActArea) {
    Camera cam(&model);
    cam.setFocus(&hero);
    struct Case {
        float minX, maxX, focus, x;
        const char* what;
    } const cases[] = {
        {0, 2000, 1000, 600, "inside: centred"},
        {0, 2000, 100, 0, "left edge"},
        {0, 2000, 1950, 1200, "right edge"},
        {100, 600, 300, -200, "narrower than the view: the right clamp wins"},
    };
    // The view is 800 wide, so a centred camera stands 400 left of its focus: 1000 gives 600. At
    // 1950 the right limit is 2000 - 800 = 1200. In the narrow area the centred value is -100, the
    // left limit would give 100 and the right one 600 - 800 = -200, which is the result.
    for (const Case& c : cases) {
        area(c.minX, c.maxX);
        hero.pos.x = c.focus;
        cam.relocate();
        EXPECT_FLOAT_EQ(cam.x, c.x) << c.what;
    }
}

TEST_F(CameraTest, FollowsTenPixelsAFrameThenSnaps) {
    area(0, 5000);
    Camera cam(&model);
    cam.setFocus(&hero);
    hero.pos.x = 1000.f;
    // Puts the camera at 600 at once, so that the count below measures only the second move, from
    // 600 to 905.
    cam.relocate();
    hero.pos.x = 1305.f;  // 305 px away
    int steps = 0;
    // Comparing floats exactly works here because the positions are whole numbers. The cap of 100
    // steps turns a camera that never arrives into a failed count instead of a hang.
    while (cam.x != 905.f && steps < 100) {
        cam.updateFocus();
        ++steps;
    }
    EXPECT_EQ(steps, 31);  // 30 steps of 10, then the last 5 at once
}

TEST_F(CameraTest, ShakeTypesMoveTheirAxesAndDecayToNothing) {
    area(0, 5000);
    struct Case {
        int type;
        float amp;
        bool x, y;
    } const cases[] = {{0, 1, true, true}, {4, 4, true, false}, {8, 7, false, true}, {6, 7, true, true}};
    for (const Case& c : cases) {
        Camera cam(&model);
        cam.shake(c.type, 0.5f, 0);
        float maxX = 0.f, maxY = 0.f;
        // Forty frames of 1/60 s are about 0.67 s, longer than the shake's 0.5 s, so the loop
        // covers both the movement and its end.
        for (int i = 0; i < 40; ++i) {
            // The offsets come back through the references. They start at zero in each frame, so
            // an axis that the shake leaves alone stays zero and the maximum shows it.
            float x = 0.f, y = 0.f;
            cam.updateShake(1.f / 60.f, x, y);
            maxX = std::max(maxX, std::fabs(x));
            maxY = std::max(maxY, std::fabs(y));
        }
        // Checks both directions: an axis marked true has to move at least once, and one marked
        // false must not move at all.
        EXPECT_EQ(maxX > 0.f, c.x) << c.type;
        EXPECT_EQ(maxY > 0.f, c.y) << c.type;
        EXPECT_LE(maxX, c.amp) << c.type;
        EXPECT_LE(maxY, c.amp) << c.type;
        EXPECT_FALSE(cam.shaking);
        float x = 0.f, y = 0.f;
        cam.updateShake(1.f / 60.f, x, y);
        EXPECT_EQ(x, 0.f);
    }
    // Ignored: a type past 8, a duration of 0 (it would divide by zero).
    Camera cam(&model);
    cam.shake(9, 1.f, 0);
    cam.shake(3, 0.f, 0);
    EXPECT_FALSE(cam.shaking);
    // The same seed shakes the same way.
    auto trace = [&] {
        // The seed is set again inside the lambda. Without it the second run would go on where the
        // first left the stream, and the two traces would differ.
        eng::seedAll(5);
        Camera c(&model);
        c.shake(3, 0.3f, 0);
        std::vector<float> xs;
        for (int i = 0; i < 10; ++i) {
            float x = 0.f, y = 0.f;
            c.updateShake(1.f / 60.f, x, y);
            xs.push_back(x);
        }
        return xs;
    };
    EXPECT_EQ(trace(), trace());
}

TEST_F(CameraTest, ScriptedMovesArriveAndASpeedOfNothingSnaps) {
    Camera cam(&model);
    cam.move(100.f, 50.f);
    EXPECT_FLOAT_EQ(cam.moveRemaining, 100.f);
    // Given while the first move still has its 100 px to go. It replaces that move, and nothing of
    // the old distance is left over.
    cam.move(300.f, 0.f);
    EXPECT_FLOAT_EQ(cam.x, 300.f);
    EXPECT_FLOAT_EQ(cam.moveRemaining, 0.f);
}

TEST(SoundPickers, NeverTheSameTwiceAndAFamilyOfOneGivesItsName) {
    eng::seedAll(9);
    // The pickers remember their last name across tests, so seeding alone would not fix the first
    // draw.
    resetSoundPickers();
    EXPECT_NE(getSwordSound(), "sword1");  // the memory starts at the first name
    // Starts with a sword name, so the first comparison in the loop is between two families. The
    // rule for arrows is tested from the second draw on.
    std::string last = getSwordSound();
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string s = getArrowSound();
        EXPECT_NE(s, last);
        last = s;
        seen.insert(s);
    }
    // Avoiding repeats must not starve a name: all three arrow names have to turn up within the
    // 200 draws.
    EXPECT_EQ(seen.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(getHitSound(), "hit2");
    auto run = [] {
        eng::seedAll(4);
        resetSoundPickers();
        std::string s;
        for (int i = 0; i < 10; ++i) s += getFallSound() + getShootSound();
        return s;
    };
    EXPECT_EQ(run(), run());
}

TEST(SoundPickers, TheGenericPickerRemembersEachArrayAndNeverRepeats) {
    eng::seedAll(5);
    resetSoundPickers();
    static const char* const drums[] = {"drum1", "drum2"};
    static const char* const bells[] = {"bell1", "bell2", "bell3"};
    static const char* const lone[] = {"lone"};
    // With two names and the first one barred, only the second is left, so this result does not
    // depend on the seed. From here on the drums have to alternate.
    EXPECT_EQ(getSound(drums, 2), "drum2") << "the memory starts at the first name";
    std::string lastDrum = "drum2", lastBell;
    for (int i = 0; i < 50; ++i) {
        const std::string d = getSound(drums, 2);
        EXPECT_NE(d, lastDrum);
        lastDrum = d;
        const std::string b = getSound(bells, 3);  // another array, its own memory
        EXPECT_NE(b, lastBell);
        lastBell = b;
    }
    EXPECT_EQ(getSound(lone, 1), "lone");  // a family of one, no endless draw
    EXPECT_EQ(getSound(lone, 1), "lone");
    EXPECT_EQ(getSound(drums, 0), "");
    // A null array gives an empty name even with a positive count, so the pointer is checked apart
    // from the count.
    EXPECT_EQ(getSound(nullptr, 3), "");
}

}  // namespace
}  // namespace zel::test
