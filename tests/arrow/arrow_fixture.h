#pragma once
// A parent window holding two cpArrow controls on a fresh platform with the test host, a record of
// the WM_VSCROLL codes the parent receives, stamped with the virtual time, and input queued for
// given times.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "controls/arrow_control.h"
#include "shell/saver_state.h"
#include "support/module_state.h"
#include "support/test_host.h"
#include "win16.h"
#include "win16/gdi/screen.h"
#include "win16/kernel/kernel_testing.h"
#include "win16/platform.h"
#include "win16/host/input.h"
#include "win16/user/user_testing.h"

namespace arrow_test {

struct ScrollCode {
    uint32_t ms;
    WORD code;
    LPARAM lParam;
};

inline std::vector<ScrollCode>& ParentLog()
{
    static std::vector<ScrollCode> log;
    return log;
}

inline LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_VSCROLL) {
        ParentLog().push_back(ScrollCode{win16::host::Current().NowMs(), wParam, lParam});
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Everything a press cycle could leave behind.
struct LiveCounts {
    size_t dcs = win16::gdi::LiveDCCount();
    size_t objects = win16::gdi::LiveObjectCount();
    size_t timers = win16::user::testing::LiveTimerCount();
    size_t proc_instances = win16::kernel::testing::LiveProcInstances();

    bool operator==(const LiveCounts&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const LiveCounts& c)
{
    return out << "{dcs " << c.dcs << ", objects " << c.objects << ", timers " << c.timers << ", instances "
               << c.proc_instances << "}";
}

// Moves to pt and presses the button; with shift the Shift key is held for the press only.
inline void InjectPress(POINT pt, win16::host::MouseButton button, bool shift)
{
    win16::host::InjectMouseMove(pt.x, pt.y);
    if (shift)
        win16::host::InjectKey(VK_SHIFT, true, 0);
    win16::host::InjectMouseButton(button, true);
    if (shift)
        win16::host::InjectKey(VK_SHIFT, false, 0);
}

class ArrowTest : public ::testing::Test {
public:
    static constexpr HINSTANCE kInstance = 0x0042;
    static constexpr WORD kIdA = 101;
    static constexpr WORD kIdB = 102;
    // Parent client area at (20, 20); A at (30, 30)-(45, 61), B at (80, 30)-(95, 61). The middle
    // row of both is y = 45.
    static constexpr POINT kUpperA{37, 35};
    static constexpr POINT kLowerA{37, 55};
    static constexpr POINT kMiddleA{37, 45};
    static constexpr POINT kUpperB{87, 35};
    static constexpr POINT kOutside{60, 45};

    void SetUp() override
    {
        win16::PlatformOptions options;
        options.screen_width = 160;
        options.screen_height = 120;
        options.tick_ms = 10;
        win16::StartPlatform(options);
        tobr::testing::ResetModuleState();
        ParentLog().clear();
        g_saver.hMainInstance = kInstance;

        ASSERT_TRUE(RegisterArrowControl(kInstance));
        WNDCLASS wc{};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = kInstance;
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = "ArrowParent";
        ASSERT_NE(RegisterClass(&wc), 0);
        parent_ = CreateWindow("ArrowParent", "", WS_POPUP | WS_VISIBLE, 20, 20, 120, 80, 0, 0, kInstance, nullptr);
        a_ = CreateWindow(ARROW_CLASS_NAME, "", WS_CHILD | WS_VISIBLE, 10, 10, 15, 31, parent_, kIdA, kInstance,
                          nullptr);
        b_ = CreateWindow(ARROW_CLASS_NAME, "", WS_CHILD | WS_VISIBLE, 60, 10, 15, 31, parent_, kIdB, kInstance,
                          nullptr);
        ASSERT_NE(a_, 0);
        ASSERT_NE(b_, 0);
        Settle();
        ParentLog().clear();
    }

    // Dispatches what is waiting now (the first paints), without letting the clock move.
    static void Settle()
    {
        MSG msg;
        for (int i = 0; i < 1000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    void At(uint32_t ms, std::function<void()> input) { host_.At(ms, std::move(input)); }

    void MoveAt(uint32_t ms, POINT pt)
    {
        At(ms, [pt] { win16::host::InjectMouseMove(pt.x, pt.y); });
    }

    void PressAt(uint32_t ms, POINT pt, win16::host::MouseButton button, bool shift = false)
    {
        At(ms, [pt, button, shift] { InjectPress(pt, button, shift); });
    }

    void ReleaseAt(uint32_t ms, win16::host::MouseButton button)
    {
        At(ms, [button] { win16::host::InjectMouseButton(button, false); });
    }

    // Runs the message loop until the clock reaches ms.
    void RunUntil(uint32_t ms)
    {
        At(ms, [] { PostQuitMessage(0); });
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    // The codes the parent received as (time, code).
    static std::vector<std::pair<uint32_t, WORD>> Codes()
    {
        std::vector<std::pair<uint32_t, WORD>> out;
        for (const ScrollCode& c : ParentLog())
            out.emplace_back(c.ms, c.code);
        return out;
    }

    tobr::testing::TestHost host_;
    HWND parent_ = 0;
    HWND a_ = 0;
    HWND b_ = 0;
};

}  // namespace arrow_test
