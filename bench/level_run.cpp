// Whole levels of the pack played to their win by the test player, as the desktop host runs them
// headless (host::run with --level): every frame is timed whole (the touches delivered, the
// director's main loop with its scheduler, drawing and pool drain), from the first frame the
// battle runs to the frame its victory overlay is up. Each level is played from a new player's
// save whose hero has the power the level expects (as the level scenarios prepare it), in a
// temporary data folder: "disk" keeps the save store on the machine's disk, "tmpfs" in
// /dev/shm (no disk under the syncs). Each run is a child process of its own, so the memory
// figure is that run's peak. A level not won within MAX_FRAMES fails its benchmark.
// Counters: frames, won, p50_us, p99_us, worst_us, peak_rss_mb (and error_lines logged);
// worst_cpu_us is the main thread's CPU time in its costliest frame (waits and preemption left
// out), a steadier figure on a busy machine than the wall-clock worst.
// BM_LongBattle fights the endless trial until its time runs out (at most ten minutes) and
// reports the resident memory after its first minute and at its end.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "Options.h"
#include "Run.h"
#include "engine/core/Log.h"
#include "app/GameContext.h"
#include "battle/BattleScene.h"
#include "battle/GameScene.h"
#include "support/PlayState.h"
#include "support/TestPlayer.h"

namespace {

constexpr long MAX_FRAMES = 60000;
constexpr long PREPARE_FRAMES = 5;
constexpr long MINUTE = 60 * 60;
constexpr int ENDLESS = 50000;  // the endless trial: a battle that lasts
constexpr int64_t CLOCK = 1767225600;  // 2026-01-01, the scenarios' clock
constexpr uint32_t SEED = 7;
const int LEVELS[] = {1, 10, 101};

struct Figures {
    double won = 0, frames = 0, p50 = 0, p99 = 0, worst = 0, peakMb = 0, errors = 0, status = 0;
    double worstCpu = 0;                          // the main thread's own time in its worst frame
    double rssFirstMinuteMb = 0, rssLastMb = 0;  // of a run held for a battle time
};

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The lowest hero level of the first profession whose row gives the expected power by the
// game's rule (5 atk + 15 def + 2 hp + 120 crtRate) / 10; the last row's when none does.
int heroLevelForPower(int expected) {
    rapidjson::Document prof;
    prof.Parse(readText(std::string(ZEL_ASSETS) + "/data/prof.json").c_str());
    if (!prof.IsArray()) return 1;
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

// The hero level for the level's "levelPower".
int heroLevelFor(int level) {
    rapidjson::Document desc;
    desc.Parse(readText(std::string(ZEL_ASSETS) + "/data/levelDesc.json").c_str());
    int expected = 0;
    if (desc.IsArray())
        for (const auto& row : desc.GetArray())
            if (row["id"].GetInt() == level) expected = row["levelPower"].GetInt();
    return heroLevelForPower(expected);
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

// "VmHWM" (the peak) or "VmRSS" (now) of this process, in kB.
long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0 && line.size() > std::strlen(field) && line[std::strlen(field)] == ':')
            return std::atol(line.c_str() + std::strlen(field) + 1);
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

// Played to the win, or with battleFrames > 0 fought for at most that many frames, until the
// battle's time runs out or its hero falls (the figures then also give the memory after its
// first minute and at its end; "won" is a battle fought for at least two minutes).
Figures play(const std::string& data, int level, long battleFrames) {
    Figures f;
    int errors = 0;
    eng::setLogSink([&errors](eng::LogLevel l, const std::string&) { errors += l == eng::LogLevel::Error; });
    host::Options opt = options(data);
    opt.level = level;
    opt.frames = MAX_FRAMES + battleFrames;
    test::TestPlayer player;
    std::vector<double> frameUs;
    frameUs.reserve(static_cast<size_t>(MAX_FRAMES + battleFrames));
    using Clock = std::chrono::steady_clock;
    Clock::time_point frameStart;
    // The main thread's CPU time: a frame's own work without the waits and the machine's other
    // loads (a shared machine preempts a frame now and then).
    auto threadUs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
    };
    double cpuStart = 0;
    bool timing = false, won = false;
    // Before each frame: the frame that just ran is timed from the end of the previous call.
    auto hook = [&](long frame, std::vector<host::ScriptEvent>& out) {
        const Clock::time_point now = Clock::now();
        const double cpuNow = threadUs();
        if (timing) {
            frameUs.push_back(std::chrono::duration<double, std::micro>(now - frameStart).count());
            f.worstCpu = std::max(f.worstCpu, cpuNow - cpuStart);
        }
        if (battleFrames > 0) {
            const long n = static_cast<long>(frameUs.size());
            if (n == MINUTE) f.rssFirstMinuteMb = static_cast<double>(statusKb("VmRSS")) / 1024.0;
            const zel::BattleScene* battle = zel::GameContext::battleScene;
            const zel::GameScene* model = battle ? battle->getModel() : nullptr;
            const bool over = !test::stateHolds("scene BattleScene") || !model ||
                              model->isPausedFor(zel::GameScene::PAUSE_TIMEOUT) ||
                              model->isPausedFor(zel::GameScene::PAUSE_DEATH);
            if (n >= battleFrames || (n > 0 && over)) {
                f.rssLastMb = static_cast<double>(statusKb("VmRSS")) / 1024.0;
                won = n >= 2 * MINUTE;
                return false;
            }
        } else if (test::stateHolds("won")) {
            won = true;
            return false;  // the host's quit: the game saves and ends
        }
        timing = test::stateHolds("scene BattleScene");
        player.play(frame, out);
        cpuStart = threadUs();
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
    f.peakMb = static_cast<double>(statusKb("VmHWM")) / 1024.0;
    f.errors = errors;
    return f;
}

// One level in a new temporary data folder under base.
Figures runLevel(benchmark::State& state, int level, int heroLevel, const char* base, long battleFrames) {
    Figures f;
    std::string folder = std::string(base) + "/zelzorv-level-run-XXXXXX";
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return f;
    }
    if (prepareSave(folder, heroLevel)) f = inChild([&] { return play(folder, level, battleFrames); });
    else f.status = -2;
    std::filesystem::remove_all(folder);
    return f;
}

void report(benchmark::State& state, const Figures& f) {
    state.counters["frames"] = f.frames;
    state.counters["p50_us"] = f.p50;
    state.counters["p99_us"] = f.p99;
    state.counters["worst_us"] = f.worst;
    state.counters["worst_cpu_us"] = f.worstCpu;
    state.counters["peak_rss_mb"] = f.peakMb;
    state.counters["error_lines"] = f.errors;
    if (f.status == -2) state.SkipWithError("the save could not be prepared");
    else if (f.status < 0) state.SkipWithError("the run ended without its figures");
}

void BM_LevelRun(benchmark::State& state, int level, const char* base) {
    Figures f;
    for (auto _ : state) {
        f = runLevel(state, level, heroLevelFor(level), base, 0);
        if (f.status == 0 && !f.won) state.SkipWithError(("level " + std::to_string(level) + " was not won").c_str());
    }
    report(state, f);
    state.counters["won"] = f.won;
}

// The endless trial played by the test player with a hero of the last level, the store on
// disk, for ten minutes or until its time limit ends it: the memory after the first minute and
// at the end.
void BM_LongBattle(benchmark::State& state) {
    Figures f;
    for (auto _ : state) {
        f = runLevel(state, ENDLESS, heroLevelForPower(std::numeric_limits<int>::max()), "/tmp", 10 * MINUTE);
        if (f.status == 0 && !f.won)
            state.SkipWithError(("the battle ended after only " + std::to_string(static_cast<long>(f.frames)) + " frames").c_str());
    }
    report(state, f);
    state.counters["rss_at_1min_mb"] = f.rssFirstMinuteMb;
    state.counters["rss_at_end_mb"] = f.rssLastMb;
    state.counters["growth_mb"] = f.rssLastMb - f.rssFirstMinuteMb;
}
BENCHMARK(BM_LongBattle)->Iterations(1)->Unit(benchmark::kMillisecond);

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
