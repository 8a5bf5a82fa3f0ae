/*
 * Decides which messages end the saver and which are swallowed. Keys and mouse buttons go straight
 * to RunClosePath, while mouse moves and loss of activation first pass TestMovement. RunClosePath
 * asks VerifyPassword and, if that agrees, posts WM_CLOSE; the default handling destroys the
 * window, and WM_DESTROY then posts the quit message. fClosing and fInputArmed in g_saver carry
 * the state from one message to the next.
 */
#include "shell/saver_default_proc.h"

#include "shell/saver_state.h"

#define MOVEMENT_TOLERANCE 3

static INT Abs16(INT n)
{
    return n < 0 ? (INT)-n : n;
}

static LRESULT RunClosePath(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The password prompt runs its own message loop, so messages can arrive here again while it is
    // open; this test keeps a second prompt from opening.
    if (g_saver.fClosing)
        return 0;
    g_saver.fClosing = TRUE;

    if (VerifyPassword(g_saver.hSaverWindow)) {
        PostMessage(hwnd, WM_CLOSE, 0, 0L);
    } else {
        g_saver.fClosing = FALSE;
        SetFocus(hwnd);
        // Disarming makes the next move take a new reference; otherwise the pointer, still far
        // from the old one, would bring the prompt back at once.
        if (msg == WM_MOUSEMOVE)
            g_saver.fInputArmed = FALSE;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

/* Small jitter keeps the saver; the reference stays where the test was armed. */
static LRESULT TestMovement(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    POINT pt;
    INT nDistance;

    if (!g_saver.fInputArmed) {
        GetCursorPos(&g_saver.ptMouseRef);
        g_saver.fInputArmed = TRUE;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }

    GetCursorPos(&pt);
    // The two axes are added: 2 right and 1 down make 3 and keep the saver, 2 and 2 make 4 and
    // start the close path.
    nDistance = (INT)(Abs16((INT)(pt.x - g_saver.ptMouseRef.x)) + Abs16((INT)(pt.y - g_saver.ptMouseRef.y)));
    if (nDistance <= MOVEMENT_TOLERANCE)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    return RunClosePath(hwnd, msg, wParam, lParam);
}

/* Leaves the cursor one pixel right of and above where it was, or left of it when the corner refuses. */
static void NudgeCursor()
{
    POINT pt;
    POINT ptBack;

    // From (100, 100) the probe goes to (101, 101) and the cursor ends at (101, 99). In the corner
    // (639, 479) of a 640 by 480 screen the probe is held back on both axes, and it ends at (638,
    // 478).
    GetCursorPos(&pt);
    pt.x++;
    pt.y++;
    SetCursorPos(pt.x, pt.y);
    GetCursorPos(&ptBack);
    if (ptBack.x != pt.x && ptBack.y != pt.y)
        pt.x -= 2;
    pt.y -= 2;
    SetCursorPos(pt.x, pt.y);
}

LRESULT SaverDefaultProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_DESTROY:
        PostQuitMessage(0);
        break;

    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
        if (wParam == 0)
            return TestMovement(hwnd, msg, wParam, lParam);
        break;

    case WM_SETCURSOR:
        // Zero hides the cursor; the default handling that follows would show the class cursor,
        // but CreateSaverWindow registers none.
        SetCursor(0);
        break;

    case WM_NCACTIVATE:
        if (wParam == 0 && !g_saver.fClosing)
            return 0;
        break;

    case WM_SYSCOMMAND:
        // Drops the start of another saver and the system menu's Close, which would end the saver
        // without VerifyPassword.
        if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE)
            return 0;
        break;

    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return RunClosePath(hwnd, msg, wParam, lParam);

    case WM_MOUSEMOVE:
        return TestMovement(hwnd, msg, wParam, lParam);

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        NudgeCursor();
        return RunClosePath(hwnd, msg, wParam, lParam);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
