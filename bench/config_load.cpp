// Loading every configuration table: the bundled pack, and the pack scaled up 100 times
// (every row cloned with its key moved, written to a temporary folder).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "app/AppDelegate.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "progress/AchievementManager.h"
#include "progress/QuestManager.h"
#include "resource/CombatTables.h"
#include "resource/ConfigTables.h"
#include "resource/ResourceManager.h"

namespace fs = std::filesystem;

namespace {

// Built from the path the compiler saw for this source, so the source tree must still be there
// when the benchmark runs. If that path was relative, it resolves against the working directory.
const fs::path kAssets = fs::path(__FILE__).parent_path().parent_path() / "assets";

// Sums the .json files directly under data, without descending into subfolders. ScaledPack picks
// its tables by the same filter, so the byte count matches what it wrote.
int64_t tableBytes(const fs::path& root) {
    int64_t n = 0;
    for (const auto& e : fs::directory_iterator(root / "data"))
        if (e.path().extension() == ".json") n += static_cast<int64_t>(e.file_size());
    return n;
}

// Each row k times, its key ("id", else "level", "sceneId" or "numMax") moved by k * 1000000.
void scaleTable(const fs::path& from, const fs::path& to, int times) {
    std::ifstream in(from);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    rapidjson::Document out;
    out.SetArray();
    auto& alloc = out.GetAllocator();
    if (doc.IsArray()) {
        // Pass 0 adds nothing, so the original keys stay findable in the scaled table. A row with
        // id 10100 comes out as 10100, 1010100, 2010100 and so on, up to 99010100 for 100 passes.
        // Keys must lie less than 1000000 apart for the passes not to overlap.
        for (int k = 0; k < times; ++k) {
            for (const auto& row : doc.GetArray()) {
                // A deep copy in the output's allocator: the source row keeps its key for the next
                // pass.
                rapidjson::Value copy(row, alloc);
                if (copy.IsObject()) {
                    // The order matters: the first name that holds an int is moved and the search
                    // stops, so a row with both "id" and "level" keeps its level. A row with none
                    // of them is repeated as it is.
                    for (const char* key : {"id", "level", "sceneId", "numMax"}) {
                        auto it = copy.FindMember(key);
                        if (it != copy.MemberEnd() && it->value.IsInt()) {
                            it->value.SetInt(it->value.GetInt() + k * 1000000);
                            break;
                        }
                    }
                }
                out.PushBack(copy, alloc);
            }
        }
    }
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    out.Accept(w);
    std::ofstream(to, std::ios::trunc) << buf.GetString();
}

// The scaled tables exist once per process: the first call of root() writes them, later calls
// reuse the folder, and the static's destructor deletes it at exit. A run that filters out the
// scaled benchmark never pays for them.
class ScaledPack {
public:
    static const fs::path& root() {
        static ScaledPack pack;
        return pack.root_;
    }
    ~ScaledPack() { fs::remove_all(root_); }

private:
    ScaledPack() {
        // A writable array, because mkdtemp replaces the X characters in place.
        char name[] = "/tmp/zel-bench-XXXXXX";
        root_ = mkdtemp(name);
        fs::create_directories(root_ / "data");
        for (const auto& e : fs::directory_iterator(kAssets / "data"))
            if (e.path().extension() == ".json") scaleTable(e.path(), root_ / "data" / e.path().filename(), 100);
    }
    fs::path root_;
};

void loadAll(benchmark::State& state, const fs::path& root) {
    auto& files = eng::FileUtils::instance();
    files.setRoot(root.string());
    files.setSearchPaths({std::begin(zel::AppDelegate::SEARCH_PATHS), std::end(zel::AppDelegate::SEARCH_PATHS)});
    eng::setLogSink([](eng::LogLevel, const std::string&) {});
    auto& rm = zel::ResourceManager::instance();
    for (auto _ : state) {
        // The managers are singletons, so without these resets a later iteration would start from
        // the tables of the one before. The resets run inside the timed loop and count in the
        // result.
        rm.reset();
        zel::AchievementManager::instance().reset();
        zel::QuestManager::getInstance().reset();
        zel::loadConfigTables(rm);
        benchmark::DoNotOptimize(rm.getSkillData(10100));
    }
    state.SetBytesProcessed(state.iterations() * tableBytes(root));
    state.counters["MB"] = static_cast<double>(tableBytes(root)) / 1e6;
    // Leaves the singletons reset for the next benchmark in this process, and takes out the
    // silencing log sink.
    rm.reset();
    zel::AchievementManager::instance().reset();
    zel::QuestManager::getInstance().reset();
    eng::setLogSink({});
}

void BM_LoadSamplePack(benchmark::State& state) { loadAll(state, kAssets); }
void BM_LoadScaledPack100x(benchmark::State& state) { loadAll(state, ScaledPack::root()); }

}  // namespace

BENCHMARK(BM_LoadSamplePack)->Unit(benchmark::kMillisecond);
// A fixed count keeps the library from repeating this slow load while it searches for a suitable
// number of iterations.
BENCHMARK(BM_LoadScaledPack100x)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
