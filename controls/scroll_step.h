// Turning the scroll codes of a cpArrow (or a scroll bar) into a value kept between two limits,
// for the dialog procedure of the control's parent.
#pragma once
#include "win16.h"

/* Values of ScrollStepTable.bStatus after ApplyScrollCode. */
#define SCROLL_WITHIN_LIMITS 0
#define SCROLL_AT_TOP_LIMIT 2
#define SCROLL_AT_BOTTOM_LIMIT 4

struct ScrollStepTable {
    INT nLineUpStep;   /* added for SB_LINEUP */
    INT nLineDownStep; /* added for SB_LINEDOWN */
    INT nPageUpStep;   /* added for SB_PAGEUP */
    INT nPageDownStep; /* added for SB_PAGEDOWN */
    INT nTopLimit;     /* the largest value allowed; SB_TOP jumps here */
    INT nBottomLimit;  /* the smallest value allowed; SB_BOTTOM jumps here */
    INT nPreset4;      /* the value for SB_THUMBPOSITION */
    INT nPreset5;      /* the value for SB_THUMBTRACK */
    BYTE bStatus;      /* set by every call: SCROLL_WITHIN_LIMITS, _AT_TOP_LIMIT or _AT_BOTTOM_LIMIT */
};
typedef ScrollStepTable FAR* LPSCROLLSTEPTABLE;

/* The value after the scroll code, clamped to the table's limits; records in bStatus which limit, if any, held it. */
INT ApplyScrollCode(WORD wCode, INT nValue, LPSCROLLSTEPTABLE lpTable);

/* Widens the window by one pixel when its width is even, so the arrows' tips fall on a pixel column:
   1 when it was odd already, 0 when it was widened. */
WORD MakeArrowWidthOdd(HWND hwnd);
