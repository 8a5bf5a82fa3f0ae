// The X display named by DISPLAY, on a screen of the display's size over a copy of its desktop.
#include <clocale>
#include <memory>

#include "module_image.h"
#include "win16/host/x11/x11_host.h"
#include "win16/host/xlib/x11_error.h"
#include "win16/program/module_icon.h"
#include "win16/program/program_host.h"

namespace win16::program {

namespace {

class X11ProgramHost final : public ProgramHost {
public:
    explicit X11ProgramHost(host::RunMode mode) : host_("", mode)
    {
        host_.SetWindowIcon(ModuleWindowIcon(kTobrModuleImage));
    }

    host::Host& Shown() override { return host_; }
    int Width() const override { return host_.ScreenWidth(); }
    int Height() const override { return host_.ScreenHeight(); }

    void ShowFirstScreen() override
    {
        // The desktop is copied onto the screen once and not kept, since a copy would cost as much
        // as the screen. What the saver window leaves bare without saved bits keeps its last
        // picture, which nobody sees: saver mode ends with that window, and otherwise each
        // top-level window is an X window of its own showing only its part of the screen.
        try {
            host_.CaptureDesktop();
        } catch (const host::X11Error& error) {
            throw StartError(error.what());
        }
    }

    bool ClaimDisplay() override { return host_.ClaimDisplay(); }
    void Finish() override { host_.Finish(); }

private:
    host::X11Host host_;
};

}  // namespace

std::unique_ptr<ProgramHost> MakeX11Host(host::RunMode mode)
{
    // The keyboard's input method composes text in the user's locale; only character types matter.
    std::setlocale(LC_CTYPE, "");
    try {
        return std::make_unique<X11ProgramHost>(mode);
    } catch (const host::X11Error& error) {
        throw StartError(error.what());
    }
}

}  // namespace win16::program
