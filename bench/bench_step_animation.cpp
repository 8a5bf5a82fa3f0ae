// One animation step (a keyed frame: nine blits and their DCs and bitmaps) against the floor of
// nine plain copies of a frame-sized area between the same surfaces.
#include <benchmark/benchmark.h>

#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "animation/animation.h"
#include "module_image.h"
#include "shell/entry.h"
#include "shell/saver_state.h"
#include "win16.h"
#include "win16/gdi/screen.h"
#include "win16/host/host.h"
#include "win16/kernel/module.h"
#include "win16/platform.h"

namespace {

constexpr int kFrameWidth = 68;
constexpr int kFrameHeight = 48;

class StillHost : public win16::host::Host {
public:
    uint32_t NowMs() const override { return 0; }
    void WaitForEvent(std::optional<uint32_t>) override {}
};

// The saver window of a 640 x 480 screen with its frames loaded, as after WM_CREATE.
class SaverBench {
public:
    SaverBench()
    {
        char pattern[] = "/tmp/tobr-bench-XXXXXX";
        root_ = mkdtemp(pattern) ? pattern : "/tmp";
        win16::PlatformOptions options;
        options.windows_directory = root_ + "/windows";
        win16::StartPlatform(options);
        win16::host::Install(&host_);
        ResetSaverState();
        instance_ = win16::kernel::StartInstance(kTobrModuleImage).instance;
        g_saver.hMainInstance = instance_;

        WNDCLASS wc{};
        wc.lpfnWndProc = SCREENSAVERPROC;
        wc.hInstance = instance_;
        wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
        wc.lpszClassName = "WindowsScreenSaverClass";
        RegisterClass(&wc);
        hwnd_ = CreateWindowEx(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                               GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0, instance_, nullptr);
    }

    ~SaverBench()
    {
        DestroyWindow(hwnd_);
        win16::kernel::EndInstance(instance_);
        win16::host::Install(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root_ + "/windows", ignored);
        if (root_ != "/tmp")
            std::filesystem::remove(root_, ignored);
    }

    HWND Window() const { return hwnd_; }
    // False, with the benchmark told to skip, when the window or its frames could not be made.
    bool Ready(benchmark::State& state) const
    {
        if (hwnd_ != 0 && g_saver.frames.hbmFrame[FRAME_A] != 0 && g_saver.hdcSaver != 0)
            return true;
        state.SkipWithError("the saver window or its frames could not be made");
        return false;
    }

private:
    StillHost host_;
    std::string root_;
    HINSTANCE instance_ = 0;
    HWND hwnd_ = 0;
};

// A memory DC with a frame-sized colour bitmap of its own to copy from: the frame being drawn
// cannot be selected elsewhere.
class FrameSizedCopy {
public:
    explicit FrameSizedCopy(HDC hdcLike)
        : hdc_(CreateCompatibleDC(hdcLike)), hbm_(CreateCompatibleBitmap(hdcLike, kFrameWidth, kFrameHeight)),
          old_(SelectObject(hdc_, hbm_))
    {
    }
    ~FrameSizedCopy()
    {
        SelectObject(hdc_, old_);
        DeleteObject(hbm_);
        DeleteDC(hdc_);
    }
    FrameSizedCopy(const FrameSizedCopy&) = delete;
    FrameSizedCopy& operator=(const FrameSizedCopy&) = delete;

    HDC Handle() const { return hdc_; }

private:
    HDC hdc_;
    HBITMAP hbm_;
    HGDIOBJ old_;
};

void BM_StepAnimation(benchmark::State& state)
{
    SaverBench saver;
    if (!saver.Ready(state))
        return;
    win16::gdi::TakeScreenDamage();
    long changed_pixels = 0;
    for (auto _ : state) {
        // Step 3 of a cycle to step 4: frame A, at the cycle's spot.
        g_saver.wFrameCounter = 3;
        StepAnimation(saver.Window());
        const RECT damage = win16::gdi::TakeScreenDamage();
        changed_pixels = static_cast<long>(damage.right - damage.left) * (damage.bottom - damage.top);
    }
    state.counters["screen_px_per_step"] = static_cast<double>(changed_pixels);
    state.counters["frame_px"] = kFrameWidth * kFrameHeight;
}
BENCHMARK(BM_StepAnimation);

void BM_NinePlainCopies(benchmark::State& state)
{
    SaverBench saver;
    if (!saver.Ready(state))
        return;
    const HDC hdcDest = g_saver.hdcSaver;
    const FrameSizedCopy copy(hdcDest);
    const HDC hdcMemory = copy.Handle();
    const INT x = g_saver.ptSpot.x;
    const INT y = g_saver.ptSpot.y;
    for (auto _ : state) {
        for (int i = 0; i < 9; ++i)
            BitBlt(hdcDest, x, y, kFrameWidth, kFrameHeight, hdcMemory, 0, 0, SRCCOPY);
    }
}
BENCHMARK(BM_NinePlainCopies);

// Both in one loop, so that the ratio compares runs under the same load.
void BM_StepAgainstFloor(benchmark::State& state)
{
    SaverBench saver;
    if (!saver.Ready(state))
        return;
    const HDC hdcDest = g_saver.hdcSaver;
    const FrameSizedCopy copy(hdcDest);
    const HDC hdcMemory = copy.Handle();
    using Clock = std::chrono::steady_clock;
    Clock::duration step_time{};
    Clock::duration floor_time{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        g_saver.wFrameCounter = 3;
        StepAnimation(saver.Window());
        const Clock::time_point stepped = Clock::now();
        for (int i = 0; i < 9; ++i)
            BitBlt(hdcDest, g_saver.ptSpot.x, g_saver.ptSpot.y, kFrameWidth, kFrameHeight, hdcMemory, 0, 0, SRCCOPY);
        const Clock::time_point copied = Clock::now();
        step_time += stepped - start;
        floor_time += copied - stepped;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double step_ns = std::chrono::duration<double, std::nano>(step_time).count() / iterations;
    const double floor_ns = std::chrono::duration<double, std::nano>(floor_time).count() / iterations;
    state.counters["step_ns"] = step_ns;
    state.counters["floor_ns"] = floor_ns;
    state.counters["step_over_floor"] = step_ns / floor_ns;
}
BENCHMARK(BM_StepAgainstFloor);

}  // namespace
