// The save store's flush: every document changed and written in one transaction, every
// document marked but unchanged (the store writes nothing), one changed member as the game
// writes it, a flush with nothing to write, and the first start that creates every document.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <rapidjson/document.h>

#include "data/DataCenter.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Value.h"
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

// Writes n into the member "benchRevision" of an object document, or appends it to an array.
void changeDocument(rapidjson::Document& doc, int n) {
    auto& alloc = doc.GetAllocator();
    if (doc.IsObject()) {
        auto it = doc.FindMember("benchRevision");
        if (it == doc.MemberEnd()) doc.AddMember("benchRevision", n, alloc);
        else it->value.SetInt(n);
    } else if (doc.IsArray()) {
        if (!doc.Empty() && doc[doc.Size() - 1].IsInt()) doc[doc.Size() - 1].SetInt(n);
        else doc.PushBack(n, alloc);
    }
}

// A member of every document changes each iteration, so every document reaches the disk.
void BM_FlushAllDocuments(benchmark::State& state) {
    TempSave save;
    auto& dc = zel::DataCenter::instance();
    dc.initDB();
    const auto keys = dc.store().keys();
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (const auto& key : keys) {
            if (auto* doc = dc.getCacheDoc(key)) changeDocument(*doc, n);
            dc.setDirty(key);
        }
        dc.flush(false);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * keys.size()));
}
BENCHMARK(BM_FlushAllDocuments)->UseRealTime();

// Every document marked dirty with its bytes unchanged: the store compares and writes nothing.
void BM_FlushAllDocumentsUnchanged(benchmark::State& state) {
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
BENCHMARK(BM_FlushAllDocumentsUnchanged)->UseRealTime();

// One member of the global base changed through the game's writer, then flushed.
void BM_FlushOneChangedMember(benchmark::State& state) {
    TempSave save;
    auto& dc = zel::DataCenter::instance();
    dc.initDB();
    int n = 0;
    for (auto _ : state) {
        dc.setGlobalBase("benchRevision", eng::Value(++n));
        dc.flush(false);
    }
}
BENCHMARK(BM_FlushOneChangedMember)->UseRealTime();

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
BENCHMARK(BM_FirstStartInitDB)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
