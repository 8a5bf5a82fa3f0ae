#include "shell/entry.h"
#include "shell/saver_state.h"

/* The window that stands for a dialog's control: walk up through child windows to the dialog. */
static HWND FindHelpTarget(HWND hwnd)
{
    HWND hwndChild;

    while (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) {
        hwndChild = hwnd;
        hwnd = (HWND)GetWindowWord(hwnd, GWW_HWNDPARENT);
        if (hwnd == 0)
            return hwndChild;
    }
    return hwnd;
}

DWORD HELPMESSAGEFILTERHOOKFUNCTION(INT nCode, WPARAM wParam, LPMSG lpMsg)
{
    HWND hwndTarget;

    if (nCode < 0)
        return DefHookProc(nCode, wParam, lpMsg, &g_saver.lpfnNextHook);
    if (nCode > 0)
        return 0;

    /* A key-down that names no window has nobody to ask for help; it goes on along the chain. */
    if (lpMsg->message == WM_KEYDOWN && lpMsg->wParam == VK_F1 && lpMsg->hwnd != 0) {
        hwndTarget = FindHelpTarget(lpMsg->hwnd);
        PostMessage(hwndTarget, g_saver.uHelpMessage, 0, 0L);
        return 1;
    }
    return DefHookProc(nCode, wParam, lpMsg, &g_saver.lpfnNextHook);
}
