// A window the X server refuses is an X11Error where it was asked for, in the server's words; the
// error reaches no handler of the program, and the handler set before is in place again.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/cursorfont.h>

#include <functional>
#include <string>

#include "win16/host/x11/managed_window.h"
#include "win16/host/x11/screen_window.h"
#include "win16/host/x11/window_icon.h"
#include "win16/host/xlib/x11_error.h"
#include "x_server.h"

namespace tobr::testing {
namespace {

int g_errors_handled = 0;
int CountError(Display*, XErrorEvent*)
{
    ++g_errors_handled;
    return 0;
}

struct CreationCase {
    const char* name;
    std::function<void(Display*)> make;
    std::string refusal;  // in the exception's text; empty when the window is made
};

TEST(WindowCreation, ARefusedWindowIsAnErrorAtOnceAndTheProgramsHandlerStays)
{
    if (!XvfbInstalled())
        GTEST_SKIP() << "Xvfb is not installed";
    XServer server;
    Display* display = server.Connection();
    const win16::host::WmProperties properties(display);
    const win16::host::WindowIcon icon;
    const win16::host::ShownWindow shown{.hwnd = 1, .rect = {10, 10, 110, 60}, .text = "Probe"};
    const Cursor gone = XCreateFontCursor(display, XC_left_ptr);
    XFreeCursor(display, gone);
    const Cursor arrow = XCreateFontCursor(display, XC_left_ptr);
    const CreationCase cases[] = {
        {"the saver's window", [](Display* d) { win16::host::ScreenWindow window(d, 64, 48); }, ""},
        {"the saver's window of no size", [](Display* d) { win16::host::ScreenWindow window(d, 0, 0); }, "BadValue"},
        {"a managed window",
         [&](Display* d) { win16::host::ManagedWindow window(d, properties, icon, shown, 0, false, arrow); }, ""},
        {"a managed window with a cursor that is gone",
         [&](Display* d) { win16::host::ManagedWindow window(d, properties, icon, shown, 0, false, gone); },
         "BadCursor"},
    };
    const XErrorHandler before = XSetErrorHandler(CountError);
    for (const CreationCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_errors_handled = 0;
        std::string refusal;
        try {
            c.make(display);
        } catch (const win16::host::X11Error& error) {
            refusal = error.what();
        }
        XSync(display, False);
        if (c.refusal.empty())
            EXPECT_EQ(refusal, "");
        else
            EXPECT_NE(refusal.find("cannot create a window on the X display: " + c.refusal), std::string::npos)
                << refusal;
        EXPECT_EQ(g_errors_handled, 0);
        EXPECT_EQ(XSetErrorHandler(CountError), CountError);
    }
    XSetErrorHandler(before);
    XFreeCursor(display, arrow);
}

}  // namespace
}  // namespace tobr::testing
