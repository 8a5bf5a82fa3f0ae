#pragma once
// A fresh platform with the test host, and windows whose procedure records every message it gets
// before answering with DefWindowProc (or with what the test's reply function says).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "support/row_test.h"
#include "support/test_host.h"
#include "win16.h"
#include "win16/platform.h"

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct Recorder {
    std::vector<Received> log;
    // Answers a message instead of DefWindowProc when it returns a value.
    std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> reply;
};

inline Recorder& TheRecorder()
{
    static Recorder recorder;
    return recorder;
}

inline LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Recorder& r = TheRecorder();
    r.log.push_back(Received{hwnd, msg, wParam, lParam});
    if (r.reply) {
        if (std::optional<LRESULT> answer = r.reply(hwnd, msg, wParam, lParam))
            return *answer;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class UserTest : public tobr::testing::RowTest {
protected:
    static constexpr HINSTANCE kInstance = 0x0042;
    static constexpr int kScreenWidth = 320;
    static constexpr int kScreenHeight = 200;

    void SetUp() override
    {
        win16::PlatformOptions options;
        options.screen_width = kScreenWidth;
        options.screen_height = kScreenHeight;
        win16::StartPlatform(options);
        TheRecorder() = Recorder{};
        ASSERT_NE(RegisterRecorderClass("Rec"), 0);
    }

    void TearDown() override { TheRecorder() = Recorder{}; }

    static ATOM RegisterRecorderClass(LPCSTR name, UINT style = 0, HBRUSH background = 0, HCURSOR cursor = 0,
                                      INT window_extra = 0)
    {
        WNDCLASS wc{};
        wc.style = style;
        wc.lpfnWndProc = RecordingProc;
        wc.cbWndExtra = window_extra;
        wc.hInstance = kInstance;
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.lpszClassName = name;
        return RegisterClass(&wc);
    }

    static HWND Popup(RECT r, DWORD style = WS_VISIBLE, DWORD ex_style = 0, HWND owner = 0, LPCSTR cls = "Rec")
    {
        return CreateWindowEx(ex_style, cls, "", WS_POPUP | style, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, owner, 0, kInstance, nullptr);
    }

    static HWND Child(HWND parent, WORD id, RECT r, DWORD style = WS_VISIBLE, LPCSTR cls = "Rec")
    {
        return CreateWindowEx(0, cls, "", WS_CHILD | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                              parent, id, kInstance, nullptr);
    }

    static void ClearLog() { TheRecorder().log.clear(); }

    // The messages a window received since the log was last cleared, in order.
    static std::vector<UINT> MessagesOf(HWND hwnd)
    {
        std::vector<UINT> out;
        for (const Received& r : TheRecorder().log)
            if (r.hwnd == hwnd)
                out.push_back(r.message);
        return out;
    }

    // The whole log as (window, message) pairs.
    static std::vector<std::pair<HWND, UINT>> Sequence()
    {
        std::vector<std::pair<HWND, UINT>> out;
        for (const Received& r : TheRecorder().log)
            out.emplace_back(r.hwnd, r.message);
        return out;
    }

    // Hands out and dispatches what the queue holds now, without waiting.
    static std::vector<MSG> Pump()
    {
        std::vector<MSG> taken;
        MSG msg;
        while (taken.size() < 1000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            taken.push_back(msg);
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return taken;
    }

    tobr::testing::TestHost host_;
};
