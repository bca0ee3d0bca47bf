// Launch to the title: the whole headless host process, run to its first frame and its exit,
// with a new player's save and with an existing one, in a temporary folder.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The defaults describe a failed launch: launch() returns them untouched when fork or wait4 fails,
// so the figures mean something only when ok is set.
struct Child {
    bool ok = false;
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

// The strings are made before the clock starts. The wall time then spans fork, exec, the host's
// run and its exit.
Child launch(const fs::path& folder) {
    const std::string host = ZEL_HOST, assets = ZEL_ASSETS, data = (folder / "data").string();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // _exit ends the forked copy without running the benchmark's exit handlers or flushing its
        // inherited stdio buffers. Codes 126 and 127 are nonzero, so a failed chdir or exec
        // reaches the parent as ok == false.
        if (chdir(folder.c_str()) != 0) _exit(126);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(host.c_str(), host.c_str(), "--headless", "--frames", "1", "--assets", assets.c_str(), "--data",
              data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Child c;
    if (pid < 0) return c;
    int status = 0;
    rusage use{};
    // wait4 reports the usage of this one child, where getrusage with RUSAGE_CHILDREN would add up
    // the CPU time of all launches so far.
    if (wait4(pid, &status, 0, &use) != pid) return c;
    c.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    c.cpuMs = ms(use.ru_utime) + ms(use.ru_stime);
    // Linux gives ru_maxrss in kB.
    c.peakMb = use.ru_maxrss / 1024.0;
    c.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return c;
}

// Takes a copy because nth_element reorders it, and the caller's samples stay in launch order. An
// even count gives the upper of the two middle values: {4, 1, 3, 2} picks index 2, which is 3.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Arg 1: each launch starts from no save (a new player); 0: from the save the first launch made.
void BM_LaunchToTitle(benchmark::State& state) {
    const bool newPlayer = state.range(0) == 1;
    char pattern[] = "/tmp/zel-launch-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path folder = pattern;
    // This launch creates the save that the measured ones start from, and its own time is not
    // recorded.
    if (!newPlayer && !launch(folder).ok) {
        state.SkipWithError("the host did not run");
        fs::remove_all(folder);
        return;
    }
    std::vector<double> wall, cpu;
    double peak = 0;
    for (auto _ : state) {
        // Only the data folder goes, since the child still changes into its parent. The deletion
        // stays out of the result because the time is set by hand below.
        if (newPlayer) fs::remove_all(folder / "data");
        const Child c = launch(folder);
        if (!c.ok) {
            state.SkipWithError("the host did not run");
            break;
        }
        // Manual time is in seconds, and UseManualTime at the registration makes the library use
        // it.
        state.SetIterationTime(c.wallMs / 1e3);
        wall.push_back(c.wallMs);
        cpu.push_back(c.cpuMs);
        peak = std::max(peak, c.peakMb);
    }
    // Reached after a failed launch too, as the loop breaks rather than returns.
    fs::remove_all(folder);
    if (wall.empty()) return;
    state.counters["wall_min_ms"] = *std::min_element(wall.begin(), wall.end());
    state.counters["wall_p50_ms"] = median(wall);
    state.counters["cpu_min_ms"] = *std::min_element(cpu.begin(), cpu.end());
    state.counters["cpu_p50_ms"] = median(cpu);
    state.counters["peak_rss_mb"] = peak;
}

}  // namespace

BENCHMARK(BM_LaunchToTitle)->ArgName("new_player")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

BENCHMARK_MAIN();
