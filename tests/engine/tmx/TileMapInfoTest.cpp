/*
 * Checks how map files are turned into a TileMapInfo, by three routes: load takes a name under the
 * FileUtils root, parse takes XML text with a reader callback for the files it refers to, and
 * checkMapFile takes a full path and reports through an error string. The first tests compare
 * sample maps with known tiles, objects and template instances, and the last two make sure bad
 * input is refused with a message naming the file. FileUtils and the log sink are shared by the
 * whole process, so a test that changes them has to put them back before it ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/tmx/TileMapInfo.h"

using namespace eng;

namespace {

// FileUtils pointed at a folder for one test.
class PackRoot {
public:
    // The old root and search paths are copied in the initialiser list, before the body replaces
    // them. Clearing the search paths keeps a file of the same name in some other folder from
    // being picked up in place of the one under test.
    explicit PackRoot(const std::string& root) : saved_(FileUtils::instance().root()), paths_(FileUtils::instance().searchPaths()) {
        FileUtils::instance().setRoot(root);
        FileUtils::instance().setSearchPaths({});
    }
    // Runs on early exits too: a failing ASSERT returns from the test body, and without this the
    // next test would inherit the wrong folder.
    ~PackRoot() {
        FileUtils::instance().setRoot(saved_);
        FileUtils::instance().setSearchPaths(paths_);
    }

private:
    std::string saved_;
    std::vector<std::string> paths_;
};

// Has no slash at its end, so code that builds a full path from it adds one.
const std::string kFixtures = ZEL_TEST_FIXTURES;

}  // namespace

// The fixtures hold one 4 by 3 map stored in six ways, so a single expected list serves them all.
// The list runs row by row from the top left, with 0 for an empty cell and the flip flags still
// set in the high bits of a gid.
TEST(TmxLayers, EveryEncodingGivesTheSameTiles) {
    PackRoot root(kFixtures);
    const std::vector<uint32_t> expected = {1, 2, 3, 0, 4, 5 | kTileFlipH, 6, 7, 0, 8, 1 | kTileFlipV, 2};
    for (const char* enc : {"csv", "base64", "zlib", "gzip", "zstd", "xml"}) {
        const std::string name = std::string("tmx/") + enc + ".tmx";
        std::optional<TileMapInfo> map = TileMapInfo::load(name);
        ASSERT_TRUE(map) << enc;
        ASSERT_EQ(map->layers.size(), 1u) << enc;
        const TileLayerInfo& l = map->layers[0];
        // gids keeps the raw values, flags included, while gidAt masks the flags off. Cell (1, 1)
        // is index 1 * 4 + 1 = 5, stored as 5 | kTileFlipH and read as 5; cell (2, 2) is index 10,
        // stored as 1 | kTileFlipV and read as 1.
        EXPECT_EQ(l.gids, expected) << enc;
        EXPECT_EQ(l.gidAt(1, 1), 5u) << enc;  // flags stripped
        EXPECT_EQ(l.gidAt(2, 2), 1u) << enc;
        ASSERT_EQ(map->tilesets.size(), 1u);
        const TileSetInfo& ts = map->tilesets[0];
        EXPECT_EQ(ts.source, "tmx/tiles/cobble.tsx");
        EXPECT_EQ(ts.image, "tmx/tiles/cobble.png");  // resolved beside the tileset file
        EXPECT_EQ(ts.columns, 4);
        ASSERT_NE(ts.tile(5), nullptr);
        EXPECT_EQ(ts.tile(5)->properties.at("solid"), Value(true));
        // The tileset starts at gid 1 and has eight tiles, so 8 is the last id it owns. The result
        // is compared by address, since tilesetFor points into the map's own tilesets vector.
        EXPECT_EQ(map->tilesetFor(8), &ts);
        EXPECT_EQ(map->tilesetFor(9), nullptr);  // beyond the tile count
        std::string error;
        // The checker gets the full path, unlike load, which was given the name relative to the
        // root.
        EXPECT_TRUE(checkMapFile(kFixtures + "/" + name, error)) << error;
    }
}

// The sample map is 5 rows of 64 pixels, 320 high, and object positions are expected with y
// counted upwards from its bottom edge. A rectangle therefore gives up its height as well as its
// file y, while a point gives up its file y alone.
TEST(TmxObjects, SampleMapGroupsPropertiesAndBottomUpY) {
    PackRoot root(ZEL_ASSETS);
    std::optional<TileMapInfo> map = TileMapInfo::load("map/moorland1.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width, 20);
    EXPECT_EQ(map->height, 5);
    EXPECT_EQ(map->pixelHeight(), 320.f);
    for (const char* g : {"actArea", "spawnInfo", "item", "borderline", "port"}) {
        ASSERT_NE(map->objectGroup(g), nullptr) << g;
        EXPECT_FALSE(map->objectGroup(g)->visible) << g;
    }
    // a rectangle: y of its bottom edge, counted from the map's bottom
    const MapObject* act = map->objectGroup("actArea")->object("actArea");
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->shape, MapObjectShape::Rectangle);
    EXPECT_EQ(act->y, 0.f);  // file y 200, height 120, map 320 high
    EXPECT_EQ(act->height, 120.f);
    // points keep their order; y counted from the bottom
    const auto& spawns = map->objectGroup("spawnInfo")->objects;
    ASSERT_EQ(spawns.size(), 4u);
    // Compared by index because three of the points are named "mob", so a lookup by name could not
    // tell them apart. A y of 60 here stands for 260 pixels below the top of the map, as 320 - 260
    // = 60.
    const struct { const char* name; float x, y; } points[] = {
        {"heroSpawn", 120, 60}, {"mob", 700, 70}, {"mob", 900, 30}, {"mob", 1150, 50}};
    for (size_t i = 0; i < spawns.size(); ++i) {
        EXPECT_EQ(spawns[i].shape, MapObjectShape::Point) << i;
        EXPECT_EQ(spawns[i].name, points[i].name) << i;
        EXPECT_EQ(spawns[i].x, points[i].x) << i;
        EXPECT_EQ(spawns[i].y, points[i].y) << i;
    }
    EXPECT_EQ(map->objectGroup("item")->objects.size(), 2u);
    // a polyline: its own position converted, its points as the file gives them (y down)
    const MapObject& rock = map->objectGroup("borderline")->objects.at(0);
    EXPECT_EQ(rock.shape, MapObjectShape::Polyline);
    EXPECT_EQ(rock.x, 400.f);
    EXPECT_EQ(rock.y, 20.f);
    ASSERT_EQ(rock.points.size(), 4u);
    // Points are offsets from the object's position and keep the file's downward y, so code that
    // places them must negate y. This one, (40, -60) from (400, 20), lies at (440, 80) in the
    // map's bottom-up pixels.
    EXPECT_EQ(rock.points[1].x, 40.f);
    EXPECT_EQ(rock.points[1].y, -60.f);
    EXPECT_EQ(rock.properties.at("note"), Value("boulder at the ford"));
    // typed properties
    const ObjectGroupInfo& port = *map->objectGroup("port");
    const MapObject* east = port.object("east");
    ASSERT_NE(east, nullptr);
    // The type is checked apart from the value, so that a number kept as text would fail here.
    EXPECT_EQ(east->properties.at("isActivate").type(), Value::Type::Integer);
    EXPECT_EQ(east->properties.at("isActivate").asInt(), 1);
    EXPECT_EQ(east->properties.at("target"), Value("moorland2"));
    EXPECT_EQ(east->y, 0.f);
    EXPECT_EQ(port.object("west")->properties.at("isActivate").asInt(), 0);
    // A property that the object lacks is left out of the map and not filled in with a default, so
    // callers must look before they use at().
    EXPECT_EQ(port.object("cellar")->properties.count("isActivate"), 0u);
    EXPECT_EQ(map->properties.at("theme"), Value("moorland"));
    // the image tile of the decoration layer
    const TileLayerInfo* deco = map->layer("deco");
    ASSERT_NE(deco, nullptr);
    // The cell is column 6, row 3, with rows counted from the top as in the file, unlike object
    // positions.
    const uint32_t gid = deco->gidAt(6, 3);
    const TileImage* img = map->tileImage(gid);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->frameName, "lantern01.png");
    EXPECT_EQ(img->width, 48);
    EXPECT_EQ(img->height, 96);
    // A tile cut from a shared atlas has no image of its own, so tileImage returns null for it.
    // Callers use that to tell the two kinds of tile apart.
    EXPECT_EQ(map->tileImage(map->layer("ground")->gidAt(0, 0)), nullptr);
    // The vectors are compared in order, so the names have to come in this sequence as well as be
    // complete.
    EXPECT_EQ(map->tilesetImageNames(), (std::vector<std::string>{"moorland.png", "deco.png"}));
    std::string error;
    EXPECT_TRUE(checkMapFile(std::string(ZEL_ASSETS) + "/map/moorland1.tmx", error)) << error;
}

// Parses from a string with an empty reader, which works because the tileset is written inside the
// map and no second file is needed. The map is 2 rows of 10 pixels, so y is converted against a
// height of 20.
TEST(TmxObjects, ShapesAndTileObjects) {
    const std::string xml = R"(<map orientation="orthogonal" width="2" height="2" tilewidth="10" tileheight="10">
      <tileset firstgid="1" name="t" tilewidth="10" tileheight="10" tilecount="4" columns="2"><image source="t.png" width="20" height="20"/></tileset>
      <objectgroup name="g" offsetx="3" offsety="4">
        <object id="1" name="e" x="1" y="2" width="4" height="6"><ellipse/></object>
        <object id="2" name="p" x="5" y="5"><polygon points="0,0 2,3 -1,4"/></object>
        <object id="3" name="tile" gid="2" x="0" y="20" width="10" height="10" visible="0"/>
        <object id="4" name="f" x="1" y="1"><properties>
          <property name="speed" type="float" value="1.5"/><property name="on" type="bool" value="false"/>
          <property name="tint" type="color" value="#ff336699"/><property name="lore">two
lines</property></properties></object>
      </objectgroup></map>)";
    TileMapInfo map;
    std::string error;
    ASSERT_TRUE(TileMapInfo::parse(xml, "shapes.tmx", {}, map, error)) << error;
    const ObjectGroupInfo& g = map.objectGroups.at(0);
    // The group's offset is stored beside the objects and not added to them: "e" below still has y
    // 12, not a value shifted by 4. Whoever draws or places the objects has to apply it.
    EXPECT_EQ(g.offsetX, 3.f);
    EXPECT_EQ(g.offsetY, 4.f);
    EXPECT_EQ(g.object("e")->shape, MapObjectShape::Ellipse);
    EXPECT_EQ(g.object("e")->y, 12.f);  // 20 - 2 - 6
    EXPECT_EQ(g.object("p")->shape, MapObjectShape::Polygon);
    EXPECT_EQ(g.object("p")->points.size(), 3u);
    EXPECT_EQ(g.object("tile")->shape, MapObjectShape::Tile);
    EXPECT_EQ(g.object("tile")->y, 0.f);  // a tile object's file y is its bottom edge
    EXPECT_FALSE(g.object("tile")->visible);
    const ValueMap& props = g.object("f")->properties;
    EXPECT_EQ(props.at("speed"), Value(1.5f));
    EXPECT_EQ(props.at("on"), Value(false));
    // A colour property stays the text from the file, with no conversion to a colour type.
    EXPECT_EQ(props.at("tint"), Value("#ff336699"));
    // This property has no value attribute; its text is the element's content, and the line break
    // inside it must survive.
    EXPECT_EQ(props.at("lore"), Value("two\nlines"));
}

// An object made from a template starts with the template's name, type, shape, size and
// properties, and whatever the instance states itself wins. Properties merge by key instead of
// being replaced as a set: the second row has its own gold of 50 and still carries locked.
TEST(TmxTemplates, InstancesTakeTheTemplateAndOverrideIt) {
    PackRoot root(kFixtures);
    std::optional<TileMapInfo> map = TileMapInfo::load("tmx/templates.tmx");
    ASSERT_TRUE(map);
    const ObjectGroupInfo& g = map->objectGroups.at(0);
    // Has to be an ASSERT, because the loop below uses the object's index to read the table of six
    // rows.
    ASSERT_EQ(g.objects.size(), 6u);
    // One row per object, in file order, with y already bottom-up. The crate's gid is its
    // tileset's first id, 9, plus local tile 2, with the flip flag kept on top.
    const struct {
        const char* name;
        const char* type;
        MapObjectShape shape;
        uint32_t gid;
        float x, y, width, height, rotation;
        ValueMap properties;
    } expected[] = {
        {"chest", "loot", MapObjectShape::Tile, 6, 16, 0, 16, 16, 0, {{"gold", Value(5)}, {"locked", Value(true)}}},
        {"bigChest", "loot", MapObjectShape::Tile, 6, 32, 16, 32, 32, 0, {{"gold", Value(50)}, {"locked", Value(true)}}},
        // its own tileset, absent from the map, takes the ids after the map's eight
        {"crate", "prop", MapObjectShape::Tile, 11 | kTileFlipH, 48, 32, 16, 16, 0, {}},
        {"zone", "trigger", MapObjectShape::Rectangle, 0, 0, 16, 32, 16, 0,
         {{"target", Value("moorland2")}, {"once", Value(true)}}},
        {"zone", "trigger", MapObjectShape::Ellipse, 0, 8, 36, 8, 8, 90, {{"target", Value("cellar")}, {"once", Value(true)}}},
        {"mob", "spawn", MapObjectShape::Point, 0, 40, 18, 0, 0, 0, {}},
    };
    for (size_t i = 0; i < g.objects.size(); ++i) {
        const MapObject& o = g.objects[i];
        const auto& e = expected[i];
        EXPECT_EQ(o.id, int(i + 1));
        EXPECT_EQ(o.name, e.name) << i;
        EXPECT_EQ(o.type, e.type) << i;
        EXPECT_EQ(o.shape, e.shape) << i;
        EXPECT_EQ(o.gid, e.gid) << i;
        EXPECT_EQ(o.x, e.x) << i;
        EXPECT_EQ(o.y, e.y) << i;
        EXPECT_EQ(o.width, e.width) << i;
        EXPECT_EQ(o.height, e.height) << i;
        EXPECT_EQ(o.rotation, e.rotation) << i;
        EXPECT_EQ(o.properties, e.properties) << i;
    }
    ASSERT_EQ(map->tilesets.size(), 2u);
    const TileSetInfo& crates = map->tilesets[1];
    // The tileset is found beside the template that names it, not beside the map. Its image lies
    // in another folder, yet both paths are stored relative to the content root.
    EXPECT_EQ(crates.source, "tmx/templates/crates.tsx");
    EXPECT_EQ(crates.firstGid, 9);
    EXPECT_EQ(crates.image, "tmx/tiles/cobble.png");
    // Gid 11 is past the 9 where the added tileset starts and gid 6 is below it, so the two must
    // resolve to different entries.
    EXPECT_EQ(map->tilesetFor(11), &crates);
    EXPECT_EQ(map->tilesetFor(6), &map->tilesets[0]);
    std::string error;
    EXPECT_TRUE(checkMapFile(kFixtures + "/tmx/templates.tmx", error)) << error;
}

TEST(TmxMalformed, RejectedWithAnErrorNeverACrash) {
    // Opens a valid 2 by 2 map whose tileset owns gids 1 to 4, and leaves the map element open for
    // the case's own content; tail closes it. With this part sound, a failure comes from what the
    // case adds.
    const std::string head = R"(<map orientation="orthogonal" width="2" height="2" tilewidth="8" tileheight="8">
      <tileset firstgid="1" name="t" tilewidth="8" tileheight="8" tilecount="4" columns="2"><image source="t.png" width="16" height="16"/></tileset>)";
    const std::string tail = "</map>";
    // Wraps a tile body in a 2 by 2 layer, so four tiles is the right count and any other number
    // must be refused.
    auto layer = [](const std::string& attrs, const std::string& body) {
        return "<layer name=\"L\" width=\"2\" height=\"2\"><data " + attrs + ">" + body + "</data></layer>";
    };
    // expect is a part of the message, not the whole of it. In the template cases the message
    // nests, naming the object, then the template, then the tileset, each as the file spells it.
    // Cases that need a broken size or orientation write out a whole map instead of using head.
    // "unknown gid" asks for 9 when ids end at 4. "../../x.tsx" seen from maps/ climbs one level
    // above the root, where a single ".." would still be inside.
    const struct { const char* name; std::string xml; const char* expect; } cases[] = {
        {"not xml", "<map", "not XML"},
        {"no map", "<tileset/>", "no <map>"},
        {"isometric", R"(<map orientation="isometric" width="1" height="1" tilewidth="8" tileheight="8"/>)", "orientation"},
        {"no size", R"(<map orientation="orthogonal" tilewidth="8" tileheight="8"/>)", "invalid map or tile size"},
        {"zero tile", R"(<map orientation="orthogonal" width="1" height="1" tilewidth="0" tileheight="8"/>)", "invalid map or tile size"},
        {"huge", R"(<map orientation="orthogonal" width="100000" height="100000" tilewidth="8" tileheight="8"/>)", "invalid map or tile size"},
        {"infinite", R"(<map orientation="orthogonal" infinite="1" width="1" height="1" tilewidth="8" tileheight="8"/>)", "infinite"},
        {"csv short", head + layer("encoding=\"csv\"", "1,2,3") + tail, "3 tiles, expected 4"},
        {"csv long", head + layer("encoding=\"csv\"", "1,2,3,4,1") + tail, "more than 4"},
        {"csv text", head + layer("encoding=\"csv\"", "1,x,3,4") + tail, "non-number"},
        {"csv negative", head + layer("encoding=\"csv\"", "1,-2,3,4") + tail, "non-number"},
        {"csv overflow", head + layer("encoding=\"csv\"", "1,99999999999,3,4") + tail, "out of range"},
        {"csv empty", head + layer("encoding=\"csv\"", " ") + tail, "empty"},
        {"base64 chars", head + layer("encoding=\"base64\"", "AQAA*AAA") + tail, "invalid base64"},
        {"base64 short", head + layer("encoding=\"base64\"", "AQAAAAIAAAA=") + tail, "2 tiles, expected 4"},
        {"zlib corrupt", head + layer("encoding=\"base64\" compression=\"zlib\"", "eJxjZGBgYAAAAA==") + tail, "invalid zlib"},
        {"gzip garbage", head + layer("encoding=\"base64\" compression=\"gzip\"", "AQAAAAIAAAADAAAABAAAAA==") + tail, "invalid gzip"},
        {"zstd garbage", head + layer("encoding=\"base64\" compression=\"zstd\"", "AAAA") + tail, "invalid zstd"},
        {"compression", head + layer("encoding=\"base64\" compression=\"lz4\"", "AAAA") + tail, "unsupported compression"},
        {"encoding", head + layer("encoding=\"hex\"", "00") + tail, "unsupported encoding"},
        {"no data", head + "<layer name=\"L\"/>" + tail, "no <data>"},
        {"unknown gid", head + layer("encoding=\"csv\"", "1,2,3,9") + tail, "tile id 9 belongs to no tileset"},
        {"xml too many", head + layer("", "<tile gid=\"1\"/><tile/><tile/><tile/><tile/>") + tail, "more tiles"},
        {"missing tsx", head + R"(<tileset firstgid="5" source="gone.tsx"/>)" + tail, "cannot read"},
        {"escaping tsx", head + R"(<tileset firstgid="5" source="../../x.tsx"/>)" + tail, "leaves the content folder"},
        {"absolute tsx", head + R"(<tileset firstgid="5" source="/etc/x.tsx"/>)" + tail, "leaves the content folder"},
        {"same firstgid", head + R"(<tileset firstgid="1" name="u" tilewidth="8" tileheight="8"/>)" + tail, "share a firstgid"},
        {"bad property", head + R"(<properties><property name="n" type="int" value="seven"/></properties>)" + tail, "not an int"},
        {"bad bool", head + R"(<properties><property name="n" type="bool" value="yes"/></properties>)" + tail, "not a bool"},
        {"class property", head + R"(<properties><property name="n" type="class"/></properties>)" + tail, "unsupported type"},
        {"bad points", head + R"(<objectgroup name="g"><object name="o"><polyline points="0,0 4"/></object></objectgroup>)" + tail,
         "object \"o\": invalid polyline"},
        {"bad x", head + R"(<objectgroup name="g"><object name="o" x="left"/></objectgroup>)" + tail, "invalid position"},
        {"negative size", head + R"(<objectgroup name="g"><object name="o" width="-3"/></objectgroup>)" + tail, "invalid position"},
        {"bad visible", head + R"(<objectgroup name="g" visible="2"/>)" + tail, "visibility"},
        {"text object", head + R"(<objectgroup name="g"><object name="o"><text>hi</text></object></objectgroup>)" + tail, "text objects"},
        {"group", head + "<group name=\"x\"/>" + tail, "group layers"},
        {"missing template", head + R"(<objectgroup name="g"><object name="o" template="gone.tx"/></objectgroup>)" + tail,
         "object \"o\": template \"gone.tx\": cannot read the file"},
        {"escaping template", head + R"(<objectgroup name="g"><object id="3" template="../../x.tx"/></objectgroup>)" + tail,
         "object id 3: template \"../../x.tx\": the name leaves the content folder"},
        {"template not xml", head + R"(<objectgroup name="g"><object template="broken.tx"/></objectgroup>)" + tail,
         "template \"broken.tx\": not XML"},
        {"not a template", head + R"(<objectgroup name="g"><object template="odd.tx"/></objectgroup>)" + tail,
         "template \"odd.tx\": no <template>"},
        {"template tile without tileset", head + R"(<objectgroup name="g"><object template="notiles.tx"/></objectgroup>)" + tail,
         "template \"notiles.tx\": invalid tile id"},
        {"template tileset missing", head + R"(<objectgroup name="g"><object template="lost.tx"/></objectgroup>)" + tail,
         "template \"lost.tx\": tileset \"lost.tsx\": cannot read the file"},
        {"collection without image", R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">
            <tileset firstgid="1" name="c" tilewidth="8" tileheight="8"><tile id="0"/></tileset></map>)", "has no image"},
    };
    // Stands in for the disk. Keys carry the maps/ folder because names are resolved beside
    // maps/bad.tmx before the reader is asked: "odd.tx" is looked up as "maps/odd.tx".
    const std::map<std::string, std::string> files = {
        {"maps/ok.tsx", "<tileset/>"},
        {"maps/broken.tx", "<template"},
        {"maps/odd.tx", "<map/>"},
        {"maps/notiles.tx", R"(<template><object gid="3"/></template>)"},
        {"maps/lost.tx", R"(<template><tileset firstgid="1" source="lost.tsx"/><object gid="1"/></template>)"},
    };
    // An empty optional tells the parser that the file can't be read, which is different from a
    // file that reads but holds bad content.
    const TmxFileReader reader = [&files](const std::string& n) -> std::optional<std::string> {
        auto it = files.find(n);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    for (const auto& c : cases) {
        TileMapInfo map;
        std::string error;
        EXPECT_FALSE(TileMapInfo::parse(c.xml, "maps/bad.tmx", reader, map, error)) << c.name;
        // rfind with position 0 can match at the start alone, so this tests for a prefix: the
        // message must open with the map's name.
        EXPECT_EQ(error.rfind("maps/bad.tmx: ", 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
        // The output stays empty even when the tileset in head was good and the fault came later,
        // so a caller never sees a half-filled map.
        EXPECT_TRUE(map.layers.empty() && map.tilesets.empty()) << c.name;
    }
}

TEST(TmxMalformed, LoadAndCheckerReportFiles) {
    PackRoot root(kFixtures);
    std::vector<std::string> errors;
    // The sink writes to a local vector through a reference, so it must be removed before the test
    // returns.
    setLogSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    EXPECT_FALSE(TileMapInfo::load("tmx/escape.tmx"));
    EXPECT_FALSE(TileMapInfo::load("tmx/absent.tmx"));
    EXPECT_FALSE(TileMapInfo::load("../secret.tmx"));
    // Comes before the ASSERT below, which may leave the test early and would otherwise leave the
    // logger holding a reference to a dead vector.
    setLogSink({});
    // One error line for each failed load, no more and no fewer, which also makes errors[0] valid
    // to read.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("tmx/escape.tmx"), std::string::npos) << errors[0];
    std::string error;
    // escape.tmx itself exists and can be read; it is refused for a name inside it that points
    // outside the content folder.
    EXPECT_FALSE(checkMapFile(kFixtures + "/tmx/escape.tmx", error));
    EXPECT_NE(error.find("leaves the content folder"), std::string::npos) << error;
    EXPECT_FALSE(checkMapFile(kFixtures + "/tmx/absent.tmx", error));
}
