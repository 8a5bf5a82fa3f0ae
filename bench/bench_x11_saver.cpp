// The saver on an Xvfb of 1920 x 1080 at Speed 1, this build beside the one named by
// TOBR_BASELINE_PROGRAM, measured from outside the program:
//   first_frame_ms   from the start of the process until the screen shows the saver's first
//                    picture (a run with Clear 1: the first black pixel in the screen's corner)
//   cpu_permille     CPU time over the window, per mille of one core (/proc/PID/task/*/schedstat)
//   wakeups_per_s    voluntary context switches per second, each a sleep that ended
//   bytes_per_step   bytes written to the server over the window (/proc/PID/io wchar) per timer tick
//   peak_rss_mb      VmHWM at the end of the window
// The others come from a second run with the default Clear 0, over kWindow of steady running a
// second and a half after the start. The floor is bench_x11_floor_client, a bare Xlib client
// sending one frame's rectangle per tick as the saver does: what this machine's kernel and server
// cost any such client, measured the same way.
// With TOBR_LONG_RUN_S=N set (N of at least 10), BM_SaverPeakRssOverALongRun also runs both builds
// side by side with Clear 0 for N seconds, each on an Xvfb of its own, and reports VmHWM at 10 s,
// 60 s and N s: the saved bits under the saver window grow as the figures visit new spots.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/support/process_sample.h"

namespace {

using namespace std::chrono_literals;
using namespace tobr::bench;

constexpr auto kWindow = 10s;
constexpr double kTickMs = 55;
constexpr unsigned long kDesktopColour = 0x336699;

// Xvfb of the benchmark's size on a free display, its desktop one colour.
class Server {
public:
    Server()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid_ = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"}, {},
                     fds[1]);
        ::close(fds[1]);
        std::string number;
        char c = 0;
        pollfd readable{fds[0], POLLIN, 0};
        while (::poll(&readable, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        name_ = ":" + number;
        display_ = XOpenDisplay(name_.c_str());
        if (display_ == nullptr)
            return;
        XSetWindowBackground(display_, DefaultRootWindow(display_), kDesktopColour);
        XClearWindow(display_, DefaultRootWindow(display_));
        XSync(display_, False);
    }
    ~Server()
    {
        if (display_ != nullptr)
            XCloseDisplay(display_);
        if (pid_ > 0)
            Stop(pid_);
    }
    Display* Connection() const { return display_; }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

bool CornerIsBlack(Display* display)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const bool black = XGetPixel(image, 0, 0) == 0;
    XDestroyImage(image);
    return black;
}

void BM_SaverOnXvfb(benchmark::State& state, const char* which)
{
    const std::string_view name = which;
    const char* program = name == "baseline" ? std::getenv("TOBR_BASELINE_PROGRAM")
                          : name == "floor"  ? X11_FLOOR_PROGRAM
                                             : TOBRINEL_PROGRAM;
    if (program == nullptr) {
        state.SkipWithError("set TOBR_BASELINE_PROGRAM to the tobrinel of the build to compare with");
        return;
    }
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("tobr-bench-x11-" + std::to_string(::getpid()));
    const auto windir = [&base](const char* clear) {
        const std::filesystem::path dir = base / clear;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "control.ini") << "[ScreenSaver.Tobrinel]\r\nSpeed=1\r\nClear=" << clear << "\r\n";
        return dir.string();
    };
    const std::string cleared = windir("1");
    const std::string over_desktop = windir("0");
    for (auto _ : state) {
        Server server;
        if (server.Connection() == nullptr) {
            state.SkipWithError("Xvfb did not start");
            break;
        }
        const std::vector<std::string> environment = {"DISPLAY=" + server.Name()};
        auto start = std::chrono::steady_clock::now();
        pid_t pid = Spawn({program, "--display=x11", "--windir=" + cleared, "/s"}, environment);
        while (!CornerIsBlack(server.Connection()) && std::chrono::steady_clock::now() - start < 10s)
            std::this_thread::sleep_for(200us);
        const double first_frame_ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        Stop(pid);

        pid = Spawn({program, "--display=x11", "--windir=" + over_desktop, "/s"}, environment);
        std::this_thread::sleep_for(1500ms);
        // The saver cannot be dumped, and so hides its I/O counts from all but root.
        if (!std::ifstream("/proc/" + std::to_string(pid) + "/io")) {
            Stop(pid);
            state.SkipWithError("cannot read the saver's /proc/PID/io: only root may, since it cannot be dumped");
            break;
        }
        const Measured measured = MeasureOver(pid, kWindow);
        Stop(pid);
        ReportCosts(state, measured);
        state.counters["first_frame_ms"] = first_frame_ms;
        state.counters["bytes_per_step"] = measured.PerSecond(&Sample::written_bytes) * kTickMs / 1000;
    }
    std::filesystem::remove_all(base);
}

void BM_SaverPeakRssOverALongRun(benchmark::State& state, int seconds)
{
    const char* baseline = std::getenv("TOBR_BASELINE_PROGRAM");
    if (baseline == nullptr) {
        state.SkipWithError("set TOBR_BASELINE_PROGRAM to the tobrinel of the build to compare with");
        return;
    }
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("tobr-bench-x11-long-" + std::to_string(::getpid()));
    struct Run {
        const char* name;
        const char* program;
    };
    const Run runs[] = {{"this", TOBRINEL_PROGRAM}, {"baseline", baseline}};
    // A Windows directory each: two savers sharing one would be two instances of one.
    for (const Run& run : runs) {
        std::filesystem::create_directories(base / run.name);
        std::ofstream(base / run.name / "control.ini") << "[ScreenSaver.Tobrinel]\r\nSpeed=1\r\nClear=0\r\n";
    }
    std::vector<int> marks = {10, 60, seconds};
    marks.erase(std::remove_if(marks.begin(), marks.end(), [seconds](int s) { return s > seconds; }), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    for (auto _ : state) {
        Server servers[2];
        pid_t pids[2] = {-1, -1};
        for (int i = 0; i < 2; ++i) {
            if (servers[i].Connection() == nullptr) {
                state.SkipWithError("Xvfb did not start");
                break;
            }
            pids[i] = Spawn({runs[i].program, "--display=x11", "--windir=" + (base / runs[i].name).string(), "/s"},
                            {"DISPLAY=" + servers[i].Name()});
        }
        const auto start = std::chrono::steady_clock::now();
        for (const int mark : marks) {
            std::this_thread::sleep_until(start + std::chrono::seconds(mark));
            for (int i = 0; i < 2; ++i)
                if (pids[i] > 0)
                    state.counters[std::string(runs[i].name) + "_rss_mb_" + std::to_string(mark) + "s"] =
                        Read(pids[i]).peak_rss_kb / 1024;
        }
        for (const pid_t pid : pids)
            if (pid > 0)
                Stop(pid);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::filesystem::remove_all(base);
}

// Long, so only when asked for.
const bool g_long_run_registered = [] {
    const char* seconds = std::getenv("TOBR_LONG_RUN_S");
    if (seconds == nullptr || std::atoi(seconds) < 10)
        return false;
    benchmark::RegisterBenchmark("BM_SaverPeakRssOverALongRun", BM_SaverPeakRssOverALongRun, std::atoi(seconds))
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    return true;
}();

BENCHMARK_CAPTURE(BM_SaverOnXvfb, this_build, "this")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SaverOnXvfb, baseline, "baseline")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SaverOnXvfb, floor, "floor")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
