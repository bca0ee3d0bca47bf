// Every table's records, as the readers build them, against dumps made by an earlier
// reader: the content pack and each reader fixture. ZEL_UPDATE_TABLE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/ConfigTables.h"
#include "resource/ResourceManager.h"
#include "resource/TableDump.h"

namespace fs = std::filesystem;

namespace zel::test {

namespace {

// Each test loads one folder of tables through the readers, turns the result into text with
// dumpTables and has check compare it line by line with NAME.txt in this folder. That file opens
// with digests of the tables it was made from, so a changed table is reported apart from a changed
// reader. The tables live in shared managers, which load clears beforehand and TearDown clears
// afterwards.
const fs::path kGolden = fs::path(ZEL_TEST_FIXTURES) / "resource" / "golden";

// A file that can't be opened gives an empty string, which check relies on to notice a missing
// golden file. Binary mode keeps line endings as stored, so digests cover the exact bytes.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Successive mix calls continue from h with no separator: mixing "ab" and then "c" equals mixing
// "abc".
struct Fnv {
    uint64_t h = 14695981039346656037ull;
    void mix(std::string_view s) {
        // The bytes must be unsigned: a signed char of 0x80 or more would be sign-extended and
        // flip the upper bits of h as well. The product wraps modulo 2^64, as the hash expects.
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    }
    std::string hex() const {
        char buf[20];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
        return buf;
    }
};

// The folder's table files in name order.
std::vector<fs::path> tableFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // directory_iterator promises no order, and both the folder digest and the header depend on
    // it.
    std::sort(files.begin(), files.end());
    return files;
}

// FNV-1a of the names and bytes of the folder's table files, in name order.
std::string folderDigest(const fs::path& dir) {
    Fnv f;
    for (const auto& p : tableFiles(dir)) {
        f.mix(p.filename().string());
        f.mix(readAll(p));
    }
    return f.hex();
}

// A golden file's header: the folder's digest, then a line "# file NAME DIGEST" for each table.
std::string goldenHeader(const fs::path& dir) {
    std::string h = "# tables " + folderDigest(dir) + "\n";
    for (const auto& p : tableFiles(dir)) {
        Fnv f;
        f.mix(readAll(p));
        h += "# file " + p.filename().string() + " " + f.hex() + "\n";
    }
    return h;
}

// The names of the tables whose lines "# file NAME DIGEST" differ between two headers (changed,
// added or removed), joined by spaces.
std::string differingTables(const std::string& was, const std::string& now) {
    auto files = [](const std::string& header) {
        std::vector<std::string> lines;
        std::istringstream in(header);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("# file ", 0) == 0) lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> a = files(was), b = files(now);
    std::vector<std::string> names;
    // Takes what lies between the 7 characters of "# file " and the last space. In "# file
    // mob.json 0a1b" that space is at 15, leaving 8 characters, "mob.json".
    auto name = [](const std::string& line) { return line.substr(7, line.rfind(' ') - 7); };
    for (const auto& line : a)
        if (std::find(b.begin(), b.end(), line) == b.end()) names.push_back(name(line));
    for (const auto& line : b)
        if (std::find(a.begin(), a.end(), line) == a.end()) names.push_back(name(line));
    // A changed table has an unmatched line on both sides and so is named twice; sorting puts the
    // copies side by side, which unique needs.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

// Each record line as "table key digest-of-its-fields" (the pack's dump is large).
std::string digestLines(const std::string& dump) {
    std::istringstream in(dump);
    std::string out, line;
    while (std::getline(in, line)) {
        const size_t a = line.find(' ');
        const size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        // A line with fewer than two spaces has no fields to digest and is copied as it stands.
        if (line.empty() || line[0] == '#' || b == std::string::npos) {
            out.append(line).push_back('\n');
            continue;
        }
        Fnv f;
        // For "mob 12 hp=5", b is 6: the hash covers " hp=5" with its leading space, and the
        // output is "mob 12 " plus 16 hex digits.
        f.mix(std::string_view(line).substr(b));
        out.append(line, 0, b).append(" ").append(f.hex()).push_back('\n');
    }
    return out;
}

// A test calls load once and then check. A second load would save the first one's root in
// savedRoot_, and TearDown would restore that.
class TableGolden : public ::testing::Test {
protected:
    // Runs after failed and skipped tests too, so the silent log sink and the test's root don't
    // reach the next test. The search paths are emptied, not put back to an earlier value.
    void TearDown() override {
        eng::setLogSink({});
        resetAll();
        eng::FileUtils::instance().setSearchPaths({});
        eng::FileUtils::instance().setRoot(savedRoot_);
    }

    static void resetAll() {
        ResourceManager::instance().reset();
        AchievementManager::instance().reset();
        QuestManager::getInstance().reset();
    }

    // Loads every table from root through the search paths; returns the dump.
    std::string load(const fs::path& root, std::vector<std::string> searchPaths) {
        savedRoot_ = eng::FileUtils::instance().root();
        eng::FileUtils::instance().setRoot(root.string());
        eng::FileUtils::instance().setSearchPaths(std::move(searchPaths));
        eng::setLogSink([](eng::LogLevel, const std::string&) {});
        resetAll();
        loadConfigTables(ResourceManager::instance());
        return dumpTables(ResourceManager::instance());
    }

    // Compares with the golden file (its first line names the digest of the tables it was
    // made from), or rewrites it when asked.
    void check(const std::string& name, const fs::path& dataDir, const std::string& dump, bool digests = false) {
        const fs::path golden = kGolden / (name + ".txt");
        const std::string header = goldenHeader(dataDir);
        // Only the variable's presence counts, so even the value 0 rewrites. The skip returns from
        // check, so a rewriting run compares nothing.
        if (std::getenv("ZEL_UPDATE_TABLE_GOLDEN")) {
            fs::create_directories(kGolden);
            std::ofstream(golden, std::ios::binary | std::ios::trunc) << header << (digests ? digestLines(dump) : dump);
            GTEST_SKIP() << "rewrote " << golden;
        }
        const std::string expected = readAll(golden);
        ASSERT_FALSE(expected.empty()) << golden << " is missing";
        // The header is the leading "# tables" and "# file" lines.
        size_t end = 0;
        int line = 1;
        while (end < expected.size() &&
               (expected.compare(end, 9, "# tables ") == 0 || expected.compare(end, 7, "# file ") == 0)) {
            end = expected.find('\n', end);
            end = end == std::string::npos ? expected.size() : end + 1;
            ++line;
        }
        const std::string was = expected.substr(0, end);
        if (was != header) {
            const std::string tables = differingTables(was, header);
            FAIL() << "the tables of " << name << " differ from those " << golden << " was made from: "
                   << (tables.empty() ? std::string("(its header names no tables)") : tables)
                   << "; rewrite it with ZEL_UPDATE_TABLE_GOLDEN=1 after checking the readers";
        }
        // digestLines writes one line per input line, so the three streams stay in step and full
        // can show the fields behind a digest that differs.
        std::istringstream want(expected.substr(end)), got(digests ? digestLines(dump) : dump), full(dump);
        std::string a, b, record;
        while (std::getline(want, a)) {
            if (!std::getline(got, b)) b = "<end of dump>";
            std::getline(full, record);
            ASSERT_EQ(a, b) << golden << " line " << line << "; the record now reads: " << record;
            ++line;
        }
        EXPECT_FALSE(std::getline(got, b)) << "extra record after " << golden << " line " << line << ": " << b;
    }

    std::string savedRoot_;
};

TEST_F(TableGolden, ContentPack) {
    const fs::path root(ZEL_ASSETS);
    const std::string dump = load(root, {std::begin(AppDelegate::SEARCH_PATHS), std::end(AppDelegate::SEARCH_PATHS)});
    check("pack", root / "data", dump, true);
}

class TableGoldenFixture : public TableGolden, public ::testing::WithParamInterface<const char*> {};

TEST_P(TableGoldenFixture, Records) {
    const fs::path root = fs::path(ZEL_TEST_FIXTURES) / "resource" / GetParam();
    check(GetParam(), root, load(root, {}));
}

// Each name is a folder beside golden, the stem of its golden file and the test's suffix, so it
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Folders, TableGoldenFixture,
                         ::testing::Values("broken", "combat", "dups", "items", "levels", "meta", "small"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

}  // namespace zel::test
