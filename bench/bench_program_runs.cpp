// Whole runs of the headless program, timed from the outside: start-up to the first frame (from the
// fork to the program's --ready-fd notice, beside the whole run of a saver whose wake-up key comes
// at 0 s: start, first frame, exit) beside the build named by TOBR_BASELINE_PROGRAM, peak memory per
// screen pixel, and a long --record run beside a plain one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

struct RunResult {
    double wall_ms = 0;
    std::optional<double> first_frame_ms;  // with a notice asked for, when it came
    double peak_rss_bytes = 0;
    bool ok = false;
};

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Runs the program with its output discarded; ok when it ended with the status of a finished run
// (124: the saver ran until the host ended it). With notice, the program is given a pipe through
// --ready-fd (before the other arguments) and the time its newline arrives is kept.
RunResult Run(const std::string& program, const std::vector<std::string>& arguments, bool notice = false)
{
    int pipe_ends[2] = {-1, -1};
    if (notice && ::pipe2(pipe_ends, O_CLOEXEC) != 0)
        return {};
    std::vector<std::string> words = {program};
    if (notice)
        words.push_back("--ready-fd=" + std::to_string(pipe_ends[1]));
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    RunResult result;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return result;
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (notice)
            ::fcntl(pipe_ends[1], F_SETFD, 0);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    if (notice) {
        ::close(pipe_ends[1]);
        char byte = 0;
        if (::read(pipe_ends[0], &byte, 1) == 1)
            result.first_frame_ms = MsSince(start);
        ::close(pipe_ends[0]);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return result;
    result.wall_ms = MsSince(start);
    result.peak_rss_bytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    result.ok = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 124);
    return result;
}

// A private Windows directory and output folder for the runs of one benchmark.
class Scratch {
public:
    Scratch()
    {
        char pattern[] = "/tmp/tobr-runs-XXXXXX";
        root_ = mkdtemp(pattern) ? pattern : "";
    }
    ~Scratch()
    {
        std::error_code ignored;
        if (!root_.empty())
            std::filesystem::remove_all(root_, ignored);
    }
    bool Ok() const { return !root_.empty(); }
    std::string Path(const std::string& name) const { return root_ + "/" + name; }

private:
    std::string root_;
};

std::vector<std::string> FirstFrameRun(const Scratch& scratch, int width, int height)
{
    return {"--windir=" + scratch.Path("windows"),
            "--screen=" + std::to_string(width) + "x" + std::to_string(height), "--seconds=0", "/s"};
}

// Arguments: screen width and height. The two builds take turns, so both meet the same load.
void BM_StartToFirstFrame(benchmark::State& state)
{
    const char* baseline = std::getenv("TOBR_BASELINE_PROGRAM");
    if (baseline == nullptr || *baseline == '\0') {
        state.SkipWithError("set TOBR_BASELINE_PROGRAM to the tobrinel of the build to compare with");
        return;
    }
    const Scratch scratch;
    if (!scratch.Ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const std::vector<std::string> arguments = FirstFrameRun(scratch, width, height);
    double first_ms = 0, baseline_first_ms = 0, ms = 0, baseline_ms = 0, rss = 0, baseline_rss = 0;
    for (auto _ : state) {
        const RunResult before = Run(baseline, arguments, true);
        const RunResult now = Run(TOBRINEL_PROGRAM, arguments, true);
        if (!before.ok || !now.ok) {
            state.SkipWithError("a run failed (the baseline must know --ready-fd)");
            return;
        }
        if (!before.first_frame_ms || !now.first_frame_ms) {
            state.SkipWithError("a run ended without its first frame");
            return;
        }
        state.SetIterationTime(*now.first_frame_ms / 1000);
        first_ms += *now.first_frame_ms;
        baseline_first_ms += *before.first_frame_ms;
        ms += now.wall_ms;
        baseline_ms += before.wall_ms;
        rss = std::max(rss, now.peak_rss_bytes);
        baseline_rss = std::max(baseline_rss, before.peak_rss_bytes);
    }
    const double n = static_cast<double>(state.iterations());
    const double pixels = static_cast<double>(width) * height;
    state.counters["first_frame_ms"] = first_ms / n;
    state.counters["baseline_first_frame_ms"] = baseline_first_ms / n;
    state.counters["whole_run_ms"] = ms / n;
    state.counters["baseline_whole_run_ms"] = baseline_ms / n;
    state.counters["peak_rss_MiB"] = rss / (1 << 20);
    state.counters["baseline_peak_rss_MiB"] = baseline_rss / (1 << 20);
    // What the memory target counts: bytes per screen pixel once 10 MiB of fixed cost are set aside.
    state.counters["rss_bytes_per_px_over_10MiB"] = (rss - 10.0 * (1 << 20)) / pixels;
}
BENCHMARK(BM_StartToFirstFrame)
    ->ArgNames({"width", "height"})
    ->Args({640, 480})
    ->Args({4096, 4096})
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A run of 600 virtual seconds with --record against the same run without it.
void BM_RecordAgainstPlainRun(benchmark::State& state)
{
    const Scratch scratch;
    if (!scratch.Ok()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::vector<std::string> plain = {"--windir=" + scratch.Path("windows"), "--seconds=600", "/s"};
    std::vector<std::string> recorded = plain;
    recorded.insert(recorded.begin(), "--record=" + scratch.Path("run.gif"));
    double plain_ms = 0, recorded_ms = 0;
    for (auto _ : state) {
        const RunResult a = Run(TOBRINEL_PROGRAM, plain);
        const RunResult b = Run(TOBRINEL_PROGRAM, recorded);
        if (!a.ok || !b.ok) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(b.wall_ms / 1000);
        plain_ms += a.wall_ms;
        recorded_ms += b.wall_ms;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain_ms / n;
    state.counters["record_ms"] = recorded_ms / n;
    state.counters["record_over_plain"] = recorded_ms / plain_ms;
}
BENCHMARK(BM_RecordAgainstPlainRun)->UseManualTime()->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
