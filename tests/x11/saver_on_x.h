#pragma once
// The program run against a private Xvfb whose desktop is one colour, with what a test needs to
// watch it: the saver's window, the screen's pixels and what the program said.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "x_server.h"

namespace tobr::testing {

inline constexpr unsigned long kDesktopColour = 0x336699;
// Generous: a loaded machine may take a while to start the program and the server.
inline constexpr auto kShowsTheSaverWithin = std::chrono::seconds(15);
inline constexpr auto kExitsWithin = std::chrono::seconds(15);

// The screen as the server shows it, pixel values row after row.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<unsigned long> pixels;
};
Screenshot TakeScreenshot(Display* display);

struct ScreenCount {
    size_t desktop = 0;  // pixels of the desktop colour
    size_t other = 0;
};
ScreenCount CountScreen(Display* display);

class SaverOnX : public ::testing::Test {
protected:
    virtual XServer::Manager WindowManager() const { return XServer::Manager::Nothing; }

    void SetUp() override;
    void TearDown() override;

    // The program with its Windows directory, on the test's server.
    void StartProgram(const std::vector<std::string>& arguments);
    void StartProgramOn(const std::vector<std::string>& arguments, const std::string& display_name);
    // control.ini of the Windows directory.
    void WriteControlIni(const std::string& text) const;

    // The program's viewable override-redirect window over the whole screen, once it is there.
    std::optional<Window> SaverWindow() const;
    // Waits until the saver's window is up; 0 when the program ended or it did not come in time.
    Window WaitForTheSaver() const;
    // Whether the window lies above every other mapped child of the root.
    bool OnTop(Window window) const;

    std::string Output() const { return dir_->Path() + "/output.txt"; }
    std::string Windir() const { return dir_->Path() + "/windows"; }
    Display* Connection() const { return server_->Connection(); }

    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<XServer> server_;
    std::unique_ptr<ChildProcess> program_;
};

}  // namespace tobr::testing
