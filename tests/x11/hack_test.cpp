// The saver as an xscreensaver hack: drawn into a window the test owns, at its size, over its
// contents or on black, and gone on SIGTERM without a trace on the server.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "polling.h"
#include "support/temp_dir.h"
#include "win16/host/hack/hack_host.h"
#include "x_server.h"

namespace tobr::testing {
namespace {

using namespace std::chrono_literals;

// Neither black nor likely to be mistaken for it, so untouched window, black ground and drawn
// figures fall into separate counts.
constexpr unsigned long kWindowColour = 0x336699;

// Each pixel examined goes into exactly one of these counts; other stands for the drawn figures.
struct PixelCount {
    size_t window_colour = 0;
    size_t black = 0;
    size_t other = 0;
};

// The window's pixels in the part from x_from on.
PixelCount CountWindow(Display* display, Window window, int x_from = 0)
{
    // The size is asked of the server on each call, so the count follows a window that has been
    // resized.
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    PixelCount count;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    // A failed capture leaves all counts at 0, which the conditions used with Await do not accept,
    // so the polling goes on.
    if (image == nullptr)
        return count;
    for (int y = 0; y < image->height; ++y)
        for (int x = x_from; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            (pixel == kWindowColour ? count.window_colour : pixel == 0 ? count.black : count.other)++;
        }
    XDestroyImage(image);
    return count;
}

// Counts the root's direct children, mapped or not, the test's own window among them. Comparing
// two counts shows whether the hack added a window or left one behind.
unsigned TopLevelCount(Display* display)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    if (children != nullptr)
        XFree(children);
    return count;
}

class Hack : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbInstalled())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the X11 tests need an X server";
        dir_ = std::make_unique<TempDir>("hack");
        server_ = std::make_unique<XServer>();
        Display* display = server_->Connection();
        window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 20, 20, 300, 200, 0, 0, kWindowColour);
        XMapWindow(display, window_);
        XSync(display, False);
        // The hack starts on a window that is on the screen in its own colour.
        const auto shown = [](const PixelCount& c) { return c.window_colour > 0 && c.other == 0 && c.black == 0; };
        ASSERT_TRUE(Await(shown, 10s)) << "the window is not on the screen";
    }

    // The hack draws through the server and writes its output into the directory, so it goes first
    // and the directory last. After a skipped SetUp the pointers are null and the resets do
    // nothing.
    void TearDown() override
    {
        hack_.reset();
        server_.reset();
        dir_.reset();
    }

    // The window named by the option, or as xscreensaver names it, in the environment.
    void StartHack(bool clear, bool named_in_environment = false)
    {
        const std::string windir = dir_->Path() + "/windows";
        std::filesystem::create_directory(windir);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the hack starts and reads it.
        std::ofstream(windir + "/control.ini", std::ios::binary)
            << "[ScreenSaver.Tobrinel]\r\nClear=" << (clear ? 1 : 0) << "\r\nSpeed=1\r\n";
        std::vector<std::string> argv = {TOBRINEL_BINARY, "--windir=" + windir};
        std::vector<std::string> environment = {"DISPLAY=" + server_->Name(), "HOME=" + dir_->Path()};
        if (named_in_environment) {
            char hex[32];
            // The environment carries the id in hexadecimal and the option below in decimal:
            // 0x200001 and 2097153 name the same window.
            std::snprintf(hex, sizeof hex, "0x%lx", window_);
            environment.push_back(std::string("XSCREENSAVER_WINDOW=") + hex);
            argv.push_back("-root");
        } else {
            argv.push_back("--window-id=" + std::to_string(window_));
        }
        hack_ = std::make_unique<ChildProcess>(argv, environment, Output());
    }

    // Whether the window's pixels satisfy `done` within the time.
    bool Await(const std::function<bool(const PixelCount&)>& done, std::chrono::milliseconds within, int x_from = 0)
    {
        return Eventually([&] { return done(CountWindow(server_->Connection(), window_, x_from)); }, within);
    }

    // Receives what the hack prints; the tests quote it in their failure messages and expect it to
    // be empty after a clean run.
    std::string Output() const { return dir_->Path() + "/output.txt"; }

    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<XServer> server_;
    std::unique_ptr<ChildProcess> hack_;
    Window window_ = 0;
};

// Runs the hack twice in the same window. The one flag chooses both the Clear setting and the way
// the window is named, so the two passes cover both ways.
TEST_F(Hack, FiguresOverTheWindowsContentsOrOnBlackUntilSigterm)
{
    Display* display = server_->Connection();
    const unsigned top_levels = TopLevelCount(display);
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "Clear 1, the window in XSCREENSAVER_WINDOW" : "Clear 0, --window-id");
        // The window goes back to its plain colour, so the second pass does not begin with what
        // the first one left in it.
        XSetWindowBackground(display, window_, kWindowColour);
        XClearWindow(display, window_);
        XSync(display, False);
        StartHack(clear, clear);
        const auto drawn = [clear](const PixelCount& c) {
            // Figures drawn (colours of neither kind), over the window's colour or on black.
            return c.other > 0 && (clear ? c.black > c.window_colour : c.window_colour > c.black);
        };
        ASSERT_TRUE(Await(drawn, 15s)) << "no figures in the window; the hack said: " << ReadFile(Output());
        EXPECT_EQ(TopLevelCount(display), top_levels) << "the hack made a window of its own";
        // The server grants this grab only while no other client holds the keyboard. It is
        // released again at once, so that the test does not hold it while the hack goes on.
        EXPECT_EQ(XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime),
                  GrabSuccess)
            << "the hack holds the keyboard";
        XUngrabKeyboard(display, CurrentTime);

        hack_->Signal(SIGTERM);
        // The output is read after the exit, when nothing more can be added to it. A clean end is
        // status 0, no output and the same number of top-level windows as before.
        EXPECT_EQ(hack_->WaitForExit(10s), 0) << ReadFile(Output());
        EXPECT_EQ(ReadFile(Output()), "");
        EXPECT_EQ(TopLevelCount(display), top_levels);
        hack_.reset();
    }
}

TEST_F(Hack, FollowsTheWindowsSize)
{
    Display* display = server_->Connection();
    StartHack(true);
    // The hack must have painted at the first size before the window grows; otherwise it could
    // simply start at the new size and the test would show nothing about following a change.
    ASSERT_TRUE(Await([](const PixelCount& c) { return c.black > c.window_colour; }, 15s)) << ReadFile(Output());
    XResizeWindow(display, window_, 500, 300);
    XSync(display, False);
    // Counting starts at column 300, the old width, so only the 200 new columns matter: 200 x 300
    // = 60000 pixels. Black drawn earlier in the old part cannot satisfy the condition.
    EXPECT_TRUE(Await([](const PixelCount& c) { return c.black > 0 && c.black > c.window_colour; }, 15s, 300))
        << "the part the window grew by stayed undrawn; the hack said: " << ReadFile(Output());
    hack_->Signal(SIGTERM);
    EXPECT_EQ(hack_->WaitForExit(10s), 0) << ReadFile(Output());
}

// Xlib's own report of the broken connection gives way to the program's one line.
TEST_F(Hack, TheDisplayGoingAwayEndsItWithOneLineOfOurs)
{
    StartHack(true);
    ASSERT_TRUE(Await([](const PixelCount& c) { return c.black > c.window_colour; }, 15s)) << ReadFile(Output());
    const std::string name = server_->Name();
    // The window outlives the test's own connection, so the hack sees the server go, not its window.
    XSetCloseDownMode(server_->Connection(), RetainPermanent);
    XSync(server_->Connection(), False);
    server_->Kill();
    EXPECT_EQ(hack_->WaitForExit(10s), 1) << ReadFile(Output());
    EXPECT_EQ(ReadFile(Output()), "tobrinel: the X display " + name + " has gone away; ending\n");
}

// As xscreensaver and a user write window ids: decimal or 0x hexadecimal, nothing else.
TEST(WindowId, IsDecimalOrHexadecimal)
{
    struct Case {
        std::string text;
        std::optional<Window> id;
    };
    const Case cases[] = {
        {"18874375", 18874375},  {"0x1200007", 0x1200007}, {"0X400EE5", 0x400EE5}, {"010", 10},
        {"4294967295", 0xFFFFFFFF}, {"", std::nullopt},      {"0", std::nullopt},    {"0x", std::nullopt},
        {"-5", std::nullopt},       {"+5", std::nullopt},     {" 5", std::nullopt},   {"5x", std::nullopt},
        {"fenster", std::nullopt},  {"0x100000000", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(win16::host::ParseWindowId(c.text), c.id) << "'" << c.text << "'";
}

}  // namespace
}  // namespace tobr::testing
