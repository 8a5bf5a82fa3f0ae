#pragma once
// A full-screen window whose procedure is the saver's default handling alone, so the shell's input and
// close rules can be driven message by message.
#include "shell/saver_default_proc.h"
#include "support/module_fixture.h"
#include "win16/kernel/kernel_testing.h"

class SaverWindowTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = SaverDefaultProc;
        wc.hInstance = g_saver.hMainInstance;
        wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
        wc.lpszClassName = "TestSaverWindow";
        ASSERT_NE(RegisterClass(&wc), 0);
        hwnd_ = CreateWindowEx(WS_EX_TOPMOST, "TestSaverWindow", "", WS_POPUP | WS_VISIBLE, 0, 0,
                               GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0,
                               g_saver.hMainInstance, nullptr);
        ASSERT_NE(hwnd_, 0);
        g_saver.hSaverWindow = hwnd_;
        DrainQueue();
    }

    // Handles what is queued without letting queued mouse movement reach the window: the tests send
    // every movement themselves.
    void DrainQueue()
    {
        MSG msg;
        while (PeekMessage(&msg, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
        }
        while (PeekMessage(&msg, 0, WM_PAINT, WM_PAINT, PM_REMOVE))
            DispatchMessage(&msg);
    }

    void MoveTo(INT x, INT y)
    {
        SetCursorPos(x, y);
        DrainQueue();
        SaverDefaultProc(hwnd_, WM_MOUSEMOVE, 0, MAKELONG(x, y));
    }

    POINT Cursor() const
    {
        POINT pt;
        GetCursorPos(&pt);
        return pt;
    }

    int QueuedCloses()
    {
        int count = 0;
        MSG msg;
        while (PeekMessage(&msg, hwnd_, WM_CLOSE, WM_CLOSE, PM_REMOVE))
            count++;
        return count;
    }

    void ProtectWithPassword() { WriteIni("[ScreenSaver.Tobrinel]\r\nPWProtected=1\r\n"); }

    HWND hwnd_ = 0;
};
