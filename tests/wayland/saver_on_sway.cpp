/*
 * Runs the saver in a sway session of the test's own and judges it by screenshots, counting pixels
 * of known colours. StartSway has to come before the saver, the key presses and the pictures,
 * since they use its session; control.ini has to be written before the saver that is to read it
 * starts. The directory made in SetUp holds both the settings and what each program said.
 */
#include "saver_on_sway.h"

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

// Right and bottom are exclusive and cut to the picture, so an output missing from it counts 0.
size_t CountDrawn(const win16::Surface& shot, const RECT& part)
{
    size_t count = 0;
    for (int y = part.top; y < std::min<int>(part.bottom, shot.height); ++y)
        for (int x = part.left; x < std::min<int>(part.right, shot.width); ++x)
            count += shot.At(x, y) != 0 ? 1 : 0;
    return count;
}

void SaverOnSway::SetUp()
{
    if (const auto why = SwayUnavailable())
        GTEST_SKIP() << *why;
    dir_ = std::make_unique<TempDir>("wayland-windir");
}

// The background client goes before its compositor, and the directory last. After a skipped SetUp
// the pointers are null and the resets do nothing.
void SaverOnSway::TearDown()
{
    desktop_.reset();
    sway_.reset();
    dir_.reset();
}

void SaverOnSway::StartSway(int outputs)
{
    outputs_ = outputs;
    sway_ = std::make_unique<SwaySession>(
        std::vector<std::string>{"output HEADLESS-1 resolution 800x600 position 0 0",
                                 "output HEADLESS-2 resolution 640x480 position 800 0"},
        outputs);
    desktop_ = sway_->Start({"swaybg", "-c", "#336699"}, "swaybg");
    // A failure here returns from StartSway only; the calling test runs on unless it checks for
    // it.
    ASSERT_TRUE(Eventually([&] { return ShowsTheDesktop(); }, kShownWithin)) << "the desktop did not show";
}

void SaverOnSway::WriteControlIni(const std::string& text) const
{
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // saver starts.
    std::ofstream(dir_->Path() + "/control.ini", std::ios::binary) << text;
}

std::unique_ptr<ChildProcess> SaverOnSway::StartSaver(const std::string& name) const
{
    return std::make_unique<ChildProcess>(
        std::vector<std::string>{TOBRINEL_BINARY, "--display=wayland", "--windir=" + dir_->Path(), "/s"},
        std::vector<std::string>{"WAYLAND_DISPLAY=" + sway_->Socket(), "DISPLAY=", "HOME=" + dir_->Path()},
        dir_->Path() + "/" + name + ".txt");
}

std::string SaverOnSway::SaidBy(const std::string& name) const { return ReadFile(dir_->Path() + "/" + name + ".txt"); }

bool SaverOnSway::ShowsTheSaver() const
{
    const win16::Surface shot = sway_->Screenshot();
    if (shot.pixels.empty() || CountColour(shot, kDesktop) != 0)
        return false;
    // A locked but still black output is not the saver yet.
    for (int i = 0; i < outputs_; ++i)
        if (CountDrawn(shot, kOutputs[i]) == 0)
            return false;
    return true;
}

bool SaverOnSway::ShowsTheDesktop() const
{
    size_t area = 0;
    for (int i = 0; i < outputs_; ++i)
        area += static_cast<size_t>(kOutputs[i].right - kOutputs[i].left) * (kOutputs[i].bottom - kOutputs[i].top);
    // Needs an exact match: one pixel of anything else, or an empty screenshot, fails it.
    return CountColour(sway_->Screenshot(), kDesktop) == area;
}

bool SaverOnSway::OpenPrompt() const
{
    return Eventually(
        [&] {
            sway_->Run({"wtype", "-s", "300", "-k", "space"});
            // Each press gets 2 s to bring up the prompt before the next one, which would
            // otherwise go to a prompt just opening.
            return Eventually([&] { return CountColour(sway_->Screenshot(), kCaption) > 1000; }, 2s);
        },
        kShownWithin);
}

void SaverOnSway::TypeLine(const std::string& text) const { sway_->Run({"wtype", "-s", "300", text, "-k", "Return"}); }

}  // namespace tobr::testing
