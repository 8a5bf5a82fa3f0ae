#include "win16/gdi/gdi_objects.h"

using namespace win16::gdi;

HBRUSH CreateSolidBrush(COLORREF clrref)
{
    Brush brush;
    brush.colour = clrref;
    return AddBrush(brush);
}

HPEN CreatePen(INT fnPenStyle, INT nWidth, COLORREF clrref)
{
    // Dashed and dotted styles draw solid: the dialogs and controls here never ask for them.
    if (fnPenStyle < PS_SOLID || fnPenStyle > PS_INSIDEFRAME)
        return 0;
    Pen pen;
    pen.style = fnPenStyle == PS_NULL ? PS_NULL : PS_SOLID;
    pen.width = nWidth < 0 ? 0 : nWidth;
    pen.colour = clrref;
    return AddPen(pen);
}
