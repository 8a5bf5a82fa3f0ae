#include <cstring>

#include "controls/arrow_control.h"
#include "shell/saver_state.h"

ArrowTracking g_arrow;

void ResetArrowTracking()
{
    std::memset(&g_arrow, 0, sizeof g_arrow);
}

/* The right button pages where the left one steps by lines. */
static INT ButtonStep(UINT wButton)
{
    return wButton == WM_RBUTTONDOWN ? SB_PAGEUP : SB_LINEUP;
}

static void SendArrowCode(HWND hwndParent, HWND hwndControl, WORD wCode)
{
    SendMessage(hwndParent, WM_VSCROLL, (WPARAM)wCode, MAKELONG(GetWindowWord(hwndControl, GWW_ID), hwndControl));
}

INT ArrowHitTest()
{
    DWORD dwPos;
    POINT pt;

    dwPos = GetMessagePos();
    pt.x = (INT)LOWORD(dwPos);
    pt.y = (INT)HIWORD(dwPos);
    if (PtInRect(&g_arrow.rcUpper, pt))
        return ARROW_HIT_UPPER;
    if (PtInRect(&g_arrow.rcLower, pt))
        return ARROW_HIT_LOWER;
    return ARROW_HIT_NONE;
}

static void ScreenRectToClient(HWND hwnd, LPRECT lprc)
{
    POINT ptTopLeft;
    POINT ptBottomRight;

    ptTopLeft.x = lprc->left;
    ptTopLeft.y = lprc->top;
    ptBottomRight.x = lprc->right;
    ptBottomRight.y = lprc->bottom;
    ScreenToClient(hwnd, &ptTopLeft);
    ScreenToClient(hwnd, &ptBottomRight);
    SetRect(lprc, ptTopLeft.x, ptTopLeft.y, ptBottomRight.x, ptBottomRight.y);
}

void ToggleArrowHalf(HWND hwnd, INT which)
{
    RECT rc;
    HDC hdc;

    if (which == 0) {
        g_arrow.wInvertedHalf = ARROW_HALF_UPPER;
        CopyRect(&rc, &g_arrow.rcUpper);
    } else {
        g_arrow.wInvertedHalf = ARROW_HALF_LOWER;
        CopyRect(&rc, &g_arrow.rcLower);
    }
    ScreenRectToClient(hwnd, &rc);
    hdc = GetDC(hwnd);
    if (hdc != 0) {
        InvertRect(hdc, &rc);
        ReleaseDC(hwnd, hdc);
    }
    /* A paint still pending for this area would draw the half normal again behind the mark's back. */
    ValidateRect(hwnd, &rc);
}

static void ToggleMarkedHalfBack(HWND hwnd)
{
    ToggleArrowHalf(hwnd, g_arrow.wInvertedHalf == ARROW_HALF_UPPER ? 0 : 1);
    g_arrow.wInvertedHalf = ARROW_HALF_NONE;
}

/* The timer is stopped on the control that started it before its instance is freed, and the state
   is idle again before the parent hears SB_ENDSCROLL, so the parent may do anything in reply. */
static void EndArrowTracking(BOOL fWindowGoing)
{
    HWND hwnd;
    HWND hwndParent;
    BOOL fEndScroll;

    hwnd = g_arrow.hwndControl;
    hwndParent = g_arrow.hwndParent;
    fEndScroll = g_arrow.fEndScrollDue && !fWindowGoing;

    g_arrow.wButton = 0;
    /* A capture that went elsewhere stays with its new owner. */
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (g_arrow.wInvertedHalf != ARROW_HALF_NONE && !fWindowGoing)
        ToggleMarkedHalfBack(hwnd);
    g_arrow.wInvertedHalf = ARROW_HALF_NONE;
    if (g_arrow.lpfnRepeat != NULL) {
        KillTimer(hwnd, GetWindowWord(hwnd, GWW_ID));
        FreeProcInstance(g_arrow.lpfnRepeat);
        g_arrow.lpfnRepeat = NULL;
    }
    g_arrow.fEndScrollDue = FALSE;
    g_arrow.hwndControl = 0;
    g_arrow.hwndParent = 0;

    if (fEndScroll)
        SendArrowCode(hwndParent, hwnd, SB_ENDSCROLL);
}

void AbandonArrowTracking(HWND hwnd, BOOL fWindowGoing)
{
    if (g_arrow.wButton == 0 || hwnd != g_arrow.hwndControl)
        return;
    EndArrowTracking(fWindowGoing);
}

LRESULT PressArrow(HWND hwnd, UINT msg, WPARAM wParam)
{
    HWND hwndParent;
    INT yMid;
    INT iHit;

    if (g_arrow.wButton != 0) {
        if (IsWindow(g_arrow.hwndControl) && GetCapture() == g_arrow.hwndControl)
            return 0;
        /* Tracking whose capture was taken away without a release; the press starts afresh. */
        AbandonArrowTracking(g_arrow.hwndControl, !IsWindow(g_arrow.hwndControl));
    }

    g_arrow.wButton = msg;
    g_arrow.hwndControl = hwnd;
    SetCapture(hwnd);
    hwndParent = GetParent(hwnd);
    g_arrow.hwndParent = hwndParent;

    GetWindowRect(hwnd, &g_arrow.rcUpper);
    CopyRect(&g_arrow.rcLower, &g_arrow.rcUpper);
    yMid = (INT)((g_arrow.rcUpper.top + g_arrow.rcUpper.bottom) / 2);
    g_arrow.rcUpper.bottom = yMid;
    g_arrow.rcLower.top = (INT)(yMid + 1);

    iHit = ArrowHitTest();
    ToggleArrowHalf(hwnd, iHit);

    if (wParam & MK_SHIFT) {
        SendArrowCode(hwndParent, hwnd, (WORD)(ArrowHitTest() + (msg == WM_RBUTTONDOWN ? SB_THUMBPOSITION : SB_TOP)));
        SendArrowCode(hwndParent, hwnd, SB_ENDSCROLL);
        return 0;
    }

    g_arrow.fEndScrollDue = TRUE;
    SendArrowCode(hwndParent, hwnd, (WORD)(iHit + ButtonStep(msg)));
    /* The parent may have ended the tracking while it took the code. */
    if (g_arrow.wButton != msg || g_arrow.hwndControl != hwnd)
        return 0;
    /* Without an instance there are no repeats; the release still closes the press with SB_ENDSCROLL. */
    g_arrow.lpfnRepeat = MakeProcInstance((FARPROC)ArrowRepeatTimerProc, g_saver.hMainInstance);
    if (g_arrow.lpfnRepeat != NULL)
        SetTimer(hwnd, GetWindowWord(hwnd, GWW_ID), ARROW_FIRST_REPEAT_MS, (TIMERPROC)g_arrow.lpfnRepeat);
    return 0;
}

WORD ArrowRepeatTimerProc(HWND hwnd, UINT msg, UINT idEvent, DWORD dwTime)
{
    INT iHit;

    (void)msg;
    (void)dwTime;
    if (g_arrow.wButton == 0 || hwnd != g_arrow.hwndControl) {
        KillTimer(hwnd, idEvent);
        return 0;
    }
    if (GetCapture() != hwnd) {
        EndArrowTracking(FALSE);
        return 0;
    }

    iHit = ArrowHitTest();
    if (iHit != ARROW_HIT_NONE)
        SendArrowCode(g_arrow.hwndParent, hwnd, (WORD)(iHit + ButtonStep(g_arrow.wButton)));
    if (g_arrow.hwndControl == hwnd && g_arrow.lpfnRepeat != NULL)
        SetTimer(hwnd, idEvent, ARROW_NEXT_REPEAT_MS, (TIMERPROC)g_arrow.lpfnRepeat);
    return 0;
}

void FollowArrowCursor(HWND hwnd)
{
    WORD wCurrent;

    if (g_arrow.wButton == 0 || hwnd != g_arrow.hwndControl)
        return;
    wCurrent = g_arrow.wInvertedHalf;
    switch (ArrowHitTest()) {
    case ARROW_HIT_UPPER:
        if (wCurrent == ARROW_HALF_LOWER)
            ToggleArrowHalf(hwnd, 1);
        if (wCurrent != ARROW_HALF_UPPER)
            ToggleArrowHalf(hwnd, 0);
        break;
    case ARROW_HIT_LOWER:
        if (wCurrent == ARROW_HALF_UPPER)
            ToggleArrowHalf(hwnd, 0);
        if (wCurrent != ARROW_HALF_LOWER)
            ToggleArrowHalf(hwnd, 1);
        break;
    default:
        if (wCurrent != ARROW_HALF_NONE)
            ToggleMarkedHalfBack(hwnd);
        break;
    }
}

void ReleaseArrow(UINT msg)
{
    /* Only the release of the button that started tracking counts. */
    if (g_arrow.wButton == 0 || msg != g_arrow.wButton + 1)
        return;
    EndArrowTracking(FALSE);
}
