// The saver drawn into another program's window (xscreensaver's), at that window's size; when the
// window changes its size the saver starts again at the new one.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "win16/host/hack/hack_host.h"
#include "win16/host/xlib/x11_error.h"
#include "win16/program/program_host.h"

namespace win16::program {

namespace {

class HackProgramHost final : public ProgramHost {
public:
    explicit HackProgramHost(std::optional<Window> window)
        : host_(window ? std::make_unique<host::HackHost>(*window) : std::make_unique<host::HackHost>())
    {
    }

    host::Host& Shown() override { return *host_; }
    int Width() const override { return host_->Width(); }
    int Height() const override { return host_->Height(); }
    void ShowFirstScreen() override { host_->CaptureContents(); }
    bool StartAgain() override { return host_->TakeResized(); }
    // The window's owner ends the hack as a matter of course; it has nothing to say.
    bool TellsTheEnd() const override { return false; }

private:
    std::unique_ptr<host::HackHost> host_;
};

}  // namespace

std::unique_ptr<ProgramHost> MakeHackHost(const ProgramOptions& options)
{
    std::optional<Window> window;
    const char* from_xscreensaver = std::getenv("XSCREENSAVER_WINDOW");
    const std::optional<std::string> named = options.window_id
                                                 ? options.window_id
                                                 : (from_xscreensaver != nullptr && *from_xscreensaver != '\0'
                                                        ? std::optional<std::string>(from_xscreensaver)
                                                        : std::nullopt);
    if (named) {
        window = host::ParseWindowId(*named);
        if (!window)
            throw StartError("'" + *named + "' is not an X window id (decimal or 0x hexadecimal)");
    }
    try {
        return std::make_unique<HackProgramHost>(window);
    } catch (const host::X11Error& error) {
        throw StartError(error.what());
    }
}

}  // namespace win16::program
