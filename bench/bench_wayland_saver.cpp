// The saver as a session lock on a headless sway of 1920 x 1080 from the Wayland test tree
// (scripts/wayland_root.sh; root needed), at Speed 1, beside bench_wayland_floor_client, a bare
// client locking the session and committing one 68 x 48 damaged rectangle per 55 ms tick: what
// this machine's kernel and compositor cost any such client, measured the same way.
//   first_frame_ms   from the start of the process until the session is locked with its first
//                    picture (the program's --ready-fd, the floor's descriptor 3)
//   cpu_permille     CPU time over the window, per mille of one core
//   wakeups_per_s    voluntary context switches per second, each a sleep that ended
//   peak_rss_mb      VmHWM at the end of the window
// The run goes kWindow after a second and a half of warming up; TOBR_WAYLAND_WINDOW_S=N sets
// another window (the peak RSS of a long run).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "bench/support/process_sample.h"
#include "wayland/tree_compositor.h"

namespace {

using namespace std::chrono_literals;
using namespace tobr::bench;

constexpr auto kWindow = 10s;

std::chrono::seconds Window()
{
    const char* seconds = std::getenv("TOBR_WAYLAND_WINDOW_S");
    return seconds != nullptr && std::atoi(seconds) > 0 ? std::chrono::seconds(std::atoi(seconds)) : kWindow;
}

// Milliseconds until a line comes on fd; a negative value when none came in time.
double MsUntilLine(int fd, std::chrono::steady_clock::time_point start)
{
    pollfd readable{fd, POLLIN, 0};
    char c = 0;
    if (::poll(&readable, 1, 10000) <= 0 || ::read(fd, &c, 1) != 1)
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_SaverOnSway(benchmark::State& state, const char* which)
{
    if (const auto why = tobr::testing::TreeUnavailable()) {
        state.SkipWithError(why->c_str());
        return;
    }
    const bool floor = std::string_view(which) == "floor";
    const std::filesystem::path windir =
        std::filesystem::temp_directory_path() / ("tobr-bench-wayland-" + std::to_string(::getpid()));
    std::filesystem::create_directories(windir);
    std::ofstream(windir / "control.ini") << "[ScreenSaver.Tobrinel]\r\nSpeed=1\r\nClear=0\r\n";
    for (auto _ : state) {
        const auto sway = tobr::testing::TreeCompositor::Sway({"output HEADLESS-1 resolution 1920x1080"}, 1);
        int fds[2];
        if (::pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = Spawn({floor ? WAYLAND_FLOOR_PROGRAM : TOBRINEL_PROGRAM, "--display=wayland",
                                 "--windir=" + windir.string(), "--ready-fd=3", "/s"},
                                {"WAYLAND_DISPLAY=" + sway->Socket()}, fds[1]);
        ::close(fds[1]);
        const double first_frame_ms = MsUntilLine(fds[0], start);
        ::close(fds[0]);
        std::this_thread::sleep_until(start + 1500ms);
        const Measured measured = MeasureOver(pid, Window());
        // Killed, the saver leaves the session locked; the compositor goes next.
        Stop(pid);
        ReportCosts(state, measured);
        state.counters["first_frame_ms"] = first_frame_ms;
    }
    std::filesystem::remove_all(windir);
}

BENCHMARK_CAPTURE(BM_SaverOnSway, this_build, "this")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SaverOnSway, floor, "floor")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
