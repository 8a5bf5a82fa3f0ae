/*
 * Answers metric queries from the live screen, from the pen extension module or from fixed pixel
 * sizes, and passes colour queries on to GDI. The screen size is read on each call, so a resize
 * shows at once; ScreenResized relies on that.
 */
#include "win16/gdi/screen.h"
#include "win16/gdi/system_colours.h"
#include "win16/kernel/pen_extension.h"
#include "win16/user.h"

INT GetSystemMetrics(INT nIndex)
{
    switch (nIndex) {
    case SM_CXSCREEN:
        return static_cast<INT>(win16::gdi::Screen().width);
    case SM_CYSCREEN:
        return static_cast<INT>(win16::gdi::Screen().height);
    case SM_CYCAPTION:
        return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CXHTHUMB:
    case SM_CYVTHUMB:
        return 17;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_MOUSEPRESENT:
        return 1;
    case SM_PENWINDOWS:
        return static_cast<INT>(win16::kernel::PenExtensionModule());
    // An unlisted index gives 0, which callers cannot tell from a metric whose value is 0.
    default:
        return 0;
    }
}

COLORREF GetSysColor(INT nDspElement) { return win16::gdi::SystemColour(nDspElement); }
