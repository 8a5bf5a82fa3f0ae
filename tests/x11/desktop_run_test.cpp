// The settings (/c) on a desktop with a window manager: ordinary managed windows, no grab, the
// manager's close and a click on OK, the password dialog over the settings, German typing.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "creature_icon.h"
#include "dialog_layout.h"
#include "graphic.h"
#include "password/scrambler.h"
#include "polling.h"
#include "support/temp_dir.h"
#include "win16/host/headless/png_file.h"
#include "x_properties.h"
#include "x_server.h"

namespace tobr::testing {
namespace {

using namespace std::chrono_literals;

constexpr unsigned long kDesktopColour = 0x336699;
constexpr auto kAppearsWithin = 15s;
constexpr auto kExitsWithin = 15s;
constexpr int kConfigureExitCode = 1;

// The program's windows among the clients the manager lists, oldest first.
std::vector<Window> ProgramWindows(Display* display)
{
    std::vector<Window> ours;
    const auto clients = ReadLongs(display, DefaultRootWindow(display), "_NET_CLIENT_LIST");
    if (!clients)
        return ours;
    for (const long client : *clients) {
        const auto wm_class = ReadBytes(display, static_cast<Window>(client), "WM_CLASS");
        if (wm_class && wm_class->starts_with(std::string("tobrinel\0", 9)))
            ours.push_back(static_cast<Window>(client));
    }
    return ours;
}

// The server's picture of the whole screen.
void WriteScreenshot(Display* display, const std::string& path)
{
    const int screen = DefaultScreen(display);
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, DisplayWidth(display, screen),
                              DisplayHeight(display, screen), AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            pixels.push_back(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
        }
    win16::host::WritePng(win16::host::PixelView{image->width, image->height, pixels.data()}, path);
    XDestroyImage(image);
}

class DesktopRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbInstalled())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the X11 tests need an X server";
        dir_.emplace("desktop");
        server_.emplace(XServer::Manager::Openbox);
        Display* display = server_->Connection();
        XSetWindowBackground(display, DefaultRootWindow(display), kDesktopColour);
        XClearWindow(display, DefaultRootWindow(display));
        XSync(display, False);
    }

    void TearDown() override
    {
        program_.reset();
        server_.reset();
        dir_.reset();
    }

    Display* D() const { return server_->Connection(); }
    std::string Windir() const { return dir_->Path() + "/windows"; }
    std::string Ini() const { return Windir() + "/control.ini"; }
    std::string Output() const { return dir_->Path() + "/output.txt"; }

    void StartSettings()
    {
        program_.emplace(std::vector<std::string>{TOBRINEL_BINARY, "--display=x11", "--windir=" + Windir(), "/c"},
                         std::vector<std::string>{"DISPLAY=" + server_->Name(), "HOME=" + dir_->Path(),
                                                  "XDG_CONFIG_HOME=" + dir_->Path() + "/config"},
                         Output());
    }

    // The program's count-th window once the manager has it mapped where it stays.
    Window WaitForWindow(size_t count)
    {
        Window window = 0;
        const bool shown = Eventually(
            [&] {
                const std::vector<Window> ours = ProgramWindows(D());
                if (ours.size() < count)
                    return false;
                window = ours[count - 1];
                XWindowAttributes attributes;
                return XGetWindowAttributes(D(), window, &attributes) != 0 && attributes.map_state == IsViewable;
            },
            kAppearsWithin);
        EXPECT_TRUE(shown) << "no window " << count << "; the program said: " << ReadFile(Output());
        return shown ? window : 0;
    }

    POINT Origin(Window window) const
    {
        const RootPosition at = PositionOnRoot(D(), window);
        return POINT{static_cast<INT>(at.x), static_cast<INT>(at.y)};
    }

    void Click(POINT at)
    {
        XTestFakeMotionEvent(D(), -1, at.x, at.y, CurrentTime);
        XTestFakeButtonEvent(D(), 1, True, CurrentTime);
        XTestFakeButtonEvent(D(), 1, False, CurrentTime);
        XSync(D(), False);
    }

    // The screen's pixels in an area, as the server has them.
    std::vector<unsigned long> PixelsOf(const RECT& area) const
    {
        std::vector<unsigned long> pixels;
        XImage* image = XGetImage(D(), DefaultRootWindow(D()), area.left, area.top,
                                  static_cast<unsigned>(area.right - area.left),
                                  static_cast<unsigned>(area.bottom - area.top), AllPlanes, ZPixmap);
        if (image == nullptr)
            return pixels;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x)
                pixels.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return pixels;
    }

    // Clicks a control and waits until it shows the click. The manager holds each press for a
    // moment (it focuses on click), so the next input must wait for this one to have landed.
    void ClickControl(const DialogLayout& layout, int id, Window window)
    {
        const POINT origin = Origin(window);
        RECT area = layout.controls.at(id);
        OffsetRect(&area, origin.x, origin.y);
        const std::vector<unsigned long> before = PixelsOf(area);
        Click(layout.CentreOf(id, origin));
        EXPECT_TRUE(Eventually([&] { return PixelsOf(area) != before; }, kAppearsWithin)) << "control " << id;
    }

    void Type(KeySym keysym)
    {
        const KeyCode code = XKeysymToKeycode(D(), keysym);
        ASSERT_NE(code, 0) << "the layout has no key for " << XKeysymToString(keysym);
        XTestFakeKeyEvent(D(), code, True, CurrentTime);
        XTestFakeKeyEvent(D(), code, False, CurrentTime);
        XSync(D(), False);
    }

    void SendDelete(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(D(), "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(D(), "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(D(), window, False, NoEventMask, &event);
        XSync(D(), False);
    }

    std::optional<int> ExitStatus() { return program_->WaitForExit(kExitsWithin); }

    std::optional<TempDir> dir_;
    std::optional<XServer> server_;
    std::optional<ChildProcess> program_;
};

TEST_F(DesktopRun, SettingsAreAManagedUndecoratedWindowOfTheDialogsSizeWithNameAndIcon)
{
    const DialogLayout layout = LayoutOfDialog(IDD_CONFIGURE);
    StartSettings();
    const Window settings = WaitForWindow(1);
    ASSERT_NE(settings, 0u);

    EXPECT_EQ(ReadLongs(D(), settings, "_NET_FRAME_EXTENTS"), (std::vector<long>{0, 0, 0, 0})) << "undecorated";
    XWindowAttributes attributes;
    XGetWindowAttributes(D(), settings, &attributes);
    EXPECT_EQ(attributes.width, layout.width);
    EXPECT_EQ(attributes.height, layout.height);
    // Opened on the monitor, centred, not at the root's corner.
    const POINT at = Origin(settings);
    EXPECT_EQ(at.x, (640 - layout.width) / 2);
    EXPECT_EQ(at.y, (480 - layout.height) / 2);

    EXPECT_EQ(ReadBytes(D(), settings, "WM_CLASS"), std::string("tobrinel\0Tobrinel\0", 18));
    EXPECT_EQ(ReadBytes(D(), settings, "_NET_WM_NAME"), "Glimmerhaus: Tobrinel");
    std::vector<long> icon = {kCreatureIconSize, kCreatureIconSize};
    for (const uint32_t pixel : CreatureIconArgb())
        icon.push_back(pixel);
    EXPECT_EQ(ReadLongs(D(), settings, "_NET_WM_ICON"), icon);

    // No grab held: another client takes the keyboard and the pointer.
    EXPECT_EQ(XGrabKeyboard(D(), DefaultRootWindow(D()), False, GrabModeAsync, GrabModeAsync, CurrentTime),
              GrabSuccess);
    XUngrabKeyboard(D(), CurrentTime);
    EXPECT_EQ(XGrabPointer(D(), DefaultRootWindow(D()), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                           None, CurrentTime),
              GrabSuccess);
    XUngrabPointer(D(), CurrentTime);
    XSync(D(), False);

    // The dialog's own face is on the screen where the manager shows the window: its OK button.
    if (const char* folder = std::getenv("TOBR_DESKTOP_SNAPSHOTS"))
        WriteScreenshot(D(), std::string(folder) + "/settings-on-openbox.png");
}

TEST_F(DesktopRun, TheManagersCloseCancelsTheSettingsAndAClickOnOkWritesThem)
{
    StartSettings();
    const Window settings = WaitForWindow(1);
    ASSERT_NE(settings, 0u);
    SendDelete(settings);
    EXPECT_EQ(ExitStatus(), kConfigureExitCode) << ReadFile(Output());
    EXPECT_FALSE(std::filesystem::exists(Ini())) << ReadFile(Ini());

    const DialogLayout layout = LayoutOfDialog(IDD_CONFIGURE);
    StartSettings();
    const Window again = WaitForWindow(1);
    ASSERT_NE(again, 0u);
    Click(layout.CentreOf(IDOK, Origin(again)));
    EXPECT_EQ(ExitStatus(), kConfigureExitCode) << ReadFile(Output());
    const std::string ini = ReadFile(Ini());
    EXPECT_NE(ini.find("[ScreenSaver.Tobrinel]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Speed="), std::string::npos) << ini;
    EXPECT_NE(ini.find("PWProtected=0"), std::string::npos) << ini;
}

TEST_F(DesktopRun, ThePasswordDialogIsTransientForTheSettingsAndTakesGermanLetters)
{
    ChildProcess layout_de({"setxkbmap", "-display", server_->Name(), "de"}, {}, "/dev/null");
    ASSERT_EQ(layout_de.WaitForExit(10s), 0) << "setxkbmap de failed (Debian package x11-xkb-utils)";
    const DialogLayout settings_layout = LayoutOfDialog(IDD_CONFIGURE);
    StartSettings();
    const Window settings = WaitForWindow(1);
    ASSERT_NE(settings, 0u);
    ClickControl(settings_layout, IDC_PASSWORDPROTECTED, settings);
    Click(settings_layout.CentreOf(IDC_SETPASSWORD, Origin(settings)));
    const Window password = WaitForWindow(2);
    ASSERT_NE(password, 0u);

    Window transient_for = 0;
    ASSERT_NE(XGetTransientForHint(D(), password, &transient_for), 0);
    EXPECT_EQ(transient_for, settings);
    const auto state = ReadLongs(D(), password, "_NET_WM_STATE");
    const long modal = static_cast<long>(XInternAtom(D(), "_NET_WM_STATE_MODAL", False));
    EXPECT_TRUE(state && std::find(state->begin(), state->end(), modal) != state->end());
    EXPECT_EQ(ReadBytes(D(), password, "_NET_WM_NAME"), "\xC3\x84nderung des Kennwortes");

    // The new dialog has the focus; "ä" twice, new password and its confirmation.
    for (const KeySym key : {XK_adiaeresis, XK_Tab, XK_adiaeresis, XK_Return})
        Type(key);
    EXPECT_TRUE(Eventually([&] { return ProgramWindows(D()).size() == 1; }, kAppearsWithin)) << "still open";
    SendDelete(settings);
    EXPECT_EQ(ExitStatus(), kConfigureExitCode) << ReadFile(Output());

    char expected[] = "\xE4";
    EncodePassword(expected);
    const std::string ini = ReadFile(Ini());
    EXPECT_NE(ini.find(std::string("Password=") + expected + "\r\n"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("[ScreenSaver.Tobrinel]"), std::string::npos) << "the settings were cancelled";
}

}  // namespace
}  // namespace tobr::testing
