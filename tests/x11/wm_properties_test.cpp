// Our top-level X windows as openbox sees them: managed, undecorated, where the platform put them,
// with the class, title, icon and ownership a desktop shows.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "polling.h"
#include "win16/host/x11/wm_properties.h"
#include "x_properties.h"
#include "x_server.h"

namespace tobr::testing {
namespace {

using namespace std::chrono_literals;
using win16::host::WindowIcon;
using win16::host::WmProperties;

// Limit for each wait on openbox, which acts on a new window in its own time.
constexpr auto kManagedWithin = 10s;

// A long, to compare directly with what ReadLongs returns. The atom is created if the server
// doesn't know it yet, so the result is never None.
long AtomOf(Display* display, const char* name) { return static_cast<long>(XInternAtom(display, name, False)); }

constexpr char kNoXvfb[] = "Xvfb is not installed (Debian package xvfb): the X11 tests need an X server";

// Two clients share the server: ours_ creates the windows, and the server's own connection reads
// them back as a stranger would. What ours_ has queued must be synced before the other side can
// see it.
class WmPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbInstalled())
            GTEST_SKIP() << kNoXvfb;
        // Started here and not with the fixture, so a skipped test needs no server.
        server_.emplace(XServer::Manager::Openbox);
        ours_ = XOpenDisplay(server_->Name().c_str());
        ASSERT_NE(ours_, nullptr);
        properties_.emplace(ours_);
    }
    void TearDown() override
    {
        // Built on ours_, so it goes before that connection is closed.
        properties_.reset();
        if (ours_ != nullptr)
            XCloseDisplay(ours_);
    }

    // Leaves the window unmapped. A window manager reads these properties when the window is
    // mapped, so anything more, such as an owner, has to be set before XMapWindow. The title is in
    // Windows-1252.
    Window MakeWindow(int x, int y, int width, int height, const char* title)
    {
        const Window window = XCreateSimpleWindow(ours_, DefaultRootWindow(ours_), x, y, width, height, 0, 0, 0);
        properties_->Describe(window, icon_);
        properties_->SetTitle(window, title);
        properties_->SetGeometry(window, x, y, width, height);
        return window;
    }

    // The window manager writes this property, not the window's client, so its presence shows that
    // openbox has taken the window over.
    bool Managed(Window window)
    {
        return ReadLongs(server_->Connection(), window, "_NET_FRAME_EXTENTS").has_value();
    }

    std::optional<XServer> server_;
    Display* ours_ = nullptr;
    std::optional<WmProperties> properties_;
    // Two pixels side by side, one opaque and one fully transparent.
    WindowIcon icon_{2, 1, {0xFF112233, 0x00000000}};
};

TEST_F(WmPropertiesTest, ADialogIsManagedWithoutDecorationsWhereAndAsLargeAsAsked)
{
    const Window window = MakeWindow(100, 80, 200, 120, "\xC4nderung des Kennwortes");
    XMapWindow(ours_, window);
    XSync(ours_, False);
    Display* observer = server_->Connection();
    ASSERT_TRUE(Eventually([&] { return Managed(window); }, kManagedWithin));

    // The borders at left, right, top and bottom: all zero means no decoration.
    EXPECT_EQ(*ReadLongs(observer, window, "_NET_FRAME_EXTENTS"), (std::vector<long>{0, 0, 0, 0}));
    // Polled, because the window may reach its final place only after the frame extents are
    // written.
    EXPECT_TRUE(Eventually(
        [&] {
            const RootPosition at = PositionOnRoot(observer, window);
            return at.x == 100 && at.y == 80;
        },
        kManagedWithin))
        << "placed at " << PositionOnRoot(observer, window).x << "," << PositionOnRoot(observer, window).y;
    XWindowAttributes attributes;
    XGetWindowAttributes(observer, window, &attributes);
    EXPECT_EQ(attributes.width, 200);
    EXPECT_EQ(attributes.height, 120);

    // Instance and class name, each ended by a NUL. The length is given because the string would
    // otherwise stop at the first NUL: 8 + 1 + 8 + 1 = 18.
    EXPECT_EQ(ReadBytes(observer, window, "WM_CLASS"), std::string("tobrinel\0Tobrinel\0", 18));
    // The Windows-1252 byte C4 must arrive as the two UTF-8 bytes C3 84.
    EXPECT_EQ(ReadBytes(observer, window, "_NET_WM_NAME"), "\xC3\x84nderung des Kennwortes");
    EXPECT_EQ(ReadLongs(observer, window, "_NET_WM_PID"), std::vector<long>{getpid()});
    EXPECT_TRUE(ReadBytes(observer, window, "WM_CLIENT_MACHINE").has_value());
    // Width and height come first, then one value for each pixel.
    EXPECT_EQ(ReadLongs(observer, window, "_NET_WM_ICON"), (std::vector<long>{2, 1, 0xFF112233, 0}));
    EXPECT_EQ(ReadLongs(observer, window, "_NET_WM_WINDOW_TYPE"),
              std::vector<long>{AtomOf(observer, "_NET_WM_WINDOW_TYPE_DIALOG")});
    EXPECT_EQ(ReadLongs(observer, window, "WM_PROTOCOLS"), std::vector<long>{AtomOf(observer, "WM_DELETE_WINDOW")});
}

TEST_F(WmPropertiesTest, AnOwnedModalDialogIsTransientForItsOwnerAndModal)
{
    const Window owner = MakeWindow(100, 80, 200, 120, "Glimmerhaus: Tobrinel");
    XMapWindow(ours_, owner);
    const Window dialog = MakeWindow(140, 100, 120, 60, "\xC4nderung des Kennwortes");
    // Between MakeWindow and XMapWindow, so that the manager finds the owner and the modal state
    // when it first sees the dialog.
    properties_->SetOwner(dialog, owner, true);
    XMapWindow(ours_, dialog);
    XSync(ours_, False);
    Display* observer = server_->Connection();
    ASSERT_TRUE(Eventually([&] { return Managed(dialog); }, kManagedWithin));

    Window transient_for = 0;
    ASSERT_NE(XGetTransientForHint(observer, dialog, &transient_for), 0);
    EXPECT_EQ(transient_for, owner);
    // The manager keeps the state it was given and adds its own.
    const auto state = ReadLongs(observer, dialog, "_NET_WM_STATE");
    ASSERT_TRUE(state.has_value());
    EXPECT_NE(std::find(state->begin(), state->end(), AtomOf(observer, "_NET_WM_STATE_MODAL")), state->end());
}

// Builds the events by hand and never sends them, so a server without a window manager is enough;
// it is needed only to give the atoms. One accepted message is followed by three that each differ
// from it in a single point.
TEST(WmPropertiesEvents, OnlyTheManagersDeleteRequestIsOne)
{
    if (!XvfbInstalled())
        GTEST_SKIP() << kNoXvfb;
    XServer server;
    Display* display = server.Connection();
    const WmProperties properties(display);
    const auto message = [&](const char* type, const char* protocol) {
        XEvent event{};
        // The members of an XEvent share their storage, so this sets event.type as well.
        event.xclient.type = ClientMessage;
        event.xclient.message_type = XInternAtom(display, type, False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, protocol, False));
        return event;
    };
    EXPECT_TRUE(properties.IsDeleteRequest(message("WM_PROTOCOLS", "WM_DELETE_WINDOW")));
    EXPECT_FALSE(properties.IsDeleteRequest(message("WM_PROTOCOLS", "WM_TAKE_FOCUS")));
    EXPECT_FALSE(properties.IsDeleteRequest(message("_NET_WM_STATE", "WM_DELETE_WINDOW")));
    // Right in message type and protocol, and wrong only in the kind of event.
    XEvent other = message("WM_PROTOCOLS", "WM_DELETE_WINDOW");
    other.type = PropertyNotify;
    EXPECT_FALSE(properties.IsDeleteRequest(other));
}

}  // namespace
}  // namespace tobr::testing
