// The shared reading rules, field descriptions, bit lists, text splitting and the small tables.
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "resource/FieldDesc.h"
#include "resource/LevelTables.h"
#include "resource/TableRow.h"
#include "resource/TextFields.h"
#include "resource/TuningGlobals.h"
#include "resource/ResourceFixture.h"

namespace zel::test {
namespace {

TEST(BitList, Cases) {
    struct Case {
        const char* text;
        uint32_t mask;
    } cases[] = {
        {"0,31", 0x80000001u}, {"32", 0u},        {"2,,4", 0x14u},  {"", 0u},
        {"3,x,5", 0x8u},       {" 7, 1", 0x82u},  {"-1,2", 0x4u},   {"5abc,6", 0x60u},
    };
    for (const auto& c : cases) {
        uint32_t mask = 0;
        readBitList(c.text, mask);
        EXPECT_EQ(mask, c.mask) << "bit list \"" << c.text << "\"";
    }
}

TEST(BitList, JsonReadsKeepOrResetBits) {
    rapidjson::Document doc;
    ASSERT_TRUE(eng::json::parse(R"({"flags":"1,3","num":7})", doc));
    uint32_t mask = 1u << 8;
    GET_JSON_BITFILED_VALUE(eng::json::member(doc, "flags"), mask);
    EXPECT_EQ(mask, (1u << 8) | 0xAu);  // bits already set stay
    GET_JSON_BITFILED_VALUE(doc, "num", mask);
    EXPECT_EQ(mask, 0u);  // a number is no bit list: reset, nothing set
    GET_JSON_BITFILED_VALUE(doc, "flags", mask);
    EXPECT_EQ(mask, 0xAu);
}

struct Sample {
    int32_t i = 0;
    float f = 0;
    CfgText t;
    uint32_t bits = 0;
    int32_t rep[2] = {0, 0};
};

TEST(FieldDescTable, WrongTypesCountAsAbsent) {
    FieldDesc table[] = {
        ZEL_FIELD(FieldDesc::INT, "i", Sample, i),
        ZEL_FIELD(FieldDesc::FLOAT, "f", Sample, f),
        ZEL_FIELD(FieldDesc::TEXT, "t", Sample, t),
        ZEL_FIELD(FieldDesc::BITS, "b", Sample, bits),
    };
    struct Case {
        const char* json;
        int i;
        float f;
        const char* t;
        uint32_t bits;
    } cases[] = {
        {R"({"i":5,"f":2,"t":"x","b":"1"})", 5, 2.0f, "x", 2u},
        {R"({"i":1.0,"f":"2","t":3,"b":4})", 0, 0.0f, nullptr, 0u},
        {R"({"i":null,"f":null,"t":null,"b":null})", 0, 0.0f, nullptr, 0u},
        {R"({})", 0, 0.0f, nullptr, 0u},
        {R"({"i":[1],"f":{},"t":["x"],"b":true})", 0, 0.0f, nullptr, 0u},
    };
    for (const auto& c : cases) {
        rapidjson::Document doc;
        ASSERT_TRUE(eng::json::parse(c.json, doc));
        Sample s;
        fillData(table, 4, recordBytes(s), doc);
        EXPECT_EQ(s.i, c.i) << c.json;
        EXPECT_EQ(s.f, c.f) << c.json;
        EXPECT_EQ(s.bits, c.bits) << c.json;
        if (c.t)
            EXPECT_STREQ(s.t.get(), c.t) << c.json;
        else
            EXPECT_EQ(s.t.get(), nullptr) << c.json;
    }
}

TEST(FieldDescTable, FloatsBeyondSinglePrecisionAreHeldAtItsBounds) {
    FieldDesc table[] = {ZEL_FIELD(FieldDesc::FLOAT, "f", Sample, f)};
    rapidjson::Document doc;
    ASSERT_TRUE(eng::json::parse(R"({"f":1e300,"g":-1e300})", doc));
    Sample s;
    fillData(table, 1, recordBytes(s), doc);
    EXPECT_EQ(s.f, FLT_MAX);
    EXPECT_EQ(eng::json::getFloat(doc, "g"), -FLT_MAX);
}

TEST(FieldDescTable, RepeatedKeysAreFormattedPerIndex) {
    FieldDesc table[] = {ZEL_REPEATED(FieldDesc::INT, "v%dx%d", Sample, i)};
    rapidjson::Document doc;
    ASSERT_TRUE(eng::json::parse(R"({"v0x1":4,"v1x0":9})", doc));
    Sample s[2];
    formatKeys(table, 1, 0, 1);
    EXPECT_STREQ(table[0].key, "v0x1");
    fillData(table, 1, recordBytes(s[0]), doc);
    formatKeys(table, 1, 1, 0);
    fillData(table, 1, recordBytes(s[1]), doc);
    EXPECT_EQ(s[0].i, 4);
    EXPECT_EQ(s[1].i, 9);
}

TEST(TextFieldsSplit, Cases) {
    std::vector<std::string> lines;
    splitLines("a\r\nb\n\r\nc\r\n\n\n", lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "", "c"}));
    splitLines("", lines);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(intsAll("1001|1002", '|'), (std::vector<int>{1001, 1002}));
    EXPECT_EQ(intsAll("", '|'), (std::vector<int>{0}));
    EXPECT_EQ(intsAll("5||", '|'), (std::vector<int>{5, 0, 0}));
    EXPECT_EQ(intsDropLast("5|6|", '|'), (std::vector<int>{5, 6}));
    EXPECT_TRUE(intsDropLast("", '|').empty());
    EXPECT_EQ(textInt(" 12abc"), 12);
    EXPECT_EQ(textInt("x"), 0);
    EXPECT_FLOAT_EQ(textFloat("2.5ms"), 2.5f);
}

TEST(TextFieldsNumbers, IntegersReadAsStrtolReadsThem) {
    // strtol on the text, held at the bounds of an int, is the rule.
    const std::string texts[] = {"0", "12", "-7", "+5", " \t\n\v\f\r42x", "007", "12abc", "x", "", " ", "-", "+",
                                 "+-1", "- 1", "2147483647", "2147483648", "-2147483648", "-2147483649",
                                 "99999999999999999999999", "-99999999999999999999999", "1e5", "3.9", "0x10",
                                 std::string("4\0" "5", 3), "\xa0" "1", "٣"};
    for (const std::string& t : texts) {
        char* end = nullptr;
        errno = 0;
        long want = std::strtol(t.c_str(), &end, 10);
        const bool parsed = end != t.c_str();
        if (errno == ERANGE || want > INT_MAX || want < INT_MIN) want = want < 0 ? INT_MIN : INT_MAX;
        int got = -123;
        EXPECT_EQ(leadingInt(t, got), parsed) << t;
        EXPECT_EQ(got, parsed ? static_cast<int>(want) : -123) << t;
    }
}

using ReaderRules = ResourceFixture;

TEST_F(ReaderRules, BrokenFilesGiveEmptyTablesWithAnErrorLine) {
    // lang.json does not parse, preLoad.json is an object, commonNum.json is missing,
    // mapobj.json holds rows that are no objects, loadingTip.json is an empty file.
    auto& rm = use("broken");
    rm.loadLoadingTip();
    EXPECT_TRUE(rm.loadingTipTable().empty());
    EXPECT_TRUE(loggedAbout("loadingTip.json"));
    rm.loadLangData();
    rm.loadPreLoadConfig();
    rm.loadCommonData();
    rm.loadMapObjConfig();
    EXPECT_EQ(rm.langCount(), 0u);
    EXPECT_EQ(rm.preLoadCount(), 0u);
    EXPECT_EQ(rm.commonCount(), 0u);
    EXPECT_EQ(rm.mapObjCount(), 1u);  // the one object row
    EXPECT_TRUE(loggedAbout("lang.json"));
    EXPECT_TRUE(loggedAbout("preLoad.json"));
    EXPECT_TRUE(loggedAbout("commonNum.json"));
    EXPECT_TRUE(loggedAbout("mapobj.json"));
}

TEST_F(ReaderRules, SmallTables) {
    auto& rm = use("small");
    rm.loadLangData();
    rm.loadPreLoadConfig();
    rm.loadCommonData();
    rm.loadMapObjConfig();
    // caps: 150 rows of lang all read; preLoad only its first 100
    EXPECT_EQ(rm.langCount(), 151u);  // ids 1..150 and the row without an id (0)
    EXPECT_EQ(rm.preLoadCount(), 100u);
    EXPECT_EQ(rm.getPreLoadConfig(100), "file100");
    EXPECT_EQ(rm.getPreLoadConfig(101), "");
    // first row of a duplicate id stays
    EXPECT_EQ(rm.getLangData(1), "first |0| text");
    EXPECT_EQ(rm.getLangData(9999), "");
    EXPECT_EQ(rm.getLangData(0), "no id");
    ASSERT_NE(rm.getCommonData(1), nullptr);
    EXPECT_EQ(rm.getCommonData(1)->digit, 10);
    ASSERT_NE(rm.getCommonData(2), nullptr);
    EXPECT_EQ(rm.getCommonData(2)->digit, 0);  // 1.0 is no integer: absent
    EXPECT_EQ(rm.getCommonData(3), nullptr);
    const MapObjConfig* tree = rm.getMapObjConfig("tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->origx, 3);
    EXPECT_EQ(tree->back, 1);
    EXPECT_EQ(rm.getMapObjConfig(nullptr), nullptr);
    EXPECT_EQ(rm.getMapObjConfig("rock"), nullptr);
    EXPECT_EQ(rm.mapObjCount(), 1u);  // the row without a name is dropped
    // a lang row without "content" is skipped with an error line
    EXPECT_TRUE(loggedAbout("content"));
}

// Headless there is no GL context: every id of the table stands with a null program, and the
// pack's sources are still found; a pack without them names each missing file.
TEST_F(ReaderRules, ShadersHeadlessAreNullWithTheirSourcesFound) {
    auto& rm = use("small");
    eng::FileUtils::instance().setRoot(ZEL_ASSETS);
    eng::FileUtils::instance().setSearchPaths({std::begin(AppDelegate::SEARCH_PATHS), std::end(AppDelegate::SEARCH_PATHS)});
    rm.loadShaders();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    for (int id : {0, 1, 10, 2, 3, 4})
        EXPECT_EQ(rm.getShader(id), nullptr) << id;

    use("small");
    rm.loadShaders();
    for (const char* file : {"blur.fsh", "flash.vsh", "flash.fsh", "flash_none.vsh", "flash_none.fsh", "outline.fsh",
                             "gray.vsh", "gray.fsh"})
        EXPECT_TRUE(loggedAbout(file)) << file;
    EXPECT_EQ(rm.getShader(SHADER_BLUR), nullptr);
}

TEST_F(ReaderRules, FontIsZorv) {
    auto& rm = use("small");
    rm.loadFontData();
    const FontConfig font = rm.getFontConfig();
    EXPECT_EQ(font.fontFilePath, "Zorv.ttf");
    EXPECT_EQ(font.fontSize, 28);
    EXPECT_TRUE(font.distanceFieldEnabled);
    EXPECT_EQ(font.outlineSize, 0);
}

using TuningFiles = ResourceFixture;

TEST_F(TuningFiles, BuiltInsAndKeyRules) {
    struct Case {
        const char* folder;
        float gravity;
        float walkSpeed;
        float zTolerance;
        int levelEnergy;
        int hasGuide;
        float incExpRatio;
    } cases[] = {
        // nothing there: built-ins
        {"tuning-missing", 800, 100, 10, 10, 1, 0.1f},
        // physicsEnv an empty array, option.json does not parse, physicsCombat first row no object
        {"tuning-empty", 800, 100, 10, 10, 1, 0.1f},
        // first objects lacking "gravity" and "levelEnergy"; "hasGuide" 1.0 is no integer
        {"tuning-partial", 0, 55, 0, 0, 0, 0.25f},
    };
    for (const auto& c : cases) {
        use(c.folder);
        ResourceManager::instance().loadPhysicsData();
        ResourceManager::instance().loadOptionData();
        EXPECT_EQ(physics::env::gravity, c.gravity) << c.folder;
        EXPECT_EQ(physics::env::walkSpeed, c.walkSpeed) << c.folder;
        EXPECT_EQ(physics::combat::zTolerance, c.zTolerance) << c.folder;
        EXPECT_EQ(option::levelEnergy, c.levelEnergy) << c.folder;
        EXPECT_EQ(option::hasGuide, c.hasGuide) << c.folder;
        EXPECT_EQ(option::incExpRatio, c.incExpRatio) << c.folder;
        EXPECT_EQ(physics::env::minAirXVelocity, 150) << c.folder;
        EXPECT_EQ(physics::env::joystickAngle, c.gravity == 0 ? 0.0f : 22.5f) << c.folder;
    }
}

}  // namespace
}  // namespace zel::test

namespace zel {
namespace {

// A bound row finds what a member search of the row finds, whatever the order of the keys,
// repeated names (the first counts, even when null), or keys first named mid-table.
TEST(TableRowIndex, FindsWhatTheMemberSearchFinds) {
    rapidjson::Document doc;
    ASSERT_TRUE(eng::json::parse(R"([
        {"a": 1, "b": "x", "c": 2.5},
        {"c": 3, "a": 4},
        {"a": null, "a": 5, "b": 6},
        {"b": "y", "b": "z", "d": [1], "a": 7},
        {},
        {"a": 8, "b": "w", "c": 9, "e": 10}
    ])", doc));
    const char* const keys[] = {"a", "b", "c", "d", "e", "missing"};
    TableRow row;
    row.slot("a");
    row.slot("c");
    for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
        row.bind(doc[i]);
        for (const char* k : keys)
            EXPECT_EQ(row.member(k), eng::json::member(doc[i], k)) << "row " << i << " key " << k;
        // Reads follow the typed-read rules.
        int a = -1, want = -1;
        row.read("a", a);
        eng::json::read(doc[i], "a", want);
        EXPECT_EQ(a, want) << "row " << i;
    }
}

}  // namespace
}  // namespace zel
