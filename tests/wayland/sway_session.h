#pragma once
// A private sway for one test: sway 1.10 from the Debian 13 tree that scripts/wayland_root.sh
// makes, headless, run as the tree's own user in a mount namespace of its own (its mounts end with
// it), with the test's temporary folder as its runtime folder. The program under test runs outside
// the tree and reaches it through the socket there; the tree's clients (grim, wtype, wlrctl,
// swaymsg, swaybg, swaylock) run inside it the same way.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "win16/core/surface.h"
#include "x11/x_server.h"

namespace tobr::testing {

// Why the Wayland tests cannot run here (not root, no tree); nothing when they can.
std::optional<std::string> SwayUnavailable();

class SwaySession {
public:
    // config: sway's configuration lines; outputs: how many headless outputs it starts with.
    SwaySession(const std::vector<std::string>& config, int outputs);
    ~SwaySession();
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    // WAYLAND_DISPLAY for a program outside the tree.
    std::string Socket() const { return dir_->Path() + "/wayland-1"; }
    const std::string& Folder() const { return dir_->Path(); }

    // A program of the tree, left running (swaybg, swaylock); it dies with the fixture.
    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& command, const std::string& name) const;
    // A program of the tree run to its end: its exit status (nothing when it did not end in time).
    std::optional<int> Run(const std::vector<std::string>& command) const;
    // All outputs as they are on the screen now (grim); empty when grim failed.
    win16::Surface Screenshot() const;
    // Ends sway now, as a crash would.
    void Kill();

private:
    std::unique_ptr<TempDir> dir_;
    std::unique_ptr<ChildProcess> sway_;
    mutable int shots_ = 0;
};

}  // namespace tobr::testing
