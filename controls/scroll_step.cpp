/*
 * Turns a scroll code and the present value into the next value by a table of steps, presets and
 * limits, and makes the width of an arrow control odd. Neither function keeps state of its own:
 * the caller stores the returned value and passes it in again.
 */
#include "controls/scroll_step.h"

INT ApplyScrollCode(WORD wCode, INT nValue, LPSCROLLSTEPTABLE lpTable)
{
    INT nResult;

    switch (wCode) {
    case SB_LINEUP:
        nResult = (INT)(nValue + lpTable->nLineUpStep);
        break;
    case SB_LINEDOWN:
        nResult = (INT)(nValue + lpTable->nLineDownStep);
        break;
    case SB_PAGEUP:
        nResult = (INT)(nValue + lpTable->nPageUpStep);
        break;
    case SB_PAGEDOWN:
        nResult = (INT)(nValue + lpTable->nPageDownStep);
        break;
    case SB_THUMBPOSITION:
        nResult = lpTable->nPreset4;
        break;
    case SB_THUMBTRACK:
        nResult = lpTable->nPreset5;
        break;
    case SB_TOP:
        nResult = lpTable->nTopLimit;
        break;
    case SB_BOTTOM:
        nResult = lpTable->nBottomLimit;
        break;
    default:
        /* SB_ENDSCROLL, and the 0xFFFF a press between the halves sends. */
        nResult = nValue;
        break;
    }

    // Only overshooting sets a limit status: with a top limit of 99, 95 + 10 gives 99 and
    // SCROLL_AT_TOP_LIMIT, while 89 + 10 reaches 99 with SCROLL_WITHIN_LIMITS.
    if (nResult > lpTable->nTopLimit) {
        lpTable->bStatus = SCROLL_AT_TOP_LIMIT;
        return lpTable->nTopLimit;
    }
    if (nResult < lpTable->nBottomLimit) {
        lpTable->bStatus = SCROLL_AT_BOTTOM_LIMIT;
        return lpTable->nBottomLimit;
    }
    lpTable->bStatus = SCROLL_WITHIN_LIMITS;
    return nResult;
}

WORD MakeArrowWidthOdd(HWND hwnd)
{
    RECT rc;
    POINT pt;
    INT cxWidth;

    SetRectEmpty(&rc);
    GetWindowRect(hwnd, &rc);
    cxWidth = (INT)(rc.right - rc.left);
    if (cxWidth & 1)
        return 1;

    // MoveWindow places a child in its parent's client coordinates, but GetWindowRect gives screen
    // ones.
    pt.x = rc.left;
    pt.y = rc.top;
    /* GetParent of a pop-up is its owner, whose client area does not place the pop-up. */
    if (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)
        ScreenToClient(GetParent(hwnd), &pt);
    MoveWindow(hwnd, pt.x, pt.y, (INT)(cxWidth + 1), (INT)(rc.bottom - rc.top), FALSE);
    return 0;
}
