// tobrinel --watch on a real X server: the saver comes after the Desktop's time-out without input,
// never while input keeps coming, while the time-out is off or while a client suspends the server's
// screen saver, and goes with the watcher. The saver blanks the screen, so its coming and going
// shows in the server's pixels.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/scrnsaver.h>
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "polling.h"
#include "support/temp_dir.h"
#include "x_server.h"

namespace tobr::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The time-out of these tests and how long past it the saver may take to show on a loaded machine.
constexpr auto kTimeout = 2s;
// Counted from the start of the wait, so it covers the time-out itself: 2 s of idleness plus 8 s
// of slack make 10 s.
constexpr auto kShowsWithin = kTimeout + 8s;

// Any colour but black would do: SaverShown tells the saver from the desktop by pixels of value 0.
constexpr unsigned long kDesktopColour = 0x336699;

// The saver blanks the screen (Clear=1): most of it is black, not the desktop's colour.
bool SaverShown(Display* display)
{
    const int screen = DefaultScreen(display);
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, DisplayWidth(display, screen),
                              DisplayHeight(display, screen), AllPlanes, ZPixmap);
    // A failed capture counts as no saver.
    if (image == nullptr)
        return false;
    // Looks at every fourth pixel of every fourth row, about a sixteenth of the screen, because
    // Await repeats this every 100 ms.
    size_t black = 0;
    for (int y = 0; y < image->height; y += 4)
        for (int x = 0; x < image->width; x += 4)
            black += XGetPixel(image, x, y) == 0 ? 1 : 0;
    // Rounded up to match the loops: a width of 10 visits x = 0, 4 and 8, and (10 + 3) / 4 is 3.
    const size_t samples = static_cast<size_t>((image->width + 3) / 4) * ((image->height + 3) / 4);
    XDestroyImage(image);
    // More than half must be black, so what the saver draws on the blanked screen doesn't hide it
    // from the test.
    return black * 2 > samples;
}

// The processes the given one has started, by their ids.
std::vector<pid_t> ChildrenOf(pid_t pid)
{
    // The kernel lists the ids separated by spaces. If the process is gone the file can't be read,
    // and the result is empty.
    std::istringstream in(ReadFile("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children"));
    std::vector<pid_t> children;
    for (pid_t child; in >> child;)
        children.push_back(child);
    return children;
}

class Watch : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbInstalled())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the X11 tests need an X server";
        dir_ = std::make_unique<TempDir>("watch");
        server_ = std::make_unique<XServer>();
        Display* display = server_->Connection();
        XSetWindowBackground(display, DefaultRootWindow(display), kDesktopColour);
        // Setting the background alone repaints nothing; clearing the window puts the colour on
        // the screen.
        XClearWindow(display, DefaultRootWindow(display));
        XSync(display, False);
        std::filesystem::create_directory(Windir());
        // Clear=1 is what makes the saver blank the screen, and SaverShown depends on that.
        std::ofstream(Windir() + "/control.ini", std::ios::binary) << "[ScreenSaver.Tobrinel]\r\nClear=1\r\n";
    }

    void TearDown() override
    {
        // The watcher goes before the server it is connected to, and the directory last because
        // the watcher's output lies in it. After a skipped SetUp all three are null and the resets
        // do nothing.
        watcher_.reset();
        server_.reset();
        dir_.reset();
    }

    void WriteWinIni(const std::string& text) const
    {
        // The text goes to a second file that is then renamed over win.ini, so a running watcher
        // sees the old text or the new, never half of it. The stream is a temporary, closed at the
        // end of its statement and so before the rename.
        const std::string temporary = Windir() + "/win.ini.new";
        std::ofstream(temporary, std::ios::binary) << text;
        std::filesystem::rename(temporary, Windir() + "/win.ini");
    }

    // The watcher keeps the server's settings in the runtime folder, here one of the test's own.
    std::vector<std::string> Environment() const
    {
        std::filesystem::create_directories(Runtime());
        // A sanitizer build would take a SIGSEGV sent to the saver for a fault of its own and exit.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        return {"DISPLAY=" + server_->Name(), "HOME=" + dir_->Path(), "XDG_CONFIG_HOME=" + dir_->Path() + "/config",
                "XDG_RUNTIME_DIR=" + Runtime(),
                "ASAN_OPTIONS=" + std::string(sanitizer != nullptr ? sanitizer : "") + ":handle_segv=0"};
    }

    void StartWatcher()
    {
        watcher_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{TOBRINEL_BINARY, "--watch", "--windir=" + Windir()}, Environment(), Output());
    }

    // The server's screen-saver settings: time-out, interval, blanking, exposures.
    std::vector<int> ServerSettings() const
    {
        std::vector<int> settings(4);
        XGetScreenSaver(server_->Connection(), &settings[0], &settings[1], &settings[2], &settings[3]);
        return settings;
    }

    // Whether another client (a saver) holds the keyboard.
    bool KeyboardHeld() const
    {
        Display* display = server_->Connection();
        const int grabbed =
            XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
        if (grabbed == GrabSuccess)
            XUngrabKeyboard(display, CurrentTime);
        XSync(display, False);
        return grabbed == AlreadyGrabbed;
    }

    // Whether the watcher has set the server's time-out to the Desktop's.
    bool Armed(int timeout_s) const
    {
        return Eventually([&] { return ServerSettings()[0] == timeout_s; }, std::chrono::milliseconds(10s));
    }

    // Whether the saver is shown (or gone) within the time, doing `meanwhile` before each look.
    bool Await(bool shown, std::chrono::milliseconds within, const std::function<void(int)>& meanwhile = {})
    {
        Display* display = server_->Connection();
        int round = 0;
        return Eventually(
            [&] {
                if (meanwhile)
                    meanwhile(round++);
                XSync(display, False);
                return SaverShown(display) == shown;
            },
            within);
    }

    // Pointer movements, as a user at work makes them.
    void Move(int round) const
    {
        // Alternates between two points, (100, 100) in even rounds and (400, 300) in odd ones,
        // since a motion to the same place would be no movement.
        XTestFakeMotionEvent(server_->Connection(), -1, 100 + round % 2 * 300, 100 + round % 2 * 200, CurrentTime);
    }

    // Only queues the press and the release; the XSync in Await delivers them.
    void Key() const
    {
        Display* display = server_->Connection();
        const KeyCode space = XKeysymToKeycode(display, XK_space);
        XTestFakeKeyEvent(display, space, True, CurrentTime);
        XTestFakeKeyEvent(display, space, False, CurrentTime);
    }

    std::string Output() const { return dir_->Path() + "/output.txt"; }
    std::string Windir() const { return dir_->Path() + "/windows"; }
    std::string Runtime() const { return dir_->Path() + "/runtime"; }

    // Declared in the order they are built, so destruction runs the other way: watcher, server,
    // directory.
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<XServer> server_;
    std::unique_ptr<ChildProcess> watcher_;
};

// Follows one watcher through its whole life: held off by movement, first saver, ended by a key,
// second saver, then SIGTERM, after which saver and settings must be as before.
TEST_F(Watch, TheSaverComesAfterTheTimeoutWithoutInputAndAgainAfterAKeyEndsIt)
{
    Display* display = server_->Connection();
    int server_timeout = 0, interval = 0, blanking = 0, exposures = 0;
    // Read before the watcher starts, as the value that must be back once it has ended.
    XGetScreenSaver(display, &server_timeout, &interval, &blanking, &exposures);
    WriteWinIni("[windows]\r\nScreenSaveTimeOut=2\r\n");
    StartWatcher();

    // Four seconds of movement, twice the time-out, so a watcher that ignored input would have
    // shown the saver by now.
    EXPECT_FALSE(Await(true, 2 * kTimeout, [&](int round) { Move(round); }))
        << "the saver came while the pointer kept moving";
    const auto idle_from = Clock::now();
    ASSERT_TRUE(Await(true, kShowsWithin)) << "no saver; the watcher said: " << ReadFile(Output());
    // The last movement came up to one round of about 100 ms before idle_from, so the saver may
    // rightly appear a little under 2 s after it; the 200 ms allow for that.
    EXPECT_GE(Clock::now() - idle_from, kTimeout - 200ms);
    ASSERT_EQ(ChildrenOf(watcher_->Pid()).size(), 1u) << "one saver, started by the watcher";

    // The key is sent again in each round until the saver is gone, so a press that comes too early
    // to count does no harm.
    ASSERT_TRUE(Await(false, 10s, [&](int) { Key(); })) << "a key did not end the saver";
    // Half the time-out is 1 s: a count that had run on from before the key would bring the saver
    // straight back.
    EXPECT_FALSE(Await(true, kTimeout / 2)) << "the count did not start again when the saver ended";
    ASSERT_TRUE(Await(true, kShowsWithin)) << "no saver after the next idle period";
    // Taken while the watcher still runs, because its list of children vanishes with it.
    const std::vector<pid_t> saver = ChildrenOf(watcher_->Pid());
    ASSERT_EQ(saver.size(), 1u);

    watcher_->Signal(SIGTERM);
    EXPECT_EQ(watcher_->WaitForExit(10s), 0) << ReadFile(Output());
    EXPECT_TRUE(Await(false, 5s)) << "the saver outlived the watcher";
    // Signal 0 delivers nothing and only asks whether the process exists; -1 says it doesn't.
    EXPECT_EQ(kill(saver[0], 0), -1) << "the saver process is still there";
    int timeout_after = 0;
    XGetScreenSaver(display, &timeout_after, &interval, &blanking, &exposures);
    EXPECT_EQ(timeout_after, server_timeout) << "the server's own time-out was not put back";
    EXPECT_EQ(ReadFile(Output()), "");
}

// The time-out is 2 s in both versions of win.ini and only ScreenSaveActive differs. The watcher
// isn't restarted, so it must notice the new file by itself.
TEST_F(Watch, NoSaverWhileTheTimeoutIsOffUntilWinIniTurnsItOn)
{
    WriteWinIni("[windows]\nScreenSaveActive=0\nScreenSaveTimeOut=2\n");
    StartWatcher();
    EXPECT_FALSE(Await(true, 2 * kTimeout)) << "the saver came with ScreenSaveActive=0";
    WriteWinIni("[windows]\nScreenSaveActive=1\nScreenSaveTimeOut=2\n");
    EXPECT_TRUE(Await(true, kShowsWithin)) << "the change of win.ini went unnoticed; " << ReadFile(Output());
}

TEST_F(Watch, NoSaverWhileAClientSuspendsTheScreenSaver)
{
    // A connection of its own, since the server ties a suspension to the client that asked for it
    // and drops it when that client disconnects.
    Display* player = XOpenDisplay(server_->Name().c_str());
    ASSERT_NE(player, nullptr);
    XScreenSaverSuspend(player, True);
    // The suspension must have reached the server before the watcher starts to count.
    XSync(player, False);
    WriteWinIni("[windows]\nScreenSaveTimeOut=2\n");
    StartWatcher();
    EXPECT_FALSE(Await(true, 2 * kTimeout)) << "the saver came while a client suspended it";
    XScreenSaverSuspend(player, False);
    XSync(player, False);
    EXPECT_TRUE(Await(true, kShowsWithin)) << "no saver once the suspension ended; " << ReadFile(Output());
    XCloseDisplay(player);
}

TEST_F(Watch, ASecondWatcherOnTheDisplayIsRefused)
{
    // Registered with the server once its time-out is the Desktop's, which is not the server's own.
    ASSERT_NE(ServerSettings()[0], 900);
    WriteWinIni("[windows]\nScreenSaveTimeOut=900\n");
    StartWatcher();
    ASSERT_TRUE(Armed(900)) << ReadFile(Output());
    ChildProcess second({TOBRINEL_BINARY, "--watch", "--windir=" + Windir()}, Environment(),
                        dir_->Path() + "/second.txt");
    EXPECT_EQ(second.WaitForExit(10s), 2);
    EXPECT_NE(ReadFile(dir_->Path() + "/second.txt").find("already acts as the X server's screen saver"),
              std::string::npos)
        << ReadFile(dir_->Path() + "/second.txt");
    EXPECT_TRUE(watcher_->Running()) << ReadFile(Output());
}

TEST_F(Watch, AKilledSaverIsStartedAgainAtOnceWithALineNamingTheSignal)
{
    WriteWinIni("[windows]\r\nScreenSaveTimeOut=2\r\n");
    StartWatcher();
    ASSERT_TRUE(Await(true, kShowsWithin)) << "no saver; the watcher said: " << ReadFile(Output());
    // The next idle period is far off now: a saver that comes within seconds came at once.
    WriteWinIni("[windows]\r\nScreenSaveTimeOut=600\r\n");
    ASSERT_TRUE(Armed(600)) << ReadFile(Output());

    for (const int signal : {SIGKILL, SIGSEGV}) {
        SCOPED_TRACE(strsignal(signal));
        const std::vector<pid_t> killed = ChildrenOf(watcher_->Pid());
        ASSERT_EQ(killed.size(), 1u);
        kill(killed[0], signal);
        EXPECT_TRUE(Eventually(
            [&] {
                const std::vector<pid_t> now = ChildrenOf(watcher_->Pid());
                return now.size() == 1 && now[0] != killed[0];
            },
            std::chrono::milliseconds(10s)))
            << "no new saver; the watcher said: " << ReadFile(Output());
        EXPECT_TRUE(Await(true, 10s));
        EXPECT_TRUE(Eventually([&] { return KeyboardHeld(); }, std::chrono::milliseconds(10s)))
            << "the new saver does not hold the keyboard";
    }
    EXPECT_EQ(ReadFile(Output()), "tobrinel: the saver was killed by SIGKILL (Killed); starting it again\n"
                                  "tobrinel: the saver was killed by SIGSEGV (Segmentation fault); starting it again\n");
}

TEST_F(Watch, AWatcherAfterAKilledOnePutsBackTheServersOwnSettings)
{
    XSetScreenSaver(server_->Connection(), 321, 123, PreferBlanking, AllowExposures);
    const std::vector<int> own = ServerSettings();
    WriteWinIni("[windows]\r\nScreenSaveTimeOut=600\r\n");
    StartWatcher();
    ASSERT_TRUE(Armed(600)) << ReadFile(Output());
    watcher_->Signal(SIGKILL);
    ASSERT_TRUE(Eventually([&] { return !watcher_->Running(); }, std::chrono::milliseconds(10s)));
    EXPECT_EQ(ServerSettings(), (std::vector<int>{600, 0, DontPreferBlanking, AllowExposures}))
        << "killed, the watcher has left its settings";

    // Another time-out shows when the new watcher has taken over.
    WriteWinIni("[windows]\r\nScreenSaveTimeOut=500\r\n");
    StartWatcher();
    ASSERT_TRUE(Armed(500)) << ReadFile(Output());
    watcher_->Signal(SIGTERM);
    EXPECT_EQ(watcher_->WaitForExit(10s), 0) << ReadFile(Output());
    EXPECT_EQ(ServerSettings(), own);
    EXPECT_TRUE(std::filesystem::is_empty(Runtime())) << "the kept settings stayed behind";
    EXPECT_EQ(ReadFile(Output()), "");
}

}  // namespace
}  // namespace tobr::testing
