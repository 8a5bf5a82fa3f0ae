// The saver on X as a screen locker must be: nothing shown without the keyboard and the pointer,
// nothing above it, no live desktop through a screen change, the prompt on one monitor, one move
// enough to wake it, input only from the server and none from the repeats of the key that woke it,
// one saver per display, and a clear end when the server goes.
#include "saver_on_x.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

#include <functional>
#include <string>
#include <thread>

#include "dialog_layout.h"
#include "graphic.h"
#include "password/scrambler.h"
#include "pointer_picture.h"
#include "polling.h"
#include "shell/saver_state.h"

namespace tobr::testing {
namespace {

using namespace std::chrono_literals;

// The two settings differ in PWProtected alone: the protected saver is expected to ask for a
// password and to insist on its grabs, the other to end on a move.
constexpr char kProtected[] = "[ScreenSaver.Tobrinel]\r\nClear=1\r\nPWProtected=1\r\n";
constexpr char kUnprotected[] = "[ScreenSaver.Tobrinel]\r\nClear=1\r\n";
constexpr unsigned long kPopupColour = 0xFF00FF;
constexpr unsigned long kCaptionColour = 0x000080;  // the active caption of the classic scheme

class SaverGuard : public SaverOnX {
protected:
    // Protected with the password "geheim".
    static std::string ProtectedByPassword()
    {
        char szEncoded[PASSWORD_BUFFER_SIZE] = "geheim";
        EncodePassword(szEncoded);
        return std::string(kProtected) + "[ScreenSaver]\r\nPassword=" + szEncoded + "\r\n";
    }

    bool PromptShows() const;
    // A key opens the prompt; false when it did not come up.
    bool OpenThePrompt() const;
    // Where a control of the prompt lies on the screen: the prompt is centred on the 640 x 480 screen.
    static POINT CentreOfPromptControl(int id)
    {
        const DialogLayout layout = LayoutOfDialog(IDD_GETPASSWORD);
        return layout.CentreOf(
            id, POINT{static_cast<INT>(320 - layout.width / 2), static_cast<INT>(240 - layout.height / 2)});
    }

    // The saver started with the pointer resting at x, y; its window once it is up, else 0.
    Window StartSaverWithPointerAt(int x, int y, const char* control_ini)
    {
        // The pointer is moved, and the move processed by the server, before the program starts,
        // so the saver does not see it as a user's movement.
        XTestFakeMotionEvent(Connection(), -1, x, y, CurrentTime);
        XSync(Connection(), False);
        WriteControlIni(control_ini);
        StartProgram({"/s"});
        return WaitForTheSaver();
    }
};

// The bounding columns of the pixels of one colour on the screen; left > right when there are none.
struct Columns {
    // Starts beyond any real column, with right at -1, so the first match sets both ends and no
    // match leaves left > right.
    int left = 1 << 20;
    int right = -1;
};

Columns ColumnsOf(Display* display, unsigned long colour)
{
    const Screenshot shot = TakeScreenshot(display);
    Columns columns;
    for (size_t i = 0; i < shot.pixels.size(); ++i)
        if (shot.pixels[i] == colour) {
            // The pixels are stored row by row, so the remainder is the column: at a width of 640,
            // index 1930 is row 3, column 10. An empty screenshot never gets here, so there is no
            // division by a zero width.
            const int x = static_cast<int>(i % static_cast<size_t>(shot.width));
            columns.left = std::min(columns.left, x);
            columns.right = std::max(columns.right, x);
        }
    return columns;
}

// Sends a press and a release through XTest, which reach the program like real keys, and returns
// once the server has processed both.
void Tap(Display* display, KeySym keysym)
{
    const KeyCode key = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XSync(display, False);
}

// The password and Return, as typed on the keyboard.
void TypeThePassword(Display* display)
{
    for (const KeySym keysym : {XK_g, XK_e, XK_h, XK_e, XK_i, XK_m, XK_Return})
        Tap(display, keysym);
}

void ClickAt(Display* display, POINT at)
{
    XTestFakeMotionEvent(display, -1, at.x, at.y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

// Input events a client makes up and sends to a window with XSendEvent, as if typed or clicked there.
class SentInput {
public:
    SentInput(Display* display, Window to, Window saver) : display_(display), to_(to), saver_(saver) {}

    void Password() const
    {
        for (const KeySym keysym : {XK_g, XK_e, XK_h, XK_e, XK_i, XK_m, XK_Return})
            for (const int type : {KeyPress, KeyRelease}) {
                XEvent event = Made(type);
                event.xkey.keycode = XKeysymToKeycode(display_, keysym);
                Send(event, type == KeyPress ? KeyPressMask : KeyReleaseMask);
            }
        XSync(display_, False);
    }

    void Click(POINT at) const
    {
        XEvent motion = Made(MotionNotify);
        motion.xmotion.x = motion.xmotion.x_root = at.x;
        motion.xmotion.y = motion.xmotion.y_root = at.y;
        Send(motion, PointerMotionMask);
        for (const int type : {ButtonPress, ButtonRelease}) {
            XEvent event = Made(type);
            event.xbutton.button = Button1;
            event.xbutton.x = event.xbutton.x_root = at.x;
            event.xbutton.y = event.xbutton.y_root = at.y;
            Send(event, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask);
        }
        XSync(display_, False);
    }

private:
    // Key, button and motion events share their leading fields.
    XEvent Made(int type) const
    {
        XEvent event{};
        XKeyEvent& common = event.xkey;
        common.type = type;
        common.display = display_;
        common.window = saver_;
        common.root = DefaultRootWindow(display_);
        common.time = CurrentTime;
        common.same_screen = True;
        return event;
    }
    void Send(XEvent& event, long mask) const { XSendEvent(display_, to_, True, mask, &event); }

    Display* display_;
    Window to_;
    Window saver_;
};

bool SaverGuard::PromptShows() const
{
    const Columns caption = ColumnsOf(Connection(), kCaptionColour);
    return caption.left <= caption.right;
}

bool SaverGuard::OpenThePrompt() const
{
    Tap(Connection(), XK_space);
    return Eventually([&] { return PromptShows(); }, kShowsTheSaverWithin);
}

void ResizeRoot(Display* display, int width, int height)
{
    // RandR also wants a size in millimetres; a quarter of the pixels gives 160 x 120 for 640 x
    // 480.
    XRRSetScreenSize(display, DefaultRootWindow(display), width, height, width / 4, height / 4);
    XSync(display, False);
}

TEST_F(SaverGuard, AGrabHeldElsewhereMakesAProtectedSaverRefuseAndShowNothing)
{
    Display* display = Connection();
    // The test's own connection takes the keyboard before the program starts and keeps it, so the
    // saver cannot get its grab.
    ASSERT_EQ(XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime),
              GrabSuccess);
    WriteControlIni(kProtected);
    StartProgram({"/s"});
    bool shown = false;
    std::optional<int> status;
    // Watches for a window and for the exit in the same loop, since a window shown for a moment
    // would be gone by the time the program has ended.
    Eventually(
        [&] {
            // Once true it stays true, so a single sighting is enough to fail the test.
            shown = shown || SaverWindow().has_value();
            // A wait of zero only asks whether the program has ended; the status is kept for the
            // checks below.
            return (status = program_->WaitForExit(0ms)).has_value();
        },
        kExitsWithin);
    ASSERT_TRUE(status.has_value()) << ReadFile(Output());
    EXPECT_EQ(*status, 3);
    const std::string output = ReadFile(Output());
    EXPECT_TRUE(output.starts_with("tobrinel: another program holds the keyboard or the pointer")) << output;
    // The first newline is also the last character, so the message is exactly one line.
    EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
    EXPECT_FALSE(shown) << "the saver showed while another client had the keyboard";
    // The whole screen still has the desktop's colour, so nothing was left drawn either.
    EXPECT_EQ(CountScreen(display).other, 0u);
}

TEST_F(SaverGuard, AWindowUnmappedBySomeoneElseComesBackAndTheGrabsStay)
{
    WriteControlIni(kProtected);
    StartProgram({"/s"});
    const Window saver = WaitForTheSaver();
    ASSERT_NE(saver, 0u) << ReadFile(Output());
    Display* display = Connection();
    XUnmapWindow(display, saver);
    XSync(display, False);
    // It must be the same window that comes back; a new one with another id would not satisfy
    // this.
    EXPECT_TRUE(Eventually([&] { return SaverWindow() == saver; }, kShowsTheSaverWithin));
    // The test's connection is a different client from the saver, so AlreadyGrabbed shows that the
    // keyboard is still held after the unmapping.
    EXPECT_EQ(XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime),
              AlreadyGrabbed);
    EXPECT_TRUE(program_->Running());
}

TEST_F(SaverGuard, ARandrResizeLeavesNoLiveDesktopUncovered)
{
    Display* display = Connection();
    // The screen is made small before the saver starts, so that growing it later uncovers an area
    // the saver's first window did not have to cover.
    ResizeRoot(display, 320, 240);
    WriteControlIni(kUnprotected);
    StartProgram({"/s"});
    const Window saver = WaitForTheSaver();
    ASSERT_NE(saver, 0u) << ReadFile(Output());
    ResizeRoot(display, 640, 480);
    // Declared outside the lambda, so the failure message can give the last size seen.
    XWindowAttributes a{};
    EXPECT_TRUE(Eventually(
        [&] {
            // The size alone is not enough: the condition also requires that no pixel of the
            // desktop's colour is left on the screen.
            return XGetWindowAttributes(display, saver, &a) && a.width == 640 && a.height == 480 &&
                   CountScreen(display).desktop == 0;
        },
        kShowsTheSaverWithin))
        << "the saver is " << a.width << "x" << a.height << "; desktop pixels: " << CountScreen(display).desktop;
    EXPECT_TRUE(program_->Running()) << ReadFile(Output());
}

// The prompt, centred on the whole screen, would straddle the seam of two monitors: it is centred on
// the primary, and once that monitor goes while the prompt is up, on the one left.
TEST_F(SaverGuard, WithTwoMonitorsThePromptIsCentredOnOneAndMovesOnWhenItGoes)
{
    Display* display = Connection();
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    ASSERT_NE(resources, nullptr);
    ASSERT_GT(resources->noutput, 0);
    RROutput output = resources->outputs[0];
    // The output's monitor becomes the left half; the right half, the primary, is a monitor of its own.
    XRRMonitorInfo left{};
    left.name = XInternAtom(display, "left", False);
    left.width = 320;
    left.height = 480;
    left.noutput = 1;
    left.outputs = &output;
    XRRSetMonitor(display, root, &left);
    XRRMonitorInfo right{};
    right.name = XInternAtom(display, "right", False);
    right.primary = True;
    right.x = 320;
    right.width = 320;
    right.height = 480;
    XRRSetMonitor(display, root, &right);
    XRRFreeScreenResources(resources);
    XSync(display, False);

    WriteControlIni(kProtected);
    StartProgram({"/s"});
    ASSERT_NE(WaitForTheSaver(), 0u) << ReadFile(Output());
    Columns caption;
    Eventually(
        [&] {
            Tap(display, XK_space);
            caption = ColumnsOf(display, kCaptionColour);
            return caption.left <= caption.right;
        },
        kShowsTheSaverWithin);
    ASSERT_LE(caption.left, caption.right) << "no prompt came up; the program said: " << ReadFile(Output());
    EXPECT_TRUE(caption.left >= 320) << "the prompt's caption spans columns " << caption.left << " to " << caption.right;

    // The right monitor goes. The server tells of a changed monitor list only with a change of the
    // screen, which unplugging brings and setting its size again stands for here. Centred on either
    // monitor, both 320 wide, the prompt lies 320 columns further left on the left one.
    XRRDeleteMonitor(display, root, right.name);
    ResizeRoot(display, 640, 480);
    const Columns on_right = caption;
    EXPECT_TRUE(Eventually(
        [&] {
            caption = ColumnsOf(display, kCaptionColour);
            return caption.left == on_right.left - 320 && caption.right == on_right.right - 320;
        },
        kShowsTheSaverWithin))
        << "the prompt's caption spans columns " << caption.left << " to " << caption.right << ", on the right "
        << on_right.left << " to " << on_right.right;
    EXPECT_TRUE(program_->Running()) << ReadFile(Output());
}

TEST_F(SaverGuard, ThePointerShowsAtOnceWhenThePromptIsUp)
{
    Display* display = Connection();
    // Over the saver, away from where the prompt comes.
    ASSERT_NE(StartSaverWithPointerAt(5, 5, kProtected), 0u) << ReadFile(Output());
    // The pointer must be seen hidden first; without this step the check after the tap could pass
    // on a pointer that had been visible all along.
    EXPECT_TRUE(Eventually([&] { return !Visible(PointerPicture(display)); }, kShowsTheSaverWithin))
        << "the pointer shows over the running saver";
    Tap(display, XK_space);
    EXPECT_TRUE(Eventually([&] { return Visible(PointerPicture(display)); }, kShowsTheSaverWithin))
        << "no pointer while the prompt is up";
    EXPECT_LE(ColumnsOf(display, kCaptionColour).left, ColumnsOf(display, kCaptionColour).right) << "no prompt";
}

TEST_F(SaverGuard, OneLargeMoveEndsAnUnprotectedSaver)
{
    Display* display = Connection();
    ASSERT_NE(StartSaverWithPointerAt(20, 20, kUnprotected), 0u) << ReadFile(Output());
    // A single motion event, so the saver has to act on the distance of one move and cannot wait
    // for a second.
    XTestFakeMotionEvent(display, -1, 520, 320, CurrentTime);  // 800 pixels across and down, at once
    XSync(display, False);
    const std::optional<int> status = program_->WaitForExit(kExitsWithin);
    ASSERT_TRUE(status.has_value()) << "one move did not end it";
    EXPECT_EQ(*status, 0) << ReadFile(Output());
}

TEST_F(SaverGuard, InputSentByAnotherClientDoesNotReachThePrompt)
{
    const POINT ok = CentreOfPromptControl(IDOK);
    struct Case {
        const char* what;
        std::string control_ini;
        bool to_focus;
        std::function<void(const SentInput&)> send;
        std::function<void(Display*)> give;  // the same input from the keyboard and the pointer
    };
    const Case cases[] = {
        {"the password and Return, sent to the saver's window", ProtectedByPassword(), false,
         [](const SentInput& sent) { sent.Password(); }, TypeThePassword},
        {"the password and Return, sent to the input focus", ProtectedByPassword(), true,
         [](const SentInput& sent) { sent.Password(); }, TypeThePassword},
        {"a click on OK with nothing stored, sent to the saver's window", kProtected, false,
         [ok](const SentInput& sent) { sent.Click(ok); }, [ok](Display* display) { ClickAt(display, ok); }},
    };
    Display* display = Connection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Window saver = StartSaverWithPointerAt(5, 5, c.control_ini.c_str());
        ASSERT_NE(saver, 0u) << ReadFile(Output());
        ASSERT_TRUE(OpenThePrompt()) << ReadFile(Output());
        c.send(SentInput(display, c.to_focus ? static_cast<Window>(InputFocus) : saver, saver));
        // Escape comes after the sent input: once the prompt has gone, the program has read it.
        Tap(display, XK_Escape);
        EXPECT_TRUE(Eventually([&] { return !program_->Running() || !PromptShows(); }, kExitsWithin));
        ASSERT_TRUE(program_->Running()) << "the sent input ended the saver: " << ReadFile(Output());

        ASSERT_TRUE(OpenThePrompt());
        c.give(display);
        const std::optional<int> status = program_->WaitForExit(kExitsWithin);
        ASSERT_TRUE(status.has_value()) << "the same input from the devices did not end the saver";
        EXPECT_EQ(*status, 0) << ReadFile(Output());
    }
}

TEST_F(SaverGuard, AClickOnAbbrechenLeavesTheSaverRunningWithoutThePrompt)
{
    const POINT cancel = CentreOfPromptControl(IDCANCEL);
    Display* display = Connection();
    ASSERT_NE(StartSaverWithPointerAt(5, 5, ProtectedByPassword().c_str()), 0u) << ReadFile(Output());
    ASSERT_TRUE(OpenThePrompt()) << ReadFile(Output());
    ClickAt(display, cancel);
    EXPECT_TRUE(Eventually([&] { return !PromptShows(); }, kExitsWithin)) << "the prompt came back at once";
    EXPECT_TRUE(program_->Running()) << ReadFile(Output());
}

TEST_F(SaverGuard, TheKeyHeldAsThePromptOpensTypesNothingIntoIt)
{
    Display* display = Connection();
    XKeyboardState keyboard{};
    XGetKeyboardControl(display, &keyboard);
    ASSERT_EQ(keyboard.global_auto_repeat, AutoRepeatModeOn) << "the server does not repeat held keys";
    ASSERT_NE(StartSaverWithPointerAt(5, 5, ProtectedByPassword().c_str()), 0u) << ReadFile(Output());
    const KeyCode a = XKeysymToKeycode(display, XK_a);
    XTestFakeKeyEvent(display, a, True, CurrentTime);
    XSync(display, False);
    const bool prompt = Eventually([&] { return PromptShows(); }, kShowsTheSaverWithin);
    // Held on past the server's delay before it repeats (660 ms by default), as a slow hand would.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    XTestFakeKeyEvent(display, a, False, CurrentTime);
    XSync(display, False);
    ASSERT_TRUE(prompt) << ReadFile(Output());
    TypeThePassword(display);
    const std::optional<int> status = program_->WaitForExit(kExitsWithin);
    ASSERT_TRUE(status.has_value()) << "the password typed after the held key did not end the saver";
    EXPECT_EQ(*status, 0) << ReadFile(Output());
}

TEST_F(SaverGuard, ASecondSaverOnTheSameDisplayEndsAtOnceWhateverItsWindowsDirectory)
{
    WriteControlIni(kUnprotected);
    StartProgram({"/s"});
    const Window saver = WaitForTheSaver();
    ASSERT_NE(saver, 0u) << ReadFile(Output());
    // Another Windows directory, but the same display: what makes the second saver give way must
    // come from the display and not from a file in that directory.
    const std::string other_windir = dir_->Path() + "/other-windows";
    ChildProcess second({TOBRINEL_BINARY, "--display=x11", "--windir=" + other_windir, "/s"},
                        {"DISPLAY=" + server_->Name(), "HOME=" + dir_->Path()}, dir_->Path() + "/second.txt");
    const std::optional<int> status = second.WaitForExit(kExitsWithin);
    ASSERT_TRUE(status.has_value()) << "the second saver kept running";
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(ReadFile(dir_->Path() + "/second.txt"), "");
    // The first saver has to survive the attempt, with its window unchanged.
    EXPECT_TRUE(program_->Running());
    EXPECT_EQ(SaverWindow(), saver);
}

// The display holds one saver, not one program of ours: the settings may stay open while it locks.
TEST_F(SaverGuard, ASaverLocksWhileTheSettingsAreOpenWhateverTheirWindowsDirectory)
{
    StartProgram({"/c"});
    ASSERT_TRUE(Eventually([&] { return CountScreen(Connection()).other > 0; }, kShowsTheSaverWithin))
        << "no settings dialog; the program said: " << ReadFile(Output());
    const std::string other_windir = dir_->Path() + "/other-windows";
    ChildProcess saver({TOBRINEL_BINARY, "--display=x11", "--windir=" + other_windir, "/s"},
                       {"DISPLAY=" + server_->Name(), "HOME=" + dir_->Path()}, dir_->Path() + "/saver.txt");
    EXPECT_TRUE(Eventually([&] { return !saver.Running() || SaverWindow().has_value(); }, kShowsTheSaverWithin));
    EXPECT_TRUE(saver.Running()) << "the saver ended; it said: " << ReadFile(dir_->Path() + "/saver.txt");
    EXPECT_TRUE(SaverWindow().has_value());
    EXPECT_TRUE(program_->Running()) << "the settings ended";
}

TEST_F(SaverGuard, TheServerGoingAwayEndsTheRunWithItsStatusAndLine)
{
    WriteControlIni(kProtected);
    StartProgram({"/s"});
    ASSERT_NE(WaitForTheSaver(), 0u) << ReadFile(Output());
    // Taken before the server is killed, since the expected message contains it.
    const std::string name = server_->Name();
    server_->Kill();
    // From here the test looks only at the process and its output file, as its own connection has
    // lost its server too.
    const std::optional<int> status = program_->WaitForExit(kExitsWithin);
    ASSERT_TRUE(status.has_value()) << "still running without its server";
    EXPECT_EQ(*status, 4);
    EXPECT_EQ(ReadFile(Output()), "tobrinel: the X display " + name + " has gone away; ending\n");
}

// Under a window manager and without one: what is mapped or raised later ends up below the saver.
class SaverOnTop : public SaverOnX {
protected:
    // SetUp asks for this when it creates the server. It runs after construction, so the override
    // takes effect there.
    XServer::Manager WindowManager() const override { return XServer::Manager::Openbox; }
};

TEST_F(SaverOnTop, WindowsMappedDuringTheRunEndUpBelowTheSaver)
{
    struct Case {
        const char* what;
        bool override_redirect;
    };
    // An override-redirect window bypasses the window manager and is raised directly, while a
    // managed one is placed by Openbox; the saver has to end up above both.
    const Case kCases[] = {{"an override-redirect popup", true}, {"a managed window", false}};
    WriteControlIni(kProtected);
    StartProgram({"/s"});
    const Window saver = WaitForTheSaver();
    ASSERT_NE(saver, 0u) << ReadFile(Output());
    Display* display = Connection();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = c.override_redirect ? True : False;
        attributes.background_pixel = kPopupColour;
        const Window popup = XCreateWindow(display, DefaultRootWindow(display), 100, 100, 200, 150, 0, CopyFromParent,
                                           InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(display, popup);
        XSync(display, False);
        // Asks for both the stacking order and the picture: the saver is the topmost viewable
        // window, and no pixel of the popup's colour is on the screen.
        EXPECT_TRUE(Eventually([&] { return OnTop(saver) && ColumnsOf(display, kPopupColour).right < 0; },
                               kShowsTheSaverWithin))
            << "something is above the saver";
        // Removed before the next case, so that each one is judged with a single foreign window.
        XDestroyWindow(display, popup);
        XSync(display, False);
    }
    EXPECT_TRUE(program_->Running()) << ReadFile(Output());
}

}  // namespace
}  // namespace tobr::testing
