/*
 * Registers the saver's class and opens its window as a topmost black popup that covers the
 * screen.
 */
#include "shell/saver_window.h"

#include "graphic.h"
#include "shell/entry.h"
#include "shell/saver_state.h"

BOOL CreateSaverWindow(HINSTANCE hInstance, HINSTANCE hPrevInstance)
{
    WNDCLASS wc;

    /* One saver at a time, whatever mode the other instance runs in. */
    if (hPrevInstance)
        return FALSE;

    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = SCREENSAVERPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(hInstance, MAKEINTRESOURCE(IDI_TOBRINEL));
    wc.hCursor = 0;
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = SAVER_CLASS_NAME;
    if (!RegisterClass(&wc))
        return FALSE;

    // Messages such as WM_CREATE arrive before this call returns, so hSaverWindow is not yet set
    // while they are handled. WS_VISIBLE shows the window without a ShowWindow call.
    g_saver.hSaverWindow = CreateWindowEx(WS_EX_TOPMOST, SAVER_CLASS_NAME, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                          GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0,
                                          hInstance, NULL);
    return g_saver.hSaverWindow != 0;
}
