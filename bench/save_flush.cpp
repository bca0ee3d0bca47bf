// The save store's flush: every document in one transaction, a flush with nothing to write,
// and the first start that creates every document.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/DataCenter.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace {

struct TempSave {
    std::string dir;
    TempSave() {
        char tmpl[] = "/tmp/zel-bench-XXXXXX";
        dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        eng::FileUtils::instance().setWritableDir(dir + "/");
        // No tables are loaded here; the endless ranking's missing rows would log every start.
        eng::setLogSink([](eng::LogLevel, const std::string&) {});
        zel::DataCenter::instance().reset();
    }
    ~TempSave() {
        zel::DataCenter::instance().reset();
        eng::setLogSink(nullptr);
        std::filesystem::remove_all(dir);
    }
};

void BM_FlushAllDocuments(benchmark::State& state) {
    TempSave save;
    auto& dc = zel::DataCenter::instance();
    dc.initDB();
    const auto keys = dc.store().keys();
    for (auto _ : state) {
        for (const auto& key : keys) dc.setDirty(key);
        dc.flush(false);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_FlushAllDocuments);

void BM_FlushNothingDirty(benchmark::State& state) {
    TempSave save;
    auto& dc = zel::DataCenter::instance();
    dc.initDB();
    for (auto _ : state) dc.flush(false);
}
BENCHMARK(BM_FlushNothingDirty);

void BM_FirstStartInitDB(benchmark::State& state) {
    TempSave save;
    auto& dc = zel::DataCenter::instance();
    for (auto _ : state) {
        state.PauseTiming();
        dc.reset();
        std::filesystem::remove(save.dir + "/ZelZorv.db");
        state.ResumeTiming();
        dc.initDB();
    }
}
BENCHMARK(BM_FirstStartInitDB);

}  // namespace

BENCHMARK_MAIN();
