// The saver as a hack of the real xscreensaver (Debian's), set up as the README says, and in a
// preview window as xscreensaver's settings run it.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "polling.h"
#include "support/temp_dir.h"
#include "x_server.h"

namespace tobr::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto kFiguresWithin = 20s;
// The creature's two greys: no colour of Xvfb's root weave, of xscreensaver's black window or of
// the windows the test makes.
constexpr unsigned long kLightGrey = 0xC0C0C0;
constexpr unsigned long kDarkGrey = 0x808080;
constexpr size_t kSomeFigure = 20;

size_t CreaturePixels(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return 0;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;
    size_t count = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            count += pixel == kLightGrey || pixel == kDarkGrey ? 1 : 0;
        }
    XDestroyImage(image);
    return count;
}

std::string Hex(Window window)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%lX", window);
    return text;
}

// The hack's line of the README's programs: list, as a user copies it into ~/.xscreensaver.
std::string ReadmesProgramsLine()
{
    std::ifstream readme(std::string(TOBR_SOURCE_DIR) + "/README.md");
    for (std::string line; std::getline(readme, line);)
        if (line.find("\"Tobrinel\"") != std::string::npos && line.ends_with("\\n\\"))
            return line.substr(line.find_first_not_of(' '));
    return {};
}

class XScreensaverPeer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbInstalled())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the X11 tests need an X server";
        dir_ = std::make_unique<TempDir>("xscreensaver");
        server_ = std::make_unique<XServer>();
    }

    void TearDown() override
    {
        peer_.reset();
        server_.reset();
        dir_.reset();
    }

    std::string Output() const { return dir_->Path() + "/output.txt"; }

    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<XServer> server_;
    std::unique_ptr<ChildProcess> peer_;
};

// xscreensaver runs no hacks as root: as root the test runs it as nobody, with a home of its own.
TEST_F(XScreensaverPeer, TheReadmesLineRunsTheSaverInXscreensaversWindow)
{
    if (!InstalledInPath("xscreensaver") || !InstalledInPath("xscreensaver-command"))
        GTEST_SKIP() << "xscreensaver is not installed (Debian package xscreensaver)";
    const std::string home = dir_->Path() + "/home";
    const std::string bin = dir_->Path() + "/bin";
    std::filesystem::create_directory(home);
    std::filesystem::create_directory(bin);
    // Copied, since nobody may not reach the build tree.
    std::filesystem::copy_file(TOBRINEL_BINARY, bin + "/tobrinel");
    const std::string line = ReadmesProgramsLine();
    ASSERT_NE(line.find("tobrinel -root"), std::string::npos) << "no programs: line for tobrinel in README.md";
    std::ofstream(home + "/.xscreensaver") << "timeout: 0:30:00\ncycle: 0\nlock: False\nfade: False\nunfade: False\n"
                                              "splash: False\nmode: one\nselected: 0\nprograms: \\\n"
                                           << line << "\n\n";
    std::vector<std::string> as_user;
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr || !InstalledInPath("setpriv"))
            GTEST_SKIP() << "running as root without a user 'nobody' and setpriv to run xscreensaver as";
        as_user = {"setpriv", "--reuid=" + std::to_string(nobody->pw_uid), "--regid=" + std::to_string(nobody->pw_gid),
                   "--clear-groups"};
        namespace fs = std::filesystem;
        fs::permissions(dir_->Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        for (const std::string& own : {home, home + "/.xscreensaver"})
            ASSERT_EQ(chown(own.c_str(), nobody->pw_uid, nobody->pw_gid), 0) << own;
    }

    // A session's variables would send xscreensaver to another display kind or the hack to
    // another Windows directory.
    std::vector<std::string> argv = {"env", "-u", "WAYLAND_DISPLAY", "-u", "XDG_SESSION_TYPE"};
    argv.insert(argv.end(), as_user.begin(), as_user.end());
    argv.insert(argv.end(), {"xscreensaver", "--no-splash", "--verbose"});
    const char* path = std::getenv("PATH");
    peer_ = std::make_unique<ChildProcess>(
        argv,
        std::vector<std::string>{"DISPLAY=" + server_->Name(), "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                 "PATH=" + bin + ":" + (path != nullptr ? path : "")},
        Output());
    const auto activated = [&] {
        ChildProcess command({"xscreensaver-command", "-activate"}, {"DISPLAY=" + server_->Name()}, "/dev/null");
        return command.WaitForExit(5s) == 0;
    };
    ASSERT_TRUE(Eventually(activated, 20s)) << "xscreensaver did not start; it said: " << ReadFile(Output());

    Display* display = server_->Connection();
    EXPECT_TRUE(
        Eventually([&] { return CreaturePixels(display, DefaultRootWindow(display)) > kSomeFigure; }, kFiguresWithin))
        << "no figures on the screen; xscreensaver said: " << ReadFile(Output());
    // It ends its hacks as it goes.
    peer_->Signal(SIGTERM);
    EXPECT_TRUE(Eventually([&] { return !peer_->Running(); }, 10s));
}

// xscreensaver's settings show the chosen hack in a child window of their dialog, started as
// "tobrinel --root --window-id 0x...".
TEST_F(XScreensaverPeer, ItsSettingsPreviewPlaysInTheDialogsChildWindow)
{
    Display* display = server_->Connection();
    const Window dialog = XCreateSimpleWindow(display, DefaultRootWindow(display), 40, 40, 480, 360, 0, 0, 0xD4D0C8);
    const Window preview = XCreateSimpleWindow(display, dialog, 220, 20, 240, 180, 0, 0, 0);
    XMapWindow(display, preview);
    XMapWindow(display, dialog);
    XSync(display, False);
    peer_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{TOBRINEL_BINARY, "--root", "--window-id", Hex(preview)},
                                       std::vector<std::string>{"DISPLAY=" + server_->Name(), "HOME=" + dir_->Path(),
                                                                "XDG_CONFIG_HOME=" + dir_->Path() + "/config"},
                                       Output());
    EXPECT_TRUE(Eventually([&] { return CreaturePixels(display, preview) > kSomeFigure; }, kFiguresWithin))
        << "no figures in the preview; the hack said: " << ReadFile(Output());
    peer_->Signal(SIGTERM);
    EXPECT_EQ(peer_->WaitForExit(10s), 0) << ReadFile(Output());
}

}  // namespace
}  // namespace tobr::testing
