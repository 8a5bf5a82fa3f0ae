// The program on a real X server: the saver over the captured desktop, woken by a typed key.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "support/temp_dir.h"
#include "x_server.h"

namespace tobr::testing {
namespace {

using namespace std::chrono_literals;

constexpr unsigned long kDesktopColour = 0x336699;
// Generous: a loaded machine may take a while to start the program and the server.
constexpr auto kShowsTheSaverWithin = 15s;
constexpr auto kExitsWithin = 15s;

struct ScreenCount {
    size_t desktop = 0;  // pixels of the desktop colour
    size_t other = 0;
};

ScreenCount CountScreen(Display* display)
{
    const int screen = DefaultScreen(display);
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, DisplayWidth(display, screen),
                              DisplayHeight(display, screen), AllPlanes, ZPixmap);
    ScreenCount count;
    if (image == nullptr)
        return count;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            (XGetPixel(image, x, y) == kDesktopColour ? count.desktop : count.other)++;
    XDestroyImage(image);
    return count;
}

class X11Run : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbInstalled())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the X11 tests need an X server";
        dir_ = std::make_unique<TempDir>("x11");
        server_ = std::make_unique<XServer>();
        Display* display = server_->Connection();
        const Window root = DefaultRootWindow(display);
        XSetWindowBackground(display, root, kDesktopColour);
        XClearWindow(display, root);
        XSync(display, False);
    }

    void TearDown() override
    {
        program_.reset();
        server_.reset();
        dir_.reset();
    }

    void StartProgram(const std::vector<std::string>& arguments, const std::string& display_name)
    {
        std::vector<std::string> argv = {TOBRINEL_BINARY};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        program_ = std::make_unique<ChildProcess>(
            argv,
            std::vector<std::string>{"DISPLAY=" + display_name, "HOME=" + dir_->Path(),
                                     "XDG_CONFIG_HOME=" + dir_->Path() + "/config"},
            Output());
    }

    std::string Output() const { return dir_->Path() + "/output.txt"; }
    std::string Windir() const { return dir_->Path() + "/windows"; }

    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<XServer> server_;
    std::unique_ptr<ChildProcess> program_;
};

// What a returning user does, sent again and again until the program ends: the module ignores
// input for a moment after it starts.
struct Wake {
    const char* what;
    void (*send)(Display* display, int round);
};

const Wake kWakes[] = {
    {"a key",
     [](Display* display, int) {
         const KeyCode space = XKeysymToKeycode(display, XK_space);
         XTestFakeKeyEvent(display, space, True, CurrentTime);
         XTestFakeKeyEvent(display, space, False, CurrentTime);
     }},
    {"a mouse movement",
     [](Display* display, int round) {
         XTestFakeMotionEvent(display, -1, round % 2 == 0 ? 100 : 500, round % 2 == 0 ? 100 : 380, CurrentTime);
     }},
    {"a click",
     [](Display* display, int) {
         XTestFakeButtonEvent(display, 1, True, CurrentTime);
         XTestFakeButtonEvent(display, 1, False, CurrentTime);
     }},
};

TEST_F(X11Run, SaverDrawsOverTheDesktopAndInputEndsIt)
{
    Display* display = server_->Connection();
    for (const Wake& wake : kWakes) {
        SCOPED_TRACE(wake.what);
        StartProgram({"--display=x11", "--windir=" + Windir(), "/s"}, server_->Name());

        // The saver window shows the captured desktop with the creatures drawn over it, not a
        // cleared screen: most of the screen keeps the desktop colour while some pixels change.
        ScreenCount count;
        const auto until = std::chrono::steady_clock::now() + kShowsTheSaverWithin;
        while (std::chrono::steady_clock::now() < until && program_->Running()) {
            count = CountScreen(display);
            if (count.other > 0)
                break;
            std::this_thread::sleep_for(100ms);
        }
        ASSERT_GT(count.other, 0u) << "no saver drawn; the program said: " << ReadFile(Output());
        EXPECT_GT(count.desktop, count.other) << "the desktop was not captured under the saver";
        // While it runs no other client gets the keyboard or the pointer.
        const Window root = DefaultRootWindow(display);
        EXPECT_EQ(XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime), AlreadyGrabbed);
        EXPECT_EQ(XGrabPointer(display, root, False, PointerMotionMask, GrabModeAsync, GrabModeAsync, None, None,
                               CurrentTime),
                  AlreadyGrabbed);

        std::optional<int> status;
        const auto exit_until = std::chrono::steady_clock::now() + kExitsWithin;
        for (int round = 0; !status && std::chrono::steady_clock::now() < exit_until; ++round) {
            wake.send(display, round);
            XSync(display, False);
            status = program_->WaitForExit(1s);
        }
        ASSERT_TRUE(status.has_value()) << "still running; the program said: " << ReadFile(Output());
        EXPECT_EQ(*status, 0) << ReadFile(Output());
        EXPECT_EQ(ReadFile(Output()), "");

        program_.reset();
    }
}

TEST_F(X11Run, AnUnreachableDisplayIsOneLineAndStatus2)
{
    StartProgram({"--display=x11", "--windir=" + Windir(), "/s"}, ":9999");
    const std::optional<int> status = program_->WaitForExit(kExitsWithin);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 2);
    const std::string output = ReadFile(Output());
    EXPECT_TRUE(output.starts_with("tobrinel: cannot open the X display :9999")) << output;
    EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
    EXPECT_FALSE(std::filesystem::exists(Windir())) << "the module started";
}

}  // namespace
}  // namespace tobr::testing
