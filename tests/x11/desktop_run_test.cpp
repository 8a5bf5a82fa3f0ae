// The settings (/c) on a desktop with a window manager: ordinary managed windows, no grab, the
// manager's close and a click on OK, the password dialog over the settings, German typing.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "control_panel/control_panel.h"
#include "creature_icon.h"
// The Desktop program and the module number their texts each for itself; only the module's
// are used here.
#undef IDS_WRITEFAILED
#include "control_panel/control_panel_image.h"
#include "dialog_layout.h"
#include "graphic.h"
#include "password/scrambler.h"
#include "shell/saver_state.h"
#include "pointer_picture.h"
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
// The platform's caption colours, as the server shows them.
constexpr unsigned long kActiveCaption = 0x000080;
constexpr unsigned long kInactiveCaption = 0xFFFFFF;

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

// The line of control.ini that holds the password typed (Windows-1252), scrambled.
std::string PasswordLine(const char* typed)
{
    char encoded[PASSWORD_BUFFER_SIZE];
    std::strcpy(encoded, typed);
    EncodePassword(encoded);
    return std::string("Password=") + encoded + "\r\n";
}

// Override-redirect windows on screen that are not the manager's own one-pixel helpers: a popup.
std::vector<Window> ShownPopups(Display* display)
{
    std::vector<Window> popups;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return popups;
    for (unsigned k = 0; k < count; ++k) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[k], &attributes) != 0 && attributes.override_redirect &&
            attributes.map_state == IsViewable && attributes.width > 8)
            popups.push_back(children[k]);
    }
    if (children != nullptr)
        XFree(children);
    return popups;
}

class DesktopRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbInstalled())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the X11 tests need an X server";
        dir_.emplace("desktop");
        server_.emplace(Manager());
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

    virtual XServer::Manager Manager() const { return XServer::Manager::Openbox; }
    Display* D() const { return server_->Connection(); }
    std::string Windir() const { return dir_->Path() + "/windows"; }
    std::string Ini() const { return Windir() + "/control.ini"; }
    std::string Output() const { return dir_->Path() + "/output.txt"; }

    void StartSettings(const std::string& what = "/c")
    {
        program_.emplace(std::vector<std::string>{TOBRINEL_BINARY, "--display=x11", "--windir=" + Windir(), what},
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

    // Protection ticked in the settings, then "Kennwort einstellen...": the program's second window.
    Window OpenPasswordDialog(const DialogLayout& settings_layout, Window settings)
    {
        ClickControl(settings_layout, IDC_PASSWORDPROTECTED, settings);
        Click(settings_layout.CentreOf(IDC_SETPASSWORD, Origin(settings)));
        return WaitForWindow(2);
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

    // Clicks a control and waits until the click has landed whole. The manager holds each press for
    // a moment (it focuses on click), and the server may move the pointer on before it delivers the
    // held release: a control showing the press is not enough, the pointer must be free again, or the
    // next move takes the release away from the control.
    void ClickControl(const DialogLayout& layout, int id, Window window)
    {
        const POINT origin = Origin(window);
        RECT area = layout.controls.at(id);
        OffsetRect(&area, origin.x, origin.y);
        const std::vector<unsigned long> before = PixelsOf(area);
        Click(layout.CentreOf(id, origin));
        EXPECT_TRUE(Eventually([&] { return PixelsOf(area) != before; }, kAppearsWithin)) << "control " << id;
        EXPECT_TRUE(Eventually([&] { return PointerFree(); }, kAppearsWithin)) << "control " << id << " held";
    }

    // Whether another client can take the pointer: nobody holds it.
    bool PointerFree() const
    {
        const bool free = XGrabPointer(D(), DefaultRootWindow(D()), False, ButtonPressMask, GrabModeAsync,
                                       GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
        XUngrabPointer(D(), CurrentTime);
        XSync(D(), False);
        return free;
    }

    unsigned long PixelAt(POINT at) const
    {
        const std::vector<unsigned long> pixel = PixelsOf(RECT{at.x, at.y, static_cast<INT>(at.x + 1),
                                                               static_cast<INT>(at.y + 1)});
        return pixel.empty() ? 0 : pixel[0];
    }

    // The caption's colour once it has settled on the one wanted, else the last one seen.
    unsigned long CaptionBecomes(Window window, const DialogLayout& layout, unsigned long wanted)
    {
        unsigned long seen = 0;
        Eventually(
            [&] {
                const POINT origin = Origin(window);
                seen = PixelAt(POINT{static_cast<INT>(origin.x + layout.caption.x),
                                     static_cast<INT>(origin.y + layout.caption.y)});
                return seen == wanted;
            },
            kAppearsWithin);
        return seen;
    }

    // Drags the window by its caption, as a hand would, until it has moved by shift and nobody
    // holds the pointer any more.
    void DragCaption(Window window, const DialogLayout& layout, POINT shift)
    {
        const POINT start = Origin(window);
        const POINT grip{static_cast<INT>(start.x + layout.caption.x), static_cast<INT>(start.y + layout.caption.y)};
        XTestFakeMotionEvent(D(), -1, grip.x, grip.y, CurrentTime);
        XTestFakeButtonEvent(D(), 1, True, CurrentTime);
        XSync(D(), False);
        // A manager takes the drag over once the program has handed it on; until then the pointer
        // keeps moving.
        int step = 0;
        const bool moved = Eventually(
            [&] {
                ++step;
                XTestFakeMotionEvent(D(), -1, grip.x + shift.x + step % 2, grip.y + shift.y, CurrentTime);
                XSync(D(), False);
                const POINT now = Origin(window);
                return now.x != start.x || now.y != start.y;
            },
            kAppearsWithin);
        XTestFakeMotionEvent(D(), -1, grip.x + shift.x, grip.y + shift.y, CurrentTime);
        XTestFakeButtonEvent(D(), 1, False, CurrentTime);
        XSync(D(), False);
        EXPECT_TRUE(moved) << "the window stayed where it was";
        EXPECT_TRUE(Eventually(
            [&] {
                const POINT now = Origin(window);
                return now.x == start.x + shift.x && now.y == start.y + shift.y;
            },
            kAppearsWithin))
            << "at " << Origin(window).x << "," << Origin(window).y;
        // A manager lets go of the pointer once it has seen the release.
        EXPECT_TRUE(Eventually([&] { return PointerFree(); }, kAppearsWithin));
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
    const Window password = OpenPasswordDialog(settings_layout, settings);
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

    const std::string ini = ReadFile(Ini());
    EXPECT_NE(ini.find(PasswordLine("\xE4")), std::string::npos) << ini;
    EXPECT_EQ(ini.find("[ScreenSaver.Tobrinel]"), std::string::npos) << "the settings were cancelled";
}

TEST_F(DesktopRun, DraggingTheCaptionMovesTheWindowAndThePlatformWithIt)
{
    const DialogLayout layout = LayoutOfDialog(IDD_CONFIGURE);
    StartSettings();
    const Window settings = WaitForWindow(1);
    ASSERT_NE(settings, 0u);
    DragCaption(settings, layout, POINT{-120, 90});
    // The platform's window moved along: its OK button is under the pointer where the X window
    // shows it now.
    ClickControl(layout, IDOK, settings);
    EXPECT_EQ(ExitStatus(), kConfigureExitCode) << ReadFile(Output());
    EXPECT_NE(ReadFile(Ini()).find("Speed="), std::string::npos);
}

TEST_F(DesktopRun, FocusTakenByAnotherProgramDeactivatesTheSettingsAndAClickActivatesThem)
{
    const DialogLayout layout = LayoutOfDialog(IDD_CONFIGURE);
    StartSettings();
    const Window settings = WaitForWindow(1);
    ASSERT_NE(settings, 0u);
    EXPECT_EQ(CaptionBecomes(settings, layout, kActiveCaption), kActiveCaption);

    // Another program's window takes the focus the manager gives it.
    const Window other = XCreateSimpleWindow(D(), DefaultRootWindow(D()), 0, 0, 80, 60, 0, 0, 0xFFFFFF);
    XMapWindow(D(), other);
    XSync(D(), False);
    EXPECT_EQ(CaptionBecomes(settings, layout, kInactiveCaption), kInactiveCaption);

    const POINT origin = Origin(settings);
    Click(POINT{static_cast<INT>(origin.x + layout.caption.x), static_cast<INT>(origin.y + layout.caption.y)});
    EXPECT_EQ(CaptionBecomes(settings, layout, kActiveCaption), kActiveCaption);
    XDestroyWindow(D(), other);
}

TEST_F(DesktopRun, TheOwnerOfTheModalPasswordDialogStaysDisabledAndBehindIt)
{
    const DialogLayout settings_layout = LayoutOfDialog(IDD_CONFIGURE);
    const DialogLayout password_layout = LayoutOfDialog(IDD_CHANGEPASSWORD);
    StartSettings();
    const Window settings = WaitForWindow(1);
    ASSERT_NE(settings, 0u);
    const Window password = OpenPasswordDialog(settings_layout, settings);
    ASSERT_NE(password, 0u);
    // Centred on its owner.
    const POINT owner_at = Origin(settings), at = Origin(password);
    EXPECT_EQ(at.x, owner_at.x + (settings_layout.width - password_layout.width) / 2);
    EXPECT_EQ(at.y, owner_at.y + (settings_layout.height - password_layout.height) / 2);
    EXPECT_EQ(CaptionBecomes(password, password_layout, kActiveCaption), kActiveCaption);

    // A click on the owner neither activates it nor brings it forward. The program has dealt with
    // the click once it shows a key typed after it.
    Click(POINT{static_cast<INT>(owner_at.x + 8), static_cast<INT>(owner_at.y + settings_layout.height - 6)});
    RECT field = password_layout.controls.at(IDC_NEWPASSWORD);
    OffsetRect(&field, at.x, at.y);
    const std::vector<unsigned long> empty_field = PixelsOf(field);
    Type(XK_x);
    ASSERT_TRUE(Eventually([&] { return PixelsOf(field) != empty_field; }, kAppearsWithin));
    const auto caption_of = [](POINT origin, const DialogLayout& layout) {
        return POINT{static_cast<INT>(origin.x + layout.caption.x), static_cast<INT>(origin.y + layout.caption.y)};
    };
    EXPECT_EQ(PixelAt(caption_of(owner_at, settings_layout)), kInactiveCaption);
    EXPECT_EQ(PixelAt(caption_of(at, password_layout)), kActiveCaption);
    const auto stacking = ReadLongs(D(), DefaultRootWindow(D()), "_NET_CLIENT_LIST_STACKING");
    ASSERT_TRUE(stacking.has_value());
    const auto below = std::find(stacking->begin(), stacking->end(), static_cast<long>(settings));
    const auto above = std::find(stacking->begin(), stacking->end(), static_cast<long>(password));
    EXPECT_LT(below, above) << "the settings came above the dialog they wait for";

    // The manager's close of the owner does not close it while the dialog is up; once the dialog
    // is cancelled, it does.
    SendDelete(settings);
    Type(XK_Escape);
    EXPECT_TRUE(Eventually([&] { return ProgramWindows(D()).size() == 1; }, kAppearsWithin));
    EXPECT_TRUE(program_->Running()) << ReadFile(Output());
    SendDelete(settings);
    EXPECT_EQ(ExitStatus(), kConfigureExitCode) << ReadFile(Output());
}

TEST_F(DesktopRun, TheSystemMenuIsAPopupThatAClickElsewhereCloses)
{
    const DialogLayout layout = LayoutOfDialog(IDD_CONFIGURE);
    StartSettings();
    const Window settings = WaitForWindow(1);
    ASSERT_NE(settings, 0u);
    const POINT origin = Origin(settings);
    Click(POINT{static_cast<INT>(origin.x + layout.menu_box.x), static_cast<INT>(origin.y + layout.menu_box.y)});
    ASSERT_TRUE(Eventually([&] { return ShownPopups(D()).size() == 1; }, kAppearsWithin)) << ReadFile(Output());
    EXPECT_EQ(ProgramWindows(D()).size(), 1u) << "the menu is no window the manager looks after";
    // The menu holds the pointer while it is up, as X menus do, so the click on the desktop is ours.
    EXPECT_EQ(XGrabPointer(D(), DefaultRootWindow(D()), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                           None, CurrentTime),
              AlreadyGrabbed);

    Click(POINT{5, 5});
    EXPECT_TRUE(Eventually([&] { return ShownPopups(D()).empty(); }, kAppearsWithin));
    EXPECT_TRUE(program_->Running());
    EXPECT_TRUE(Eventually([&] { return PointerFree(); }, kAppearsWithin)) << "the pointer is still held";
}

TEST_F(DesktopRun, ThePointerIsTheArrowOverTheDialogsAndTheIBeamOverAnEditFromTheStart)
{
    const DialogLayout settings_layout = LayoutOfDialog(IDD_CONFIGURE);
    const DialogLayout password_layout = LayoutOfDialog(IDD_CHANGEPASSWORD);
    StartSettings();
    const Window settings = WaitForWindow(1);
    ASSERT_NE(settings, 0u);
    const auto pointer_over = [&](POINT at) {
        XTestFakeMotionEvent(D(), -1, at.x, at.y, CurrentTime);
        XSync(D(), False);
    };
    pointer_over(POINT{static_cast<INT>(Origin(settings).x + settings_layout.caption.x),
                       static_cast<INT>(Origin(settings).y + settings_layout.caption.y + 40)});
    const std::vector<unsigned long> at_start = PointerPicture(D());
    EXPECT_TRUE(Visible(at_start)) << "no pointer over the settings before any input";

    const Window password = OpenPasswordDialog(settings_layout, settings);
    ASSERT_NE(password, 0u);
    pointer_over(password_layout.CentreOf(IDCANCEL, Origin(password)));
    const std::vector<unsigned long> over_button = PointerPicture(D());
    EXPECT_EQ(over_button, at_start) << "not the same arrow over a button";
    pointer_over(password_layout.CentreOf(IDC_NEWPASSWORD, Origin(password)));
    EXPECT_TRUE(Eventually(
        [&] {
            const std::vector<unsigned long> over_field = PointerPicture(D());
            return Visible(over_field) && over_field != over_button;
        },
        kAppearsWithin))
        << "no I-beam over the edit";
    pointer_over(password_layout.CentreOf(IDCANCEL, Origin(password)));
    EXPECT_TRUE(Eventually([&] { return PointerPicture(D()) == over_button; }, kAppearsWithin))
        << "no arrow over the button again";
}

TEST_F(DesktopRun, WithTwoMonitorsTheSettingsOpenWhollyOnTheOneUnderThePointer)
{
    // The screen split into a top and a bottom monitor, each 640 x 240; the dialog is shorter
    // than one, and centred on the whole root it would straddle the seam.
    const Window root = DefaultRootWindow(D());
    XRRScreenResources* resources = XRRGetScreenResources(D(), root);
    ASSERT_NE(resources, nullptr);
    ASSERT_GT(resources->noutput, 0);
    RROutput output = resources->outputs[0];
    XRRMonitorInfo top{};
    top.name = XInternAtom(D(), "top", False);
    top.primary = True;
    top.width = 640;
    top.height = 240;
    top.noutput = 1;
    top.outputs = &output;
    XRRSetMonitor(D(), root, &top);
    XRRMonitorInfo bottom{};
    bottom.name = XInternAtom(D(), "bottom", False);
    bottom.y = 240;
    bottom.width = 640;
    bottom.height = 240;
    XRRSetMonitor(D(), root, &bottom);
    XRRFreeScreenResources(resources);
    XTestFakeMotionEvent(D(), -1, 600, 400, CurrentTime);
    XSync(D(), False);

    const DialogLayout layout = LayoutOfDialog(IDD_CONFIGURE);
    ASSERT_LE(layout.height, 240);
    StartSettings();
    const Window settings = WaitForWindow(1);
    ASSERT_NE(settings, 0u);
    const POINT at = Origin(settings);
    EXPECT_EQ(at.x, (640 - layout.width) / 2);
    EXPECT_EQ(at.y, 240 + (240 - layout.height) / 2);
}

TEST_F(DesktopRun, EinrichtenOpensTheSaversSettingsOnceWhileTheyRun)
{
    const DialogLayout layout = LayoutOfDialog(IDD_DESKTOP, kControlPanelModuleImage);
    StartSettings("--control-panel");
    const Window desktop = WaitForWindow(1);
    ASSERT_NE(desktop, 0u);
    const POINT einrichten = layout.CentreOf(IDC_SETUPSAVER, Origin(desktop));
    Click(einrichten);
    const Window settings = WaitForWindow(2);
    ASSERT_NE(settings, 0u);

    // The settings are up where the first ones came, over the Desktop; a click on Einrichten beside
    // them stacks no second one.
    XMoveWindow(D(), settings, 0, 0);
    ASSERT_TRUE(Eventually([&] { return Origin(settings).x == 0; }, kAppearsWithin));
    Click(einrichten);
    EXPECT_FALSE(Eventually([&] { return ProgramWindows(D()).size() > 2; }, 3s)) << "a second settings dialog; " << ReadFile(Output());

    // Once they have ended, Einrichten opens them again.
    SendDelete(settings);
    ASSERT_TRUE(Eventually([&] { return ProgramWindows(D()).size() == 1; }, kAppearsWithin));
    EXPECT_TRUE(Eventually(
        [&] {
            Click(einrichten);
            return Eventually([&] { return ProgramWindows(D()).size() == 2; }, 1s);
        },
        kAppearsWithin))
        << ReadFile(Output());
    EXPECT_TRUE(program_->Running()) << ReadFile(Output());
}

// A bare X server: nobody manages, moves or focuses windows.
class DesktopRunWithoutManager : public DesktopRun {
protected:
    XServer::Manager Manager() const override { return XServer::Manager::Nothing; }

    // The program's mapped top-level windows, bottom first.
    std::vector<Window> MappedWindows() const
    {
        std::vector<Window> found;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(D(), DefaultRootWindow(D()), &root, &parent, &children, &count);
        for (unsigned k = 0; k < count; ++k) {
            XWindowAttributes attributes;
            const auto wm_class = ReadBytes(D(), children[k], "WM_CLASS");
            if (wm_class && wm_class->starts_with(std::string("tobrinel\0", 9)) &&
                XGetWindowAttributes(D(), children[k], &attributes) != 0 && attributes.map_state == IsViewable)
                found.push_back(children[k]);
        }
        if (children != nullptr)
            XFree(children);
        return found;
    }

    // The program's count-th mapped top-level window once there are that many.
    Window MappedWindow(size_t count = 1)
    {
        std::vector<Window> found;
        EXPECT_TRUE(Eventually([&] { return (found = MappedWindows()).size() >= count; }, kAppearsWithin))
            << ReadFile(Output());
        return found.size() >= count ? found[count - 1] : 0;
    }

    // Whether keys typed now go to the window.
    bool HasFocus(Window window) const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(D(), &focus, &revert);
        return focus == window;
    }

    void TypeWithAlt(KeySym keysym)
    {
        const KeyCode alt = XKeysymToKeycode(D(), XK_Alt_L);
        XTestFakeKeyEvent(D(), alt, True, CurrentTime);
        Type(keysym);
        XTestFakeKeyEvent(D(), alt, False, CurrentTime);
        XSync(D(), False);
    }
};

TEST_F(DesktopRunWithoutManager, TheSettingsOpenCentredAndTheirCaptionDragMovesThem)
{
    const DialogLayout layout = LayoutOfDialog(IDD_CONFIGURE);
    StartSettings();
    const Window settings = MappedWindow();
    ASSERT_NE(settings, 0u);
    const POINT at = Origin(settings);
    EXPECT_EQ(at.x, (640 - layout.width) / 2);
    EXPECT_EQ(at.y, (480 - layout.height) / 2);
    // The platform drags the window itself and the X window follows it.
    DragCaption(settings, layout, POINT{100, -60});
    ClickControl(layout, IDC_CLEARSCREEN, settings);
    ClickControl(layout, IDOK, settings);
    EXPECT_EQ(ExitStatus(), kConfigureExitCode) << ReadFile(Output());
    EXPECT_NE(ReadFile(Ini()).find("Clear=1"), std::string::npos) << ReadFile(Ini());
}

// Nobody gives the focus without a manager, and the server's own follows the pointer, here away
// from our windows: the settings take it when they open, the password dialog when it comes over
// them, the settings again when it has gone and whenever they are clicked.
TEST_F(DesktopRunWithoutManager, TheSettingsAndThePasswordDialogTakeTheKeyboard)
{
    XTestFakeMotionEvent(D(), -1, 2, 2, CurrentTime);
    StartSettings();
    const Window settings = MappedWindow();
    ASSERT_NE(settings, 0u);
    ASSERT_TRUE(Eventually([&] { return HasFocus(settings); }, kAppearsWithin)) << "the settings have no focus";

    TypeWithAlt(XK_w);  // Kennwortschutz
    TypeWithAlt(XK_k);  // Kennwort einstellen...
    const Window password = MappedWindow(2);
    ASSERT_NE(password, 0u);
    ASSERT_TRUE(Eventually([&] { return HasFocus(password); }, kAppearsWithin)) << "the password dialog has none";
    for (const KeySym key : {XK_x, XK_Tab, XK_x, XK_Return})
        Type(key);
    ASSERT_TRUE(Eventually([&] { return MappedWindows().size() == 1; }, kAppearsWithin)) << "still open";
    ASSERT_TRUE(Eventually([&] { return HasFocus(settings); }, kAppearsWithin)) << "the settings did not get it back";
    // Taken by another program, it comes back with a click.
    XSetInputFocus(D(), DefaultRootWindow(D()), RevertToParent, CurrentTime);
    const POINT origin = Origin(settings);
    const DialogLayout layout = LayoutOfDialog(IDD_CONFIGURE);
    Click(POINT{static_cast<INT>(origin.x + layout.caption.x), static_cast<INT>(origin.y + layout.caption.y)});
    ASSERT_TRUE(Eventually([&] { return HasFocus(settings); }, kAppearsWithin)) << "a click gave no focus";
    Type(XK_Return);
    EXPECT_EQ(ExitStatus(), kConfigureExitCode) << ReadFile(Output());

    const std::string ini = ReadFile(Ini());
    EXPECT_NE(ini.find(PasswordLine("x")), std::string::npos) << ini;
    EXPECT_NE(ini.find("PWProtected=1"), std::string::npos) << ini;
}

}  // namespace
}  // namespace tobr::testing
