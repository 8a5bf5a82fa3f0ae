#pragma once
// The host on a Wayland compositor: the real clock, input from the compositor's seat, and the
// framebuffer shown on its outputs. In saver mode the session is locked (ext-session-lock-v1) and
// each output shows its part of the framebuffer on a lock surface; the compositor keeps the
// session locked should the process die, and only a module that ends normally unlocks it. In
// configure mode each top-level window of the platform is a window of the compositor.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "win16/host/host.h"
#include "win16/host/wayland/connection/wayland_connection.h"
#include "win16/host/wayland/input_queue.h"
#include "win16/host/wayland/outputs.h"
#include "win16/host/wayland/pointer_cursor.h"
#include "win16/host/wayland/seat.h"
#include "win16/host/wayland/session_instance.h"
#include "win16/host/wayland/session_lock.h"
#include "win16/host/wayland/toplevel_windows.h"
#include "win16/host/wayland/xdg_shell.h"

struct ext_session_lock_manager_v1;
struct zxdg_decoration_manager_v1;

namespace win16::host {

class WaylandHost : public Host {
public:
    // Connects to the compositor (WAYLAND_DISPLAY) and learns its outputs. Throws WaylandError
    // with a one-line reason.
    explicit WaylandHost(RunMode mode);
    ~WaylandHost() override;
    WaylandHost(const WaylandHost&) = delete;
    WaylandHost& operator=(const WaylandHost&) = delete;

    int ScreenWidth() const { return layout_.width; }
    int ScreenHeight() const { return layout_.height; }

    // Once the platform has started with the screen's size: the monitors are told, and the
    // pointer is unknown until it comes over one of our surfaces.
    void Start();
    // Whether this is the session's first saver of ours; a later one must not ask for the lock.
    bool ClaimSession();
    // Whether the saver asks for a password, as the program read it: without a session lock
    // from the compositor a protected saver refuses to run.
    void SetSaverProtected(bool saver_protected) { saver_protected_ = saver_protected; }

    uint32_t NowMs() const override;
    void Present(const Frame& frame) override;
    void WaitForEvent(std::optional<uint32_t> deadline_ms) override;
    // No Beep: Debian 12's compositors offer a client no bell.

    bool MoveWindowWithPointer(HWND hwnd) override;

    // The module ended normally: the session is given back (the compositor has it when this
    // returns), or the fullscreen windows or the settings' windows go. After a run the host ended
    // the lock stays the compositor's to keep.
    void Unlock();

private:
    // The run ends (win16/host/run_end.h); the compositor is not asked for anything more.
    void End(int exit_status, const std::string& why);
    void ShowFrame(const Frame& frame);
    void Wait(std::optional<uint32_t> deadline_ms);
    void CoverTheScreen();
    void Show(const RECT& damage);
    void CoverOutputs();
    bool FollowOutputs();
    // False, with the run ended, once the compositor refused or ended the lock.
    bool KeepsLock();
    bool CanCatchUp() const;
    std::optional<POINT> OriginOf(wl_surface* surface) const;

    RunMode mode_;
    bool saver_protected_ = false;
    bool ended_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    WaylandConnection connection_;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    ext_session_lock_manager_v1* lock_manager_ = nullptr;
    zxdg_decoration_manager_v1* decorations_ = nullptr;
    bool outputs_changed_ = false;
    std::unique_ptr<Outputs> outputs_;
    OutputLayout layout_;
    InputQueue queue_;
    std::unique_ptr<PointerCursor> cursor_;
    std::unique_ptr<Seat> seat_;
    std::unique_ptr<SessionInstance> instance_;
    std::unique_ptr<XdgShell> shell_;
    std::unique_ptr<OutputCover> cover_;
    SessionLock* lock_ = nullptr;  // the cover, when it is the session lock
    std::unique_ptr<ToplevelWindows> windows_;  // in configure mode
    bool platform_moved_ = false;               // the last frame moved a window, which must repaint
    PixelView framebuffer_;        // as the last frame showed it
};

}  // namespace win16::host
