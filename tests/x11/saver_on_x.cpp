/*
 * Runs the program against a private X server and looks at the result from outside, as another
 * client would. SetUp creates the directory and the server and paints the root in a known colour;
 * a test then writes control.ini, starts the program and polls. The saver is recognised from the
 * root's window tree by its properties, and the screen is judged by its pixels, so the program
 * needs no hook for tests. program_, server_ and dir_ are shared by these methods and depend on
 * each other in that order.
 */
#include "saver_on_x.h"

#include <X11/Xutil.h>

#include <filesystem>
#include <fstream>

#include "polling.h"

namespace tobr::testing {

// An image of the root includes the windows shown on it, so this is what a user would see. Pixels
// are stored row by row from the top; a failed capture returns none.
Screenshot TakeScreenshot(Display* display)
{
    const int screen = DefaultScreen(display);
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, DisplayWidth(display, screen),
                              DisplayHeight(display, screen), AllPlanes, ZPixmap);
    Screenshot shot;
    if (image == nullptr)
        return shot;
    shot.width = image->width;
    shot.height = image->height;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            shot.pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return shot;
}

// Anything not in the desktop's colour counts as other, whoever drew it. A failed capture adds to
// neither count, so desktop == 0 alone does not prove that the screen is covered.
ScreenCount CountScreen(Display* display)
{
    ScreenCount count;
    for (const unsigned long pixel : TakeScreenshot(display).pixels)
        (pixel == kDesktopColour ? count.desktop : count.other)++;
    return count;
}

namespace {

// Windows of other clients may go between a look at the tree and a question about one of them.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

void SaverOnX::SetUp()
{
    if (!XvfbInstalled())
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the X11 tests need an X server";
    dir_ = std::make_unique<TempDir>("x11");
    server_ = std::make_unique<XServer>(WindowManager());
    // Xlib's default handler would end the test process on such an error. The handler applies to
    // the whole process, not to one connection.
    XSetErrorHandler(IgnoreError);
    Display* display = server_->Connection();
    const Window root = DefaultRootWindow(display);
    XSetWindowBackground(display, root, kDesktopColour);
    // A new background does not repaint what is already there; clearing the root makes it visible.
    XClearWindow(display, root);
    XSync(display, False);
}

// The program uses the server and writes into the directory, so it is ended before either goes.
// After a skipped SetUp these are null and nothing happens.
void SaverOnX::TearDown()
{
    program_.reset();
    server_.reset();
    dir_.reset();
}

void SaverOnX::StartProgram(const std::vector<std::string>& arguments)
{
    // The fixture's options come first and the test's arguments after them.
    std::vector<std::string> with_windir = {"--display=x11", "--windir=" + Windir()};
    with_windir.insert(with_windir.end(), arguments.begin(), arguments.end());
    StartProgramOn(with_windir, server_->Name());
}

// Adds no options of its own, so a test can choose the display name and the whole command line.
// HOME and the configuration directory point into the temporary directory, which keeps the user's
// own settings out of the run.
void SaverOnX::StartProgramOn(const std::vector<std::string>& arguments, const std::string& display_name)
{
    std::vector<std::string> argv = {TOBRINEL_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    program_ = std::make_unique<ChildProcess>(argv,
                                              std::vector<std::string>{"DISPLAY=" + display_name,
                                                                       "HOME=" + dir_->Path(),
                                                                       "XDG_CONFIG_HOME=" + dir_->Path() + "/config"},
                                              Output());
}

void SaverOnX::WriteControlIni(const std::string& text) const
{
    std::filesystem::create_directories(Windir());
    // Replaces an earlier file. The temporary stream is closed here, so a program started next
    // reads the full text.
    std::ofstream(Windir() + "/control.ini", std::ios::binary) << text;
}

// Takes for the saver a viewable override-redirect child of the root that covers the screen. On
// 640 x 480, a window of that size at (0, 0) qualifies and one at (1, 0) does not. Children are
// listed from bottom to top, so the topmost match wins.
std::optional<Window> SaverOnX::SaverWindow() const
{
    Display* display = Connection();
    const int screen = DefaultScreen(display);
    Window root_back, parent;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    if (!XQueryTree(display, DefaultRootWindow(display), &root_back, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        // A window that has gone since the tree was read makes this call return 0, and it is
        // passed over.
        if (XGetWindowAttributes(display, children[i], &a) && a.override_redirect && a.map_state == IsViewable &&
            a.x <= 0 && a.y <= 0 && a.x + a.width >= DisplayWidth(display, screen) &&
            a.y + a.height >= DisplayHeight(display, screen))
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

Window SaverOnX::WaitForTheSaver() const
{
    std::optional<Window> window;
    // Also stops when the program has ended, so an early exit does not use up the whole time; the
    // window then stays empty and the caller gets 0.
    Eventually([&] { return !program_->Running() || (window = SaverWindow()).has_value(); }, kShowsTheSaverWithin);
    return window.value_or(0);
}

bool SaverOnX::OnTop(Window window) const
{
    Display* display = Connection();
    Window root_back, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root_back, &parent, &children, &count))
        return false;
    // Bottom to top: the last viewable child is the one on top.
    Window top = 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        // Unmapped windows keep their place in the stacking order but cover nothing, so they are
        // not counted.
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable)
            top = children[i];
    }
    if (children != nullptr)
        XFree(children);
    // With no viewable window at all, top is 0 and no real window matches.
    return top == window;
}

}  // namespace tobr::testing
