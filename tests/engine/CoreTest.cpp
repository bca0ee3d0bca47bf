/*
 * Checks the engine's core helpers apart from the game: the random sequence, the key-value store,
 * JSON reading and writing, conversions of loosely typed values, and file lookup. Most tests run a
 * table of inputs, with the edge cases beside the plain ones. Tests that write files work in a
 * temporary directory and remove it as their last step. The FileUtils instance is shared by the
 * whole process, so a root or search path set in one test is still set after it unless put back.
 */
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <gtest/gtest.h>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Random.h"

TEST(Rand48, MatchesLibcSequence) {
    eng::Rand48 r(42);
    // Both generators start from the same seed and are drawn in lockstep. The libc state is
    // global, so any other draw from it inside the loop would shift the comparison.
    srand48(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(r.next(), lrand48());
}

TEST(KeyValueStore, RoundTrip) {
    eng::KeyValueStore kv;
    // SQLite keeps a database of this name in memory, so no file is left behind.
    ASSERT_TRUE(kv.open(":memory:"));
    EXPECT_FALSE(kv.get("a"));
    // The quote in x'y would break a statement that pasted the value into its SQL text.
    ASSERT_TRUE(kv.setBatch({{"a", "1"}, {"b", "x'y"}}));
    EXPECT_EQ(*kv.get("b"), "x'y");
    // One batch of two entries counts as two writes.
    EXPECT_EQ(kv.writeCount(), 2u);
}

#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/core/Json.h"

TEST(Json, MistypedMembersCountAsAbsent) {
    rapidjson::Document d;
    ASSERT_TRUE(eng::json::parse(R"({"i":3,"f":1.0,"s":"x","b":true,"n":null,"big":4294967296,"neg":-1})", d));
    EXPECT_EQ(eng::json::getInt(d, "i", -9), 3);
    EXPECT_EQ(eng::json::getInt(d, "f", -9), -9);  // 1.0 is not an int
    EXPECT_EQ(eng::json::getInt(d, "s", -9), -9);
    EXPECT_EQ(eng::json::getInt(d, "n", -9), -9);
    // 4294967296 is 2^32; cut to an int it would read as 0 instead of the default.
    EXPECT_EQ(eng::json::getInt(d, "big", -9), -9);
    // A negative number is not wrapped into an unsigned one: -1 gives the default 5, not
    // 4294967295.
    EXPECT_EQ(eng::json::get<unsigned>(d, "neg", 5u), 5u);
    EXPECT_FLOAT_EQ(eng::json::getFloat(d, "i"), 3.0f);  // any number is a float
    EXPECT_EQ(eng::json::getString(d, "i", "dflt"), "dflt");
    EXPECT_EQ(eng::json::getString(d, "s"), "x");
    EXPECT_TRUE(eng::json::getBool(d, "b"));
    EXPECT_FALSE(eng::json::getBool(d, "i"));
    rapidjson::Document arr;
    ASSERT_TRUE(eng::json::parse("[1]", arr));
    EXPECT_EQ(eng::json::getInt(arr, "i", 7), 7);  // no object at all
    rapidjson::Document nested;
    // A null member is present but is neither an array nor an object, so both lookups treat it
    // like a missing one.
    ASSERT_TRUE(eng::json::parse(R"({"a":[],"o":{},"n":null})", nested));
    EXPECT_NE(eng::json::arrayMember(nested, "a"), nullptr);
    EXPECT_EQ(eng::json::arrayMember(nested, "o"), nullptr);
    EXPECT_NE(eng::json::objectMember(nested, "o"), nullptr);
    EXPECT_EQ(eng::json::objectMember(nested, "a"), nullptr);
    EXPECT_EQ(eng::json::arrayMember(nested, "n"), nullptr);
    EXPECT_EQ(eng::json::objectMember(arr, "o"), nullptr);
    rapidjson::Document bad;
    EXPECT_FALSE(eng::json::parse("{broken", bad));
    // A failed parse leaves the document null, with no half-read content.
    EXPECT_TRUE(bad.IsNull());
    EXPECT_EQ(eng::json::write(d["s"]), "\"x\"");
}

TEST(Json, DeepNestingIsRefusedNotRecursedInto) {
    auto nested = [](int depth, const char* open, const char* close) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += open;
        for (int i = 0; i < depth; ++i) s += close;
        return s;
    };
    rapidjson::Document d;
    // The limit is inclusive: kMaxDepth levels parse, one more is refused.
    EXPECT_TRUE(eng::json::parse(nested(eng::json::kMaxDepth, "[", "]"), d));
    EXPECT_FALSE(eng::json::parse(nested(eng::json::kMaxDepth + 1, "[", "]"), d));
    // The document held the result of the successful parse above; the refusal cleared it.
    EXPECT_TRUE(d.IsNull());
    EXPECT_FALSE(eng::json::parse(std::string(100000, '['), d));  // would exhaust the stack
    // Brackets inside strings are text.
    EXPECT_TRUE(eng::json::parse("[\"" + std::string(1000, '[') + "\\\"\"]", d));
}

TEST(Json, NestingCountsOnlyOutsideStrings) {
    // Escapes before the closing quote, at every offset, for both parses.
    const std::string deep = std::string(eng::json::kMaxDepth + 1, '[') + std::string(eng::json::kMaxDepth + 1, ']');
    // The padding moves the escape through 40 successive positions, so a scan that takes the text
    // in blocks of up to 32 bytes would meet it at every place within a block.
    for (size_t pad = 0; pad < 40; ++pad) {
        const std::string x(pad, 'x');
        // An escaped quote does not end the string: the brackets after it are text.
        const std::string hidden = "[\"" + x + "\\\"" + std::string(300, '[') + "\"]";
        // An escaped backslash does: the nesting after the string counts.
        const std::string counted = "[\"" + x + "\\\\\", " + deep + "]";
        rapidjson::Document d;
        EXPECT_TRUE(eng::json::parse(hidden, d)) << pad;
        EXPECT_FALSE(eng::json::parse(counted, d)) << pad;
        // Parsing in place may rewrite its buffer, so it gets copies and the constants stay whole.
        std::string a = hidden, b = counted;
        EXPECT_TRUE(eng::json::parseInPlace(a, d)) << pad;
        EXPECT_FALSE(eng::json::parseInPlace(b, d)) << pad;
    }
}

TEST(Json, NonFiniteNumbersAreWrittenAsNull) {
    rapidjson::Document d;
    // 7E+308 lies beyond the largest double, about 1.8E+308. JSON has no spelling for an infinity
    // or a NaN, so writing either as a number would give a text that no longer parses.
    ASSERT_TRUE(eng::json::parse(R"({"a":7E+308,"b":[1,-7E+308],"c":2})", d));  // the parser gives infinities
    d.AddMember("n", std::nan(""), d.GetAllocator());
    EXPECT_EQ(eng::json::write(d), R"({"a":null,"b":[1,null],"c":2,"n":null})");
}

#include <cfloat>
#include <climits>

#include "engine/core/Value.h"

TEST(Value, NumbersBeyondTheRangeHoldAtTheBounds) {
    // Out of range numbers stop at the nearest bound, where a plain C++ cast would be undefined.
    // Texts follow the same rule: "99999999999" gives INT_MAX as an int and 255 as a byte. NaN
    // becomes 0, 3.9 loses its fraction, and "12abc" gives its leading number.
    struct Case { eng::Value v; int asInt; unsigned char asByte; } cases[] = {
        {eng::Value(1e300), INT_MAX, 255},         {eng::Value(-1e300), INT_MIN, 0},
        {eng::Value(std::nan("")), 0, 0},          {eng::Value(3.9), 3, 3},
        {eng::Value("99999999999"), INT_MAX, 255}, {eng::Value("-99999999999"), INT_MIN, 0},
        {eng::Value(1e30f), INT_MAX, 255},         {eng::Value("12abc"), 12, 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.asInt(), c.asInt) << c.v.asString();
        EXPECT_EQ(c.v.asByte(), c.asByte) << c.v.asString();
    }
    // 1e300 is far above FLT_MAX, about 3.4e38, and is held there instead of becoming infinity.
    EXPECT_EQ(eng::Value(1e300).asFloat(), FLT_MAX);
    EXPECT_EQ(eng::Value(-1e300).asFloat(), -FLT_MAX);
}

TEST(FileUtils, NamesFromDataStayInsideTheRoot) {
    // A name is refused when it is empty, starts with a slash, or has ".." as a whole component,
    // even where the path would stay inside, as in "a/..". Dots within a longer component, as in
    // "a..b.json" or "...", are ordinary, and a backslash does not separate components.
    struct Case { const char* name; bool safe; } cases[] = {
        {"data/skill.json", true}, {"skill.json", true}, {"", false},           {"/etc/passwd", false},
        {"../secret", false},      {"data/../../x", false}, {"a/..", false},     {"a..b.json", true},
        {"..", false},             {"a//../b", false},      {"a/../", false},    {"...", true},
        {"a/.../b", true},         {"a/..b", true},         {"a/.", true},       {"a\\..\\b", true},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::FileUtils::isSafeName(c.name), c.safe) << c.name;
    auto& f = eng::FileUtils::instance();
    f.setRoot(ZEL_TEST_FIXTURES);
    // The lookups apply the rule themselves: a refused name gives an empty path here and no text
    // below.
    EXPECT_EQ(f.fullPathFor("../CMakeLists.txt"), "");
    EXPECT_FALSE(f.readText("/etc/hostname"));
}

TEST(FileUtils, SearchPathsJoinAsPathsDoAndFindOnlyFiles) {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/fuXXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    const std::string root = dir;
    std::filesystem::create_directories(root + "/a");
    std::filesystem::create_directories(root + "/b/y.txt");  // a folder of a file's name
    std::ofstream(root + "/a/x.txt") << "a";
    std::ofstream(root + "/x.txt") << "root";
    // Search paths are tried in order and the root itself comes last: with {"b"}, x.txt is found
    // directly under the root. An empty path stands for the root, so {"", "a"} finds the root's
    // file before the one in a. An absolute search path works without a valid root, and the folder
    // named y.txt is not a match.
    struct Case {
        std::string root;
        std::vector<std::string> paths;
        const char* name;
        std::string found;
    } cases[] = {
        {root, {"a"}, "x.txt", root + "/a/x.txt"},
        {root + "/", {"a"}, "x.txt", root + "/a/x.txt"},
        {root, {"a/"}, "x.txt", root + "/a/x.txt"},
        {root, {"", "a"}, "x.txt", root + "/x.txt"},
        {root, {"b", "a"}, "x.txt", root + "/a/x.txt"},
        {root, {"b"}, "y.txt", ""},
        {root, {"b"}, "x.txt", root + "/x.txt"},
        {"/nonexistent", {root + "/a"}, "x.txt", root + "/a/x.txt"},
        {root, {"a"}, "a/x.txt", root + "/a/x.txt"},
        {root, {}, "none.txt", ""},
    };
    auto& f = eng::FileUtils::instance();
    // Saved here and put back below, because later tests in the process use the same instance.
    const std::string savedRoot = f.root();
    const std::vector<std::string> savedPaths = f.searchPaths();
    for (const auto& c : cases) {
        f.setRoot(c.root);
        f.setSearchPaths(c.paths);
        EXPECT_EQ(f.fullPathFor(c.name), c.found) << c.root << " " << c.name;
    }
    f.setRoot(savedRoot);
    f.setSearchPaths(savedPaths);
    std::filesystem::remove_all(dir);
}

TEST(KeyValueStore, BatchIsAllOrNothing) {
    char dir[] = "/tmp/kvXXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    const std::string path = std::string(dir) + "/t.db";
    {
        // This store goes out of scope before the file is opened again, so the values checked
        // afterwards come from disk.
        eng::KeyValueStore kv;
        ASSERT_TRUE(kv.open(path));
        ASSERT_TRUE(kv.setBatch({{"a", "1"}, {"b", "2"}}));
        ASSERT_TRUE(kv.setBatch({{"a", "3"}}));
        // Writing "a" a second time replaced its value and added no second key.
        EXPECT_EQ(kv.keys(), (std::vector<std::string>{"a", "b"}));
    }
    eng::KeyValueStore again;
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(*again.get("a"), "3");
    EXPECT_EQ(*again.get("b"), "2");
    EXPECT_TRUE(again.remove("a"));
    EXPECT_FALSE(again.get("a"));
    std::filesystem::remove_all(dir);
}

#include <sqlite3.h>

TEST(KeyValueStore, AFailedReadIsNotAnAbsentKey) {
    char dir[] = "/tmp/kvXXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    const std::string path = std::string(dir) + "/t.db";
    eng::KeyValueStore kv;
    ASSERT_TRUE(kv.open(path));
    ASSERT_TRUE(kv.set("G_Base", "{}"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // An exclusive transaction on a second connection keeps kv from reading, which makes the read
    // fail although the key exists.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::string out;
    // A caller that took this for Absent could treat an existing save as a new one.
    EXPECT_EQ(kv.read("G_Base", out), eng::KeyValueStore::ReadResult::Failed);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(kv.read("G_Base", out), eng::KeyValueStore::ReadResult::Found);
    EXPECT_EQ(kv.read("nothing", out), eng::KeyValueStore::ReadResult::Absent);
    kv.close();
    // A closed store also answers Failed, since it cannot tell whether the key exists.
    EXPECT_EQ(kv.read("G_Base", out), eng::KeyValueStore::ReadResult::Failed);
    std::filesystem::remove_all(dir);
}

TEST(FileUtils, ReadsFilesWholeAndNothingElse) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zel-read-whole";
    std::filesystem::create_directories(dir);
    std::string big;
    for (int i = 0; i < 20000; ++i) big += static_cast<char>('a' + i % 26);
    // A read that treated the content as a C string would stop here, at 777 of 20000 bytes.
    big[777] = '\0';  // bytes, not a C text
    // The empty file comes first: it must give a value holding an empty string, not the missing
    // value that stands for a failed read.
    for (const std::string& bytes : {std::string(), std::string("x"), big}) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before it is read. Truncating matters because the same file is reused.
        std::ofstream((dir / "f.bin").string(), std::ios::binary | std::ios::trunc) << bytes;
        const auto read = eng::FileUtils::readTextAt((dir / "f.bin").string());
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, bytes);
    }
    EXPECT_FALSE(eng::FileUtils::readTextAt(dir.string()).has_value());  // a directory is no file
    EXPECT_FALSE(eng::FileUtils::readTextAt((dir / "absent").string()).has_value());
    std::filesystem::remove_all(dir);
}
