/*
 * Runs the program on a private sway or cage and reads its state from screenshots. StartSway or
 * StartCage sets both compositor_ and outputs_, which the later steps rely on: programs connect to
 * the compositor's socket, and the picture checks go through the rectangles in outputs_. A test
 * that adds an output has to add its rectangle too. Settings and program output share the
 * directory that SetUp makes.
 */
#include "saver_on_wayland.h"

#include <fstream>

#include "x11/polling.h"

namespace tobr::testing {

namespace {

using namespace std::chrono_literals;

}  // namespace

size_t CountColour(const win16::Surface& shot, COLORREF colour)
{
    size_t count = 0;
    for (const COLORREF pixel : shot.pixels)
        count += pixel == colour ? 1 : 0;
    return count;
}

// Reads only inside the picture at the right and bottom, but left and top are taken as given and
// must not be negative.
size_t CountDrawn(const win16::Surface& shot, const RECT& part)
{
    size_t count = 0;
    for (int y = part.top; y < std::min<int>(part.bottom, shot.height); ++y)
        for (int x = part.left; x < std::min<int>(part.right, shot.width); ++x)
            count += shot.At(x, y) != 0 ? 1 : 0;
    return count;
}

void SaverOnWayland::SetUp()
{
    if (const auto why = TreeUnavailable())
        GTEST_SKIP() << *why;
    dir_ = std::make_unique<TempDir>("wayland-windir");
}

// Clients go before the compositor, and the directory with their logs last.
void SaverOnWayland::TearDown()
{
    desktop_.reset();
    compositor_.reset();
    dir_.reset();
}

void SaverOnWayland::StartCage()
{
    // No background client runs here, so ShowsTheDesktop cannot come true on cage.
    compositor_ = TreeCompositor::Cage();
    outputs_ = {RECT{0, 0, 1280, 720}};
}

void SaverOnWayland::StartSway(int outputs, const std::vector<std::string>& more_config)
{
    // Takes the first rectangles of kSwayOutputs, so outputs may be 2 at most.
    outputs_.assign(std::begin(kSwayOutputs), std::begin(kSwayOutputs) + outputs);
    std::vector<std::string> config = {"output HEADLESS-1 resolution 800x600 position 0 0",
                                       "output HEADLESS-2 resolution 640x480 position 800 0"};
    // Appended after the defaults so that a test can override them: "output HEADLESS-2 position
    // 400 0" replaces position 800 0. The rectangles in outputs_ do not follow such a change.
    config.insert(config.end(), more_config.begin(), more_config.end());
    compositor_ = TreeCompositor::Sway(config, outputs);
    // The same colour as kDesktop, which has its bytes the other way round, 0x00996633.
    desktop_ = compositor_->Start({"swaybg", "-c", "#336699"}, "swaybg");
    ASSERT_TRUE(Eventually([&] { return ShowsTheDesktop(); }, kShownWithin)) << "the desktop did not show";
}

void SaverOnWayland::WriteControlIni(const std::string& text) const
{
    std::ofstream(dir_->Path() + "/control.ini", std::ios::binary) << text;
}

std::unique_ptr<ChildProcess> SaverOnWayland::StartSaver(const std::string& name) const
{
    return StartProgram({"--display=wayland", "/s"}, "", name);
}

std::unique_ptr<ChildProcess> SaverOnWayland::StartProgram(const std::vector<std::string>& arguments,
                                                           const std::string& display, const std::string& name) const
{
    std::vector<std::string> argv = {TOBRINEL_BINARY, "--windir=" + dir_->Path()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // An empty display still sets DISPLAY, to nothing, which keeps the program from inheriting the
    // one of the test run.
    return std::make_unique<ChildProcess>(argv,
                                          std::vector<std::string>{"WAYLAND_DISPLAY=" + compositor_->Socket(),
                                                                   "DISPLAY=" + display, "HOME=" + dir_->Path()},
                                          dir_->Path() + "/" + name + ".txt");
}

std::string SaverOnWayland::SaidBy(const std::string& name) const
{
    return ReadFile(dir_->Path() + "/" + name + ".txt");
}

bool SaverOnWayland::ShowsTheSaver() const
{
    const win16::Surface shot = compositor_->Screenshot();
    // One desktop pixel anywhere is enough to say no, so a saver covering only some outputs does
    // not pass.
    if (shot.pixels.empty() || CountColour(shot, kDesktop) != 0)
        return false;
    for (const RECT& output : outputs_)
        if (CountDrawn(shot, output) == 0)
            return false;
    return true;
}

bool SaverOnWayland::ShowsTheSaverOn(const std::string& output) const
{
    const win16::Surface shot = compositor_->Screenshot(output);
    // A picture of one output starts at 0,0 wherever the output lies in the layout, so the whole
    // picture is counted and not its rectangle in outputs_.
    return !shot.pixels.empty() && CountColour(shot, kDesktop) == 0 &&
           CountDrawn(shot, RECT{0, 0, static_cast<INT>(shot.width), static_cast<INT>(shot.height)}) != 0;
}

bool SaverOnWayland::ShowsTheDesktop() const
{
    size_t area = 0;
    for (const RECT& output : outputs_)
        area += static_cast<size_t>(output.right - output.left) * (output.bottom - output.top);
    // With both sway outputs this is 800 * 600 + 640 * 480 = 787200 pixels. Overlapping outputs
    // would be added twice and could never match.
    return CountColour(compositor_->Screenshot(), kDesktop) == area;
}

bool SaverOnWayland::OpenPrompt() const
{
    return Eventually(
        [&] {
            compositor_->Run({"wtype", "-s", "300", "-k", "space"});
            // The threshold of 1000 asks for a real caption bar and not a few pixels of that
            // colour. After 2 s without one the key is pressed again.
            return Eventually([&] { return CountColour(compositor_->Screenshot(), kCaption) > 1000; }, 2s);
        },
        kShownWithin);
}

void SaverOnWayland::TypeLine(const std::string& text) const
{
    compositor_->Run({"wtype", "-s", "300", text, "-k", "Return"});
}

std::optional<int> SaverOnWayland::RepeatUntilItEnds(ChildProcess& saver, const std::vector<std::string>& command) const
{
    std::optional<int> status;
    Eventually(
        [&] {
            compositor_->Run(command);
            // Waiting up to a second after each command gives the saver time to end before the
            // command is repeated.
            return (status = saver.WaitForExit(std::chrono::seconds(1))).has_value();
        },
        kExitsWithin);
    // Empty when the saver has not ended by itself in time, so comparing it with 0 fails in that
    // case too.
    return status;
}

}  // namespace tobr::testing
