// The X server going away under a running saver ends the run as the platform ends one: the module
// sees the quit and gives back what it took, and the run ends with the display's status and line.
#include "host_on_x.h"

#include <signal.h>

#include <string>

#include "module_image.h"
#include "shell/entry.h"
#include "soak/live_counts.h"
#include "support/module_state.h"
#include "win16/host/run_end.h"
#include "win16/host/x11/x11_status.h"
#include "win16/kernel/module.h"
#include "win16/user/present.h"

namespace tobr::testing {
namespace {

TEST_F(HostOnX, TheServerGoingAwayEndsTheSaverAndItGivesBackWhatItTook)
{
    StartHost(win16::host::RunMode::Saver);
    if (IsSkipped())
        return;
    // A write to the broken connection must not end the test program.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);

    ResetModuleState();
    const std::string name = server_->Name();
    const LiveCounts before = LiveCounts::Now();
    const win16::kernel::StartedInstance started =
        win16::kernel::StartInstance(kTobrModuleImage, win16::kernel::InstanceRun::Alone);
    bool killed = false;
    win16::user::ObservePresent([&](const win16::host::Frame& frame) {
        if (!killed && !frame.windows.empty()) {
            killed = true;
            server_->Kill();
        }
    });
    char command_line[] = "/s";
    WinMain(started.instance, started.previous, command_line, SW_SHOWNORMAL);
    win16::user::ObservePresent({});
    win16::kernel::EndInstance(started.instance);
    sigaction(SIGPIPE, &previous, nullptr);

    ASSERT_TRUE(killed) << "the saver never showed";
    const auto& end = win16::host::EndOfRun();
    ASSERT_TRUE(end.has_value()) << "the saver ended by itself";
    EXPECT_EQ(end->exit_status, win16::host::kDisplayGoneStatus);
    EXPECT_EQ(end->why, "the X display " + name + " has gone away; ending");
    LiveCounts after = LiveCounts::Now();
    after.icons = before.icons;  // LoadIcon's icons are the module's resources, kept as on the platform
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace tobr::testing
