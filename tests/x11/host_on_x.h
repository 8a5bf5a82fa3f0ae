#pragma once
// The platform in this process on a private Xvfb through the X11 host, made for a run of a given
// mode, with the desktop captured as the program does before the module starts.
// GoogleTest comes before Xlib, whose macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>
#include <optional>

#include "support/temp_dir.h"
#include "win16/host/x11/x11_host.h"
#include "win16/platform.h"
#include "x_server.h"

namespace tobr::testing {

class HostOnX : public ::testing::Test {
protected:
    void StartHost(win16::host::RunMode mode)
    {
        if (!XvfbInstalled())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): the X11 tests need an X server";
        dir_.emplace("host-on-x");
        server_.emplace();
        host_ = std::make_unique<win16::host::X11Host>(server_->Name(), mode);
        win16::PlatformOptions options;
        options.screen_width = host_->ScreenWidth();
        options.screen_height = host_->ScreenHeight();
        options.windows_directory = dir_->Path();
        win16::StartPlatform(options);
        win16::host::Install(host_.get());
        host_->CaptureDesktop();
    }

    void StopHost()
    {
        if (host_)
            host_->Finish();
        win16::host::Install(nullptr);
        host_.reset();
        server_.reset();
        dir_.reset();
    }

    void TearDown() override { StopHost(); }

    // Whether some client of the server holds the keyboard: the test's own connection cannot take it.
    bool KeyboardHeldElsewhere() const
    {
        Display* display = server_->Connection();
        const int grabbed =
            XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
        XUngrabKeyboard(display, CurrentTime);
        XSync(display, False);
        return grabbed != GrabSuccess;
    }

    std::optional<TempDir> dir_;
    std::optional<XServer> server_;
    std::unique_ptr<win16::host::X11Host> host_;
};

}  // namespace tobr::testing
