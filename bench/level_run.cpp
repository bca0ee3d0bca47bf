// Whole levels of the pack played to their win by the test player, as the desktop host runs them
// headless (host::run with --level): every frame is timed whole (the touches delivered, the
// director's main loop with its scheduler, drawing and pool drain), from the first frame the
// battle runs to the frame its victory overlay is up. Each level is played from a new player's
// save whose hero has the power the level expects (as the level scenarios prepare it), in a
// temporary data folder: "disk" keeps the save store on the machine's disk, "tmpfs" in
// /dev/shm (no disk under the syncs). Each run is a child process of its own, so the memory
// figure is that run's peak. A level not won within MAX_FRAMES fails its benchmark.
// Counters: frames, won, p50_us, p99_us, worst_us, peak_rss_mb.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Options.h"
#include "Run.h"
#include "engine/core/Log.h"
#include "support/PlayState.h"
#include "support/TestPlayer.h"

namespace {

constexpr long MAX_FRAMES = 60000;
constexpr long PREPARE_FRAMES = 5;
constexpr int64_t CLOCK = 1767225600;  // 2026-01-01, the scenarios' clock
constexpr uint32_t SEED = 7;
const int LEVELS[] = {1, 10, 101};

struct Figures {
    double won = 0, frames = 0, p50 = 0, p99 = 0, worst = 0, peakMb = 0, errors = 0, status = 0;
};

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The lowest hero level of the first profession whose row gives the level's expected power by
// the game's rule (5 atk + 15 def + 2 hp + 120 crtRate) / 10; the last row's when none does.
int heroLevelFor(int level) {
    rapidjson::Document desc, prof;
    desc.Parse(readText(std::string(ZEL_ASSETS) + "/data/levelDesc.json").c_str());
    prof.Parse(readText(std::string(ZEL_ASSETS) + "/data/prof.json").c_str());
    if (!desc.IsArray() || !prof.IsArray()) return 1;
    int expected = 0;
    for (const auto& row : desc.GetArray())
        if (row["id"].GetInt() == level) expected = row["levelPower"].GetInt();
    int heroLevel = 1;
    for (const auto& row : prof.GetArray()) {
        if (row["prof"].GetInt() != 0) continue;
        heroLevel = row["level"].GetInt();
        const double power = (5 * row["atk"].GetDouble() + 15 * row["def"].GetDouble() + 2 * row["hp"].GetDouble() +
                              120 * row["crtRate"].GetDouble()) /
                             10;
        if (power >= expected) break;
    }
    return heroLevel;
}

host::Options options(const std::string& data) {
    host::Options opt;
    opt.headless = true;
    opt.assets = ZEL_ASSETS;
    opt.data = data;
    opt.clock = CLOCK;
    opt.seed = SEED;
    return opt;
}

long peakRssKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Runs fn in a child process and returns the figures it writes back.
template <class Fn>
Figures inChild(Fn fn) {
    int fds[2];
    Figures f;
    if (pipe(fds) != 0) return f;
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const Figures mine = fn();
        const ssize_t n = write(fds[1], &mine, sizeof mine);
        _exit(n == sizeof mine ? 0 : 1);
    }
    close(fds[1]);
    size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&f);
    while (got < sizeof f) {
        const ssize_t n = read(fds[0], bytes + got, sizeof f - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != sizeof f) f = Figures{}, f.status = -1;
    return f;
}

// A new player's save (a short launch), then the hero raised to heroLevel in its store.
bool prepareSave(const std::string& data, int heroLevel) {
    const Figures launched = inChild([&] {
        Figures f;
        eng::setLogSink([](eng::LogLevel, const std::string&) {});
        host::Options opt = options(data);
        opt.frames = PREPARE_FRAMES;
        f.status = host::run(opt, {});
        return f;
    });
    if (launched.status != 0) return false;
    sqlite3* db = nullptr;
    if (sqlite3_open((data + "/ZelZorv.db").c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    const std::string sql =
        "update data set value=json_set(value,'$.level'," + std::to_string(heroLevel) + ") where key='ZS_Base'";
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK && sqlite3_changes(db) == 1;
    sqlite3_close(db);
    return ok;
}

double percentile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size())));
    return sorted[i];
}

Figures play(const std::string& data, int level) {
    Figures f;
    int errors = 0;
    eng::setLogSink([&errors](eng::LogLevel l, const std::string&) { errors += l == eng::LogLevel::Error; });
    host::Options opt = options(data);
    opt.level = level;
    opt.frames = MAX_FRAMES;
    test::TestPlayer player;
    std::vector<double> frameUs;
    frameUs.reserve(static_cast<size_t>(MAX_FRAMES));
    using Clock = std::chrono::steady_clock;
    Clock::time_point frameStart;
    bool timing = false, won = false;
    // Before each frame: the frame that just ran is timed from the end of the previous call.
    auto hook = [&](long frame, std::vector<host::ScriptEvent>& out) {
        const Clock::time_point now = Clock::now();
        if (timing) frameUs.push_back(std::chrono::duration<double, std::micro>(now - frameStart).count());
        if (test::stateHolds("won")) {
            won = true;
            return false;  // the host's quit: the game saves and ends
        }
        timing = test::stateHolds("scene BattleScene");
        player.play(frame, out);
        frameStart = Clock::now();
        return true;
    };
    f.status = host::run(opt, hook);
    std::sort(frameUs.begin(), frameUs.end());
    f.won = won ? 1 : 0;
    f.frames = static_cast<double>(frameUs.size());
    f.p50 = percentile(frameUs, 0.50);
    f.p99 = percentile(frameUs, 0.99);
    f.worst = frameUs.empty() ? 0.0 : frameUs.back();
    f.peakMb = static_cast<double>(peakRssKb()) / 1024.0;
    f.errors = errors;
    return f;
}

void BM_LevelRun(benchmark::State& state, int level, const char* base) {
    Figures f;
    for (auto _ : state) {
        std::string folder = std::string(base) + "/zelzorv-level-run-XXXXXX";
        if (!mkdtemp(folder.data())) {
            state.SkipWithError("no temporary folder");
            return;
        }
        if (!prepareSave(folder, heroLevelFor(level))) {
            std::filesystem::remove_all(folder);
            state.SkipWithError("the save could not be prepared");
            return;
        }
        f = inChild([&] { return play(folder, level); });
        std::filesystem::remove_all(folder);
    }
    state.counters["frames"] = f.frames;
    state.counters["won"] = f.won;
    state.counters["p50_us"] = f.p50;
    state.counters["p99_us"] = f.p99;
    state.counters["worst_us"] = f.worst;
    state.counters["peak_rss_mb"] = f.peakMb;
    state.counters["error_lines"] = f.errors;
    if (f.status < 0) state.SkipWithError("the run ended without its figures");
    else if (!f.won) state.SkipWithError(("level " + std::to_string(level) + " was not won").c_str());
}

const bool kRegistered = [] {
    for (int level : LEVELS) {
        for (const auto& [name, base] : {std::pair{"disk", "/tmp"}, std::pair{"tmpfs", "/dev/shm"}}) {
            benchmark::RegisterBenchmark(("BM_LevelRun/" + std::to_string(level) + "/" + name).c_str(),
                                         [level, base = base](benchmark::State& s) { BM_LevelRun(s, level, base); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
