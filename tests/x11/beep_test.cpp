// MessageBeep on X rings the display's bell: the server tells a client listening for bells.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <chrono>

#include "polling.h"
#include "win16.h"
#include "win16/host/x11/x11_host.h"
#include "x_server.h"

namespace tobr::testing {
namespace {

using namespace std::chrono_literals;

// The bells the server reported to the listener so far.
int BellsHeard(Display* listener, int xkb_event_base)
{
    int bells = 0;
    while (XPending(listener) > 0) {
        XEvent event;
        XNextEvent(listener, &event);
        if (event.type == xkb_event_base && reinterpret_cast<XkbEvent&>(event).any.xkb_type == XkbBellNotify)
            ++bells;
    }
    return bells;
}

TEST(Beep, MessageBeepRingsTheBellOfTheXDisplay)
{
    if (!XvfbInstalled())
        GTEST_SKIP() << "Xvfb is not installed";
    XServer server;
    Display* listener = server.Connection();
    int opcode = 0, event_base = 0, error_base = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    ASSERT_TRUE(XkbQueryExtension(listener, &opcode, &event_base, &error_base, &major, &minor));
    ASSERT_TRUE(XkbSelectEvents(listener, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask));
    XSync(listener, False);

    win16::host::X11Host host(server.Name(), win16::host::RunMode::Configure);
    win16::host::Install(&host);
    MessageBeep(0);
    win16::host::Install(nullptr);

    int bells = 0;
    EXPECT_TRUE(Eventually([&] { return (bells += BellsHeard(listener, event_base)) > 0; }, 5s));
    EXPECT_EQ(bells, 1);
}

}  // namespace
}  // namespace tobr::testing
