// One animation step (a keyed frame: nine blits and their DCs and bitmaps) at the spots the saver
// really draws at, against two floors at the same spots: nine frame-sized copies with the C
// library's memmove between the surfaces a step touches (what the pixels alone cost), and nine
// plain BitBlt copies (which carry the platform's bookkeeping as well). Each is measured warm
// and after the caches were flushed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "animation/animation.h"
#include "module_image.h"
#include "shell/entry.h"
#include "shell/saver_state.h"
#include "win16.h"
#include "win16/gdi/device_context.h"
#include "win16/gdi/gdi_objects.h"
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

// The saver window of a screen of the given size with its frames loaded, as after WM_CREATE.
class SaverBench {
public:
    SaverBench(int width, int height)
    {
        char pattern[] = "/tmp/tobr-bench-XXXXXX";
        root_ = mkdtemp(pattern) ? pattern : "/tmp";
        win16::PlatformOptions options;
        options.windows_directory = root_ + "/windows";
        options.screen_width = width;
        options.screen_height = height;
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

// Loop counts and sizes reach the copies through here, so the compiler cannot specialise them.
volatile int g_opaque_width = kFrameWidth;
volatile int g_opaque_height = kFrameHeight;

// Evicts everything a step touched: a buffer larger than the last-level cache, one write per line.
class CacheFlusher {
public:
    void Flush()
    {
        for (size_t i = 0; i < buffer_.size(); i += 64)
            buffer_[i] = static_cast<char>(buffer_[i] + 1);
        benchmark::ClobberMemory();
    }

private:
    std::vector<char> buffer_ = std::vector<char>(64u << 20);
};

// The part of a frame at (x, y) that lies on the screen.
struct Clipped {
    int width;
    int height;
};

Clipped ClipToScreen(int x, int y)
{
    const win16::Surface& screen = win16::gdi::Screen();
    return {std::clamp(screen.width - x, 0, static_cast<int>(g_opaque_width)),
            std::clamp(screen.height - y, 0, static_cast<int>(g_opaque_height))};
}

// rows x bytes from one surface to another, one memmove per row.
void CopyRows(COLORREF* to, int to_stride, const COLORREF* from, int from_stride, int width, int rows)
{
    const size_t bytes = static_cast<size_t>(width) * sizeof(COLORREF);
    for (int y = 0; y < rows; ++y)
        std::memmove(to + static_cast<ptrdiff_t>(y) * to_stride, from + static_cast<ptrdiff_t>(y) * from_stride, bytes);
}

// The pixel floor of one step: the nine copies of the keyed drawing, in its order, between the
// frame, four frame-sized buffers standing for the masks and work bitmaps, and the screen at the
// spot (clipped there as the step is).
class MemmoveFloor {
public:
    void Copy(win16::Surface& frame, int x, int y)
    {
        win16::Surface& screen = win16::gdi::ScreenPixels();
        const int w = g_opaque_width;
        const int h = g_opaque_height;
        const Clipped on_screen = ClipToScreen(x, y);
        COLORREF* sprite = frame.pixels.data();
        COLORREF* spot = screen.pixels.data() + static_cast<ptrdiff_t>(y) * screen.width + x;
        CopyRows(save_.data(), w, sprite, w, w, h);
        CopyRows(object_.data(), w, sprite, w, w, h);
        CopyRows(back_.data(), w, object_.data(), w, w, h);
        CopyRows(work_.data(), w, spot, screen.width, on_screen.width, on_screen.height);
        CopyRows(work_.data(), w, object_.data(), w, w, h);
        CopyRows(sprite, w, back_.data(), w, w, h);
        CopyRows(work_.data(), w, sprite, w, w, h);
        CopyRows(spot, screen.width, work_.data(), w, on_screen.width, on_screen.height);
        CopyRows(sprite, w, save_.data(), w, w, h);
        benchmark::ClobberMemory();
    }

private:
    static constexpr size_t kPixels = static_cast<size_t>(kFrameWidth) * kFrameHeight;
    std::vector<COLORREF> save_ = std::vector<COLORREF>(kPixels);
    std::vector<COLORREF> object_ = std::vector<COLORREF>(kPixels);
    std::vector<COLORREF> back_ = std::vector<COLORREF>(kPixels);
    std::vector<COLORREF> work_ = std::vector<COLORREF>(kPixels);
};

// The frame each drawing step of a cycle shows (steps 1 to 8; step 9 draws nothing).
constexpr std::array<int, 8> kFrameOfStep = {FRAME_D, FRAME_C, FRAME_B, FRAME_A, FRAME_F, FRAME_A, FRAME_F, FRAME_A};

// Every iteration is one drawing step of the saver's own cycle, so the spots are the generator's;
// the idle ninth step is taken outside the timing. After each step the two floors copy at its spot.
void BM_StepAgainstFloors(benchmark::State& state)
{
    const bool cold = state.range(2) != 0;
    SaverBench saver(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!saver.Ready(state))
        return;
    const HDC hdcDest = g_saver.hdcSaver;
    const FrameSizedCopy copy(hdcDest);
    const HDC hdcMemory = copy.Handle();
    MemmoveFloor memmove_floor;
    CacheFlusher flusher;
    win16::gdi::TakeScreenDamage();

    using Clock = std::chrono::steady_clock;
    using Ns = std::chrono::duration<double, std::nano>;
    double step_ns = 0;
    double memmove_ns = 0;
    double bitblt_ns = 0;
    const auto timed = [&](double& total, auto&& work) {
        if (cold)
            flusher.Flush();
        const Clock::time_point start = Clock::now();
        work();
        const double ns = Ns(Clock::now() - start).count();
        total += ns;
        return ns;
    };
    for (auto _ : state) {
        if (g_saver.wFrameCounter == CYCLE_LENGTH - 1)
            StepAnimation(saver.Window());
        const double ns = timed(step_ns, [&] { StepAnimation(saver.Window()); });
        state.SetIterationTime(ns * 1e-9);
        const INT x = g_saver.ptSpot.x;
        const INT y = g_saver.ptSpot.y;
        win16::Surface& frame =
            win16::gdi::FindBitmap(g_saver.frames.hbmFrame[kFrameOfStep[g_saver.wFrameCounter - 1]])->Pixels();
        timed(memmove_ns, [&] { memmove_floor.Copy(frame, x, y); });
        timed(bitblt_ns, [&] {
            for (int i = 0; i < 9; ++i)
                BitBlt(hdcDest, x, y, kFrameWidth, kFrameHeight, hdcMemory, 0, 0, SRCCOPY);
        });
    }
    win16::gdi::TakeScreenDamage();
    const double n = static_cast<double>(state.iterations());
    state.counters["step_ns"] = step_ns / n;
    state.counters["memmove_floor_ns"] = memmove_ns / n;
    state.counters["bitblt_floor_ns"] = bitblt_ns / n;
    state.counters["step_over_memmove"] = step_ns / memmove_ns;
    state.counters["step_over_bitblt"] = step_ns / bitblt_ns;
}
// Arguments: screen width, screen height, caches flushed before each measurement (1) or warm (0).
// A flush takes milliseconds, so the cold runs have a fixed count of steps.
BENCHMARK(BM_StepAgainstFloors)
    ->ArgNames({"width", "height", "cold"})
    ->Args({640, 480, 0})
    ->Args({1920, 1080, 0})
    ->UseManualTime()
    ->MinTime(0.2)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StepAgainstFloors)
    ->ArgNames({"width", "height", "cold"})
    ->Args({640, 480, 1})
    ->Args({1920, 1080, 1})
    ->UseManualTime()
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
