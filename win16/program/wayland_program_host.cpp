// The Wayland compositor named by WAYLAND_DISPLAY: the saver locks the session, and only a module
// that ends normally unlocks it.
#include <memory>

#include "win16/host/wayland/connection/wayland_error.h"
#include "win16/host/wayland/wayland_host.h"
#include "win16/program/program_host.h"
#include "win16/program/saver_protection.h"

namespace win16::program {

namespace {

class WaylandProgramHost final : public ProgramHost {
public:
    explicit WaylandProgramHost(host::RunMode mode) : host_(mode) {}

    host::Host& Shown() override { return host_; }
    int Width() const override { return host_.ScreenWidth(); }
    int Height() const override { return host_.ScreenHeight(); }

    void ShowFirstScreen() override
    {
        host_.SetSaverProtected(SaverIsProtected());
        host_.Start();
    }

    bool ClaimDisplay() override { return host_.ClaimSession(); }
    void Finish() override { host_.Unlock(); }

private:
    host::WaylandHost host_;
};

}  // namespace

std::unique_ptr<ProgramHost> MakeWaylandHost(host::RunMode mode)
{
    try {
        return std::make_unique<WaylandProgramHost>(mode);
    } catch (const host::WaylandError& error) {
        throw StartError(error.what());
    }
}

}  // namespace win16::program
