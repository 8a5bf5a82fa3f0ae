/*
 * Runs the saver window on virtual time, so that tests can step it without real waiting. A test
 * may restart the platform with its own size and clock, write settings, then create the window.
 * From there it either sends timer messages directly, which leaves the clock alone, or runs a
 * message loop, whose waits move the clock through the installed host. The platform start comes
 * first, since window creation uses its instance and screen size.
 */
#pragma once
// The module's saver window on a fresh platform: the real resources, a private Windows directory
// for control.ini, and a clock that jumps to whatever falls due until the test's time is up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "animation/animation.h"
#include "graphic.h"
#include "module_image.h"
#include "shell/entry.h"
#include "shell/saver_state.h"
#include "support/module_state.h"
#include "support/temp_dir.h"
#include "win16.h"
#include "win16/gdi/screen.h"
#include "win16/host/host.h"
#include "win16/host/run_end.h"
#include "win16/kernel/module.h"
#include "win16/platform.h"

namespace animation_test {

inline constexpr COLORREF kKey = RGB(0, 0, 255);
inline constexpr char kFrameLetters[] = "ABCDEF";
inline constexpr int kFrameWidth = 68;
inline constexpr int kFrameHeight = 48;

class ClockHost : public win16::host::Host {
public:
    uint32_t NowMs() const override { return now_ms; }
    // Without a deadline nothing would ever wake the loop, so the run ends. A deadline equal to
    // end_ms is still served: with end_ms 2145 and a 55 ms timer from 0, the 39th tick at 2145
    // arrives and the one due at 2200 ends the run.
    void WaitForEvent(std::optional<uint32_t> deadline_ms) override
    {
        if (!deadline_ms || *deadline_ms > end_ms) {
            win16::host::EndRun({124, "the test's time is up"});
            return;
        }
        // A deadline already past leaves the clock where it is; time never runs backwards.
        if (*deadline_ms > now_ms)
            now_ms = *deadline_ms;
    }

    uint32_t now_ms = 0;
    uint32_t end_ms = 0;
};

// A frame's pixels as LoadBitmap gives them, the key colour included.
struct FramePicture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    // Rows are stored top to bottom without padding: at width 68, (3, 2) is index 2 * 68 + 3 =
    // 139. Both coordinates must lie inside the picture.
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The caller keeps ownership of hbm. A handle that GetObject rejects gives an empty 0 x 0 picture.
inline FramePicture ReadBitmap(HBITMAP hbm)
{
    FramePicture picture;
    BITMAP bm{};
    if (GetObject(hbm, sizeof bm, &bm) == 0)
        return picture;
    picture.width = bm.bmWidth;
    picture.height = bm.bmHeight;
    const HDC hdc = CreateCompatibleDC(0);
    const HGDIOBJ old = SelectObject(hdc, hbm);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(GetPixel(hdc, x, y));
    // GDI does not delete a bitmap that is still selected into a DC, so it is taken out before the
    // caller disposes of it.
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return picture;
}

inline win16::Surface FilledSurface(int width, int height, COLORREF colour)
{
    win16::Surface surface;
    surface.width = width;
    surface.height = height;
    surface.pixels.assign(static_cast<size_t>(width) * height, colour);
    return surface;
}

class SaverTest : public ::testing::Test {
protected:
    static constexpr const char* kClassName = "WindowsScreenSaverClass";

    void SetUp() override
    {
        temp_.emplace("animation");
        root_ = temp_->Path();
        StartSaverPlatform(640, 480);
    }

    // The instance ends while its host is still installed, and the host is uninstalled before the
    // fixture, which owns it, goes away.
    void TearDown() override
    {
        EndModule();
        win16::host::Install(nullptr);
        temp_.reset();
    }

    // A fresh platform, module state and instance; the clock starts at clock_ms.
    void StartSaverPlatform(int width, int height, uint32_t clock_ms = 0,
                            const win16::ModuleImage& image = kTobrModuleImage)
    {
        // SetUp has already started one instance when a test calls this again for another size or
        // clock.
        EndModule();
        win16::PlatformOptions options;
        options.screen_width = width;
        options.screen_height = height;
        options.windows_directory = root_ + "/windows";
        win16::StartPlatform(options);
        host_.now_ms = clock_ms;
        // With no time allowed yet, a wait for any later deadline ends the run until the test
        // raises end_ms.
        host_.end_ms = clock_ms;
        win16::host::Install(&host_);
        tobr::testing::ResetModuleState();
        instance_ = win16::kernel::StartInstance(image).instance;
        g_saver.hMainInstance = instance_;
        // The entry loads the section name before the saver window exists.
        LoadString(instance_, IDS_SAVERSECTION, g_saver.szSaverSection, sizeof g_saver.szSaverSection);
        class_registered_ = false;
    }

    void EndModule()
    {
        if (instance_ != 0)
            win16::kernel::EndInstance(instance_);
        instance_ = 0;
    }

    // Each call replaces the whole file; lines must bring their own line ends, as in
    // "Speed=1\r\n", which binary mode leaves untouched.
    void WriteSettings(const std::string& lines)
    {
        std::filesystem::create_directories(root_ + "/windows");
        std::ofstream(root_ + "/windows/control.ini", std::ios::binary) << "[ScreenSaver.Tobrinel]\r\n" << lines;
    }

    // The saver window as the shell makes it: topmost, full screen, black class brush.
    HWND CreateSaver()
    {
        if (!class_registered_) {
            WNDCLASS wc{};
            wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
            wc.lpfnWndProc = SCREENSAVERPROC;
            wc.hInstance = instance_;
            wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
            wc.lpszClassName = kClassName;
            class_registered_ = RegisterClass(&wc) != 0;
        }
        const HWND hwnd = CreateWindowEx(WS_EX_TOPMOST, kClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                         GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0,
                                         instance_, nullptr);
        g_saver.hSaverWindow = hwnd;
        return hwnd;
    }

    // SendMessage calls the window procedure at once, so no timer has to fall due.
    static void Tick(HWND hwnd, int count = 1)
    {
        for (int i = 0; i < count; ++i)
            SendMessage(hwnd, WM_TIMER, ANIMATION_TIMER_ID, 0);
    }

    // Hands out every message that is waiting, without letting the clock move.
    static void DispatchWaiting()
    {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            // PeekMessage returns nonzero for WM_QUIT too, so the loop has to stop on it
            // explicitly.
            if (msg.message == WM_QUIT)
                break;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    // The frames of the module's resources, A to F.
    std::vector<FramePicture> LoadFramePictures() const
    {
        std::vector<FramePicture> pictures;
        // Six, not the array's size, which counts the terminating null as well; the names run from
        // TOBRA to TOBRF.
        for (int i = 0; i < 6; ++i) {
            const std::string name = std::string("TOBR") + kFrameLetters[i];
            const HBITMAP hbm = LoadBitmap(instance_, name.c_str());
            pictures.push_back(ReadBitmap(hbm));
            DeleteObject(hbm);
        }
        return pictures;
    }

    ClockHost host_;
    std::optional<tobr::testing::TempDir> temp_;
    std::string root_;
    HINSTANCE instance_ = 0;
    bool class_registered_ = false;
};

}  // namespace animation_test
