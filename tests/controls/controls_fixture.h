#pragma once
// Controls as children of a plain visible test window at the screen's top left, so client and
// screen coordinates agree. The parent records what its children tell it and can answer
// WM_CTLCOLOR with a brush of the test's choosing. Input goes in through the injection calls and
// comes out through the message loop.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/test_font.h"
#include "support/test_host.h"
#include "win16.h"
#include "win16/user/controls/control_edit_text.h"
#include "win16/gdi/screen.h"
#include "win16/platform.h"
#include "win16/host/input.h"

namespace controls_test {


struct Notice {
    UINT message;   // WM_COMMAND, WM_HSCROLL or WM_VSCROLL
    WORD code;      // the notification or scroll code
    WORD value;     // WM_COMMAND: the id; scroll messages: the position
    HWND from;

    bool operator==(const Notice&) const = default;
};

// What the parent heard; a global because the window procedure is a plain function.
struct ParentLog {
    std::vector<Notice> notices;
    std::map<WORD, HBRUSH> brushes;  // WM_CTLCOLOR answers by control type
    std::map<WORD, COLORREF> bk_colours;
    // Check state of the notifying button, read back while its BN_CLICKED is handled.
    std::vector<WORD> checks_seen;
    // Left-button presses that reached the parent itself, in its client coordinates.
    std::vector<std::pair<int, int>> presses;
    // Scroll bars follow their codes as the settings dialog does, with these steps.
    bool follow_scrolls = true;
    INT line_step = 1;
    INT page_step = 10;
};

inline ParentLog& Log()
{
    static ParentLog log;
    return log;
}

inline void FollowScroll(HWND bar, WORD code, WORD pos)
{
    INT min = 0;
    INT max = 0;
    GetScrollRange(bar, SB_CTL, &min, &max);
    INT p = GetScrollPos(bar, SB_CTL);
    switch (code) {
    case SB_LINEUP: p = static_cast<INT>(p - Log().line_step); break;
    case SB_LINEDOWN: p = static_cast<INT>(p + Log().line_step); break;
    case SB_PAGEUP: p = static_cast<INT>(p - Log().page_step); break;
    case SB_PAGEDOWN: p = static_cast<INT>(p + Log().page_step); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: p = static_cast<INT>(pos); break;
    case SB_TOP: p = min; break;
    case SB_BOTTOM: p = max; break;
    default: return;
    }
    SetScrollPos(bar, SB_CTL, p, TRUE);
}

inline LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND: {
        const HWND from = static_cast<HWND>(LOWORD(lParam));
        Log().notices.push_back({msg, HIWORD(lParam), wParam, from});
        if (HIWORD(lParam) == BN_CLICKED)
            Log().checks_seen.push_back(static_cast<WORD>(SendMessage(from, BM_GETCHECK, 0, 0)));
        return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
        const HWND from = static_cast<HWND>(HIWORD(lParam));
        Log().notices.push_back({msg, wParam, LOWORD(lParam), from});
        if (Log().follow_scrolls)
            FollowScroll(from, wParam, LOWORD(lParam));
        return 0;
    }
    case WM_LBUTTONDOWN:
        Log().presses.emplace_back(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
        break;
    case WM_CTLCOLOR: {
        const WORD type = HIWORD(lParam);
        if (auto it = Log().brushes.find(type); it != Log().brushes.end()) {
            if (auto bk = Log().bk_colours.find(type); bk != Log().bk_colours.end())
                SetBkColor(static_cast<HDC>(wParam), bk->second);
            return it->second;
        }
        break;
    }
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        temp_.emplace("controls");
        root_ = temp_->Path();
        win16::PlatformOptions options;
        options.windows_directory = root_;
        options.screen_width = 320;
        options.screen_height = 240;
        options.font_file = tobr::testing::kTestFontFile;
        win16::StartPlatform(options);
        Log() = ParentLog{};

        WNDCLASS wc{};
        wc.lpfnWndProc = ParentProc;
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "ControlsTestParent";
        ASSERT_NE(RegisterClass(&wc), 0);
        parent_ = CreateWindow("ControlsTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, 0, 0, 0, nullptr);
        ASSERT_NE(parent_, 0);
        font_ = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                           "MS Sans Serif");
        ASSERT_NE(font_, 0);
        Pump();
    }

    void TearDown() override
    {
        if (IsWindow(parent_))
            DestroyWindow(parent_);
        DeleteObject(font_);
        win16::user::controls::testing::SetEditReleaseObserver(nullptr);
        temp_.reset();
    }

    // A visible child of the parent with the test font.
    HWND Make(LPCSTR cls, LPCSTR text, DWORD style, int x, int y, int w, int h, WORD id = 100)
    {
        const HWND hwnd = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, static_cast<INT>(x),
                                       static_cast<INT>(y), static_cast<INT>(w), static_cast<INT>(h), parent_, id, 0,
                                       nullptr);
        EXPECT_NE(hwnd, 0) << cls;
        SendMessage(hwnd, WM_SETFONT, font_, 0);
        Pump();
        return hwnd;
    }

    // Hands out everything queued (input, paints, due timers) without letting the clock move.
    void Pump()
    {
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    // Lets the clock run for ms, handing out timers as they come due.
    void Run(uint32_t ms)
    {
        const uint32_t end = host_.NowMs() + ms;
        Pump();
        while (host_.NowMs() < end) {
            host_.Advance(1);
            Pump();
        }
    }

    void MoveTo(int x, int y)
    {
        win16::host::InjectMouseMove(x, y);
        Pump();
    }
    void Press(int x, int y)
    {
        MoveTo(x, y);
        win16::host::InjectMouseButton(win16::host::MouseButton::Left, true);
        Pump();
    }
    void Release()
    {
        win16::host::InjectMouseButton(win16::host::MouseButton::Left, false);
        Pump();
    }
    void Click(int x, int y)
    {
        Press(x, y);
        Release();
    }
    void Key(WORD vk, BYTE ch = 0)
    {
        win16::host::InjectKey(vk, true, ch);
        Pump();
        win16::host::InjectKey(vk, false, ch);
        Pump();
    }
    void Type(const std::string& text)
    {
        for (char c : text)
            Key(static_cast<WORD>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c), static_cast<BYTE>(c));
    }
    void WithShift(WORD vk)
    {
        win16::host::InjectKey(VK_SHIFT, true, 0);
        Key(vk);
        win16::host::InjectKey(VK_SHIFT, false, 0);
        Pump();
    }

    static COLORREF Pixel(int x, int y) { return win16::gdi::Screen().At(x, y); }

    static std::string TextOf(HWND hwnd)
    {
        char buffer[256] = {};
        GetWindowText(hwnd, buffer, sizeof buffer);
        return buffer;
    }

    // The notices of one kind, in order.
    static std::vector<WORD> Codes(UINT message)
    {
        std::vector<WORD> codes;
        for (const Notice& n : Log().notices)
            if (n.message == message)
                codes.push_back(n.code);
        return codes;
    }

    tobr::testing::TestHost host_;
    std::optional<tobr::testing::TempDir> temp_;
    std::string root_;
    HWND parent_ = 0;
    HFONT font_ = 0;
};

}  // namespace controls_test
