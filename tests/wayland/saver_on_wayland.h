#pragma once
// The saver run against a private compositor of the test tree, with what a test needs to watch it: the screen as grim
// takes it, the program's end and what it said, and typing as a user would (wtype).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win16/types.h"

#include "tree_compositor.h"

namespace tobr::testing {

// The desktop under the saver: a background a client of its own (swaybg) draws. 0x00BBGGRR.
inline constexpr COLORREF kDesktop = 0x00996633;  // #336699
inline constexpr COLORREF kCaption = 0x00800000;  // the active caption of the classic scheme, #000080
inline constexpr auto kShownWithin = std::chrono::seconds(15);
inline constexpr auto kExitsWithin = std::chrono::seconds(15);

size_t CountColour(const win16::Surface& shot, COLORREF colour);
// Pixels other than black within the rectangle (the creatures, on the saver's black).
size_t CountDrawn(const win16::Surface& shot, const RECT& part);

class SaverOnWayland : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sway with its outputs: HEADLESS-1 800x600 at 0,0, HEADLESS-2 640x480 right of it (also for
    // one made later with swaymsg create_output); the desktop's background on every output.
    void StartSway(int outputs, const std::vector<std::string>& more_config = {});
    // cage, without the session lock or a desktop: its one output is black until a window shows.
    void StartCage();
    void WriteControlIni(const std::string& text) const;
    // The saver with the test's Windows directory; its output goes to name.txt.
    std::unique_ptr<ChildProcess> StartSaver(const std::string& name = "saver") const;
    // The program with these options and command line and the test's Windows directory, on the
    // compositor; DISPLAY as given (empty: none). Its output goes to name.txt.
    std::unique_ptr<ChildProcess> StartProgram(const std::vector<std::string>& arguments, const std::string& display,
                                               const std::string& name) const;
    std::string SaidBy(const std::string& name = "saver") const;

    // The screen shows the saver: no desktop anywhere, and something drawn on each output.
    bool ShowsTheSaver() const;
    // The output's own picture shows the saver: no desktop, and something drawn.
    bool ShowsTheSaverOn(const std::string& output) const;
    // Every output shows the desktop whole.
    bool ShowsTheDesktop() const;
    // Presses a key until the password prompt is up (the saver ignores the first moment's input).
    bool OpenPrompt() const;
    // Types the text and Enter, as a virtual keyboard of its own.
    void TypeLine(const std::string& text) const;
    // Runs the tree's command again and again until the saver ends; its status then.
    std::optional<int> RepeatUntilItEnds(ChildProcess& saver, const std::vector<std::string>& command) const;

    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<TreeCompositor> compositor_;
    std::unique_ptr<ChildProcess> desktop_;
    std::vector<RECT> outputs_;  // where the compositor's outputs lie, as the test made them
};

// Where sway's outputs lie: HEADLESS-1, HEADLESS-2.
inline constexpr RECT kSwayOutputs[] = {{0, 0, 800, 600}, {800, 0, 1440, 480}};

}  // namespace tobr::testing
