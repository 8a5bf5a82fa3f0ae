// The program on a real X server: the saver over the captured desktop, woken by a key of any kind,
// a mouse movement or a click.
#include "saver_on_x.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <filesystem>

#include "polling.h"

namespace tobr::testing {
namespace {

using namespace std::chrono_literals;

using X11Run = SaverOnX;

// What a returning user does, sent again and again until the program ends: the module ignores
// input for a moment after it starts.
struct Wake {
    const char* what;
    void (*send)(Display* display, int round);
};

void Tap(Display* display, KeySym keysym)
{
    const KeyCode key = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
}

const Wake kWakes[] = {
    {"a key", [](Display* display, int) { Tap(display, XK_space); }},
    {"Shift alone", [](Display* display, int) { Tap(display, XK_Shift_L); }},
    {"Caps Lock", [](Display* display, int) { Tap(display, XK_Caps_Lock); }},
    {"the Windows key", [](Display* display, int) { Tap(display, XK_Super_L); }},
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
    Display* display = Connection();
    for (const Wake& wake : kWakes) {
        SCOPED_TRACE(wake.what);
        StartProgram({"/s"});

        // The saver window shows the captured desktop with the creatures drawn over it, not a
        // cleared screen: most of the screen keeps the desktop colour while some pixels change.
        ScreenCount count;
        Eventually([&] { return !program_->Running() || (count = CountScreen(display)).other > 0; },
                   kShowsTheSaverWithin);
        ASSERT_GT(count.other, 0u) << "no saver drawn; the program said: " << ReadFile(Output());
        EXPECT_GT(count.desktop, count.other) << "the desktop was not captured under the saver";
        // While it runs no other client gets the keyboard or the pointer.
        const Window root = DefaultRootWindow(display);
        EXPECT_EQ(XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime), AlreadyGrabbed);
        EXPECT_EQ(XGrabPointer(display, root, False, PointerMotionMask, GrabModeAsync, GrabModeAsync, None, None,
                               CurrentTime),
                  AlreadyGrabbed);

        int round = 0;
        Eventually(
            [&] {
                wake.send(display, round++);
                XSync(display, False);
                return !program_->Running();
            },
            kExitsWithin);
        const std::optional<int> status = program_->WaitForExit(0ms);
        ASSERT_TRUE(status.has_value()) << "still running; the program said: " << ReadFile(Output());
        EXPECT_EQ(*status, 0) << ReadFile(Output());
        EXPECT_EQ(ReadFile(Output()), "");

        program_.reset();
    }
}

TEST_F(X11Run, AnUnreachableDisplayIsOneLineAndStatus2)
{
    StartProgramOn({"--display=x11", "--windir=" + Windir(), "/s"}, ":9999");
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
