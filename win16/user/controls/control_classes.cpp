/*
 * Sets up the four standard control classes for a fresh run: the state tables of all four are
 * emptied first, then each class name is tied to its window procedure and cursor.
 */
#include "win16/user/controls/control_classes.h"

#include "win16/user/controls/control_button.h"
#include "win16/user/controls/control_edit.h"
#include "win16/user/controls/control_scrollbar.h"
#include "win16/user/controls/control_static.h"
#include "win16/user/window_class.h"

namespace win16::user {

namespace {

// The controls draw their own borders inside their rectangles.
FrameInsets NoFrame(DWORD, DWORD) { return {}; }

void Register(LPCSTR name, WNDPROC proc, LPCSTR cursor)
{
    WNDCLASS description{};
    // With both redraw styles, a change of width or height invalidates the whole control, so
    // nothing drawn for the old size stays behind.
    description.style = CS_HREDRAW | CS_VREDRAW;
    description.lpfnWndProc = proc;
    description.hCursor = LoadCursor(0, cursor);
    description.lpszClassName = name;
    RegisterPlatformClass(description, NoFrame);
}

}  // namespace

void RegisterStandardControls()
{
    controls::ForgetButtons();
    controls::ForgetStatics();
    controls::ForgetEdits();
    controls::ForgetScrollBars();
    Register("BUTTON", controls::ButtonProc, IDC_ARROW);
    Register("STATIC", controls::StaticProc, IDC_ARROW);
    Register("EDIT", controls::EditProc, IDC_IBEAM);
    Register("SCROLLBAR", controls::ScrollBarProc, IDC_ARROW);
}

}  // namespace win16::user
