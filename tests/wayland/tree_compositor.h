#pragma once
// A private compositor for one test from the Debian 13 tree that scripts/wayland_root.sh makes:
// sway 1.10 (with the session lock) or cage (a kiosk without one), headless, run as the tree's own
// user in a mount namespace of its own (its mounts end with it), with the test's temporary folder
// as its runtime folder. The program under test runs outside the tree and reaches it through the
// socket there; the tree's clients (grim, wtype, wlrctl, swaymsg, swaybg, swaylock) run inside it
// the same way.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "win16/core/surface.h"
#include "x11/x_server.h"

namespace tobr::testing {

// Why the Wayland tests cannot run here (not root, no tree); nothing when they can.
std::optional<std::string> TreeUnavailable();

class TreeCompositor {
public:
    // sway with its configuration lines, starting with that many headless outputs.
    static std::unique_ptr<TreeCompositor> Sway(const std::vector<std::string>& config, int outputs);
    // cage, one headless output, showing the latest window.
    static std::unique_ptr<TreeCompositor> Cage();
    ~TreeCompositor();
    TreeCompositor(const TreeCompositor&) = delete;
    TreeCompositor& operator=(const TreeCompositor&) = delete;

    // WAYLAND_DISPLAY for a program outside the tree.
    std::string Socket() const { return dir_->Path() + "/" + socket_; }
    const std::string& Folder() const { return dir_->Path(); }

    // A program of the tree, left running (swaybg, swaylock); it dies with the fixture.
    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& command, const std::string& name) const;
    // A program of the tree run to its end: its exit status (nothing when it did not end in time).
    std::optional<int> Run(const std::vector<std::string>& command) const;
    // All outputs as they are on the screen now, or the one named alone (grim); empty when grim
    // failed.
    win16::Surface Screenshot(const std::string& output = {}) const;
    // Ends the compositor now, as a crash would.
    void Kill();

private:
    // The compositor's command, given the runtime folder; it listens on socket there, and on an
    // IPC socket too when ipc.
    TreeCompositor(const std::function<std::vector<std::string>(const std::string& folder)>& command,
                   const std::string& socket, bool ipc);

    std::unique_ptr<TempDir> dir_;
    std::string socket_;
    std::string IpcSocket() const;  // sway's, once it listens; empty before and for cage

    std::unique_ptr<ChildProcess> compositor_;
    mutable int shots_ = 0;
};

}  // namespace tobr::testing
