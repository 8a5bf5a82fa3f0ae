/*
 * Joins the platform to the compositor: frames go out through Present, and events come in through
 * WaitForEvent, which hands the platform one queued event at a time. In configure mode
 * ToplevelWindows shows the frames; otherwise a cover over all outputs does, made at the first
 * frame that has a window. Output changes only raise a flag, which the wait loop acts on. A lost
 * connection or lock leads to End, after which Present, WaitForEvent and Unlock do nothing.
 */
#include "win16/host/wayland/wayland_host.h"

#include <algorithm>

#include "ext-session-lock-v1-client-protocol.h"
#include "win16/host/display.h"
#include "win16/host/input.h"
#include "win16/host/run_end.h"
#include "win16/host/wayland/connection/wayland_error.h"
#include "win16/host/wayland/connection/wayland_status.h"
#include "win16/host/wayland/fullscreen_windows.h"
#include "win16/host/xlib/poll_timeout.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"

namespace win16::host {

namespace {

// A compositor that names no output yet still gets a screen the platform can start on.
constexpr int kScreenWithoutOutputs[] = {640, 480};

}  // namespace

WaylandHost::WaylandHost(RunMode mode) : mode_(mode)
{
    // BindFirst gives null for an interface the compositor does not offer; without these two
    // nothing can be drawn.
    compositor_ = static_cast<wl_compositor*>(connection_.BindFirst(wl_compositor_interface));
    shm_ = static_cast<wl_shm*>(connection_.BindFirst(wl_shm_interface));
    if (compositor_ == nullptr || shm_ == nullptr)
        throw WaylandError("the Wayland compositor at " + connection_.SocketPath() +
                           " offers no surfaces in shared memory (wl_compositor, wl_shm)");
    shell_ = std::make_unique<XdgShell>(connection_);
    if (mode_ == RunMode::Configure) {
        if (shell_->Base() == nullptr)
            throw WaylandError("the Wayland compositor at " + connection_.SocketPath() +
                               " offers no windows (xdg-shell) to show the settings in");
        decorations_ =
            static_cast<zxdg_decoration_manager_v1*>(connection_.BindFirst(zxdg_decoration_manager_v1_interface));
        windows_ = std::make_unique<ToplevelWindows>(shell_->Base(), compositor_, shm_, decorations_, queue_);
    } else {
        // May stay null. That matters only when the screen is to be covered, and CoverTheScreen
        // decides then.
        lock_manager_ =
            static_cast<ext_session_lock_manager_v1*>(connection_.BindFirst(ext_session_lock_manager_v1_interface));
    }
    outputs_ = std::make_unique<Outputs>(connection_, [this] { outputs_changed_ = true; });
    cursor_ = std::make_unique<PointerCursor>(compositor_, shm_);
    // Only one seat is used: the first fills seat_ and later ones are passed over. The interface
    // is checked because the watcher below also hands over globals of other kinds.
    auto add_seat = [this](const WaylandConnection::Global& global) {
        if (seat_ || global.interface != wl_seat_interface.name)
            return;
        seat_ = std::make_unique<Seat>(
            static_cast<wl_seat*>(connection_.Bind(global, wl_seat_interface)), queue_, *cursor_,
            [this] { return NowMs(); }, [this](wl_surface* surface) { return OriginOf(surface); });
    };
    for (const WaylandConnection::Global& global : connection_.GlobalsOf(wl_seat_interface))
        add_seat(global);
    connection_.WatchGlobals(
        [this, add_seat](const WaylandConnection::Global& global) {
            if (!outputs_->Added(global))
                add_seat(global);
        },
        [this](uint32_t name) { outputs_->Removed(name); });
    // The outputs describe themselves in events, so their answers must be in before the layout is
    // read.
    connection_.Roundtrip();
    // Those first answers may have raised the flag, but the layout read next already includes
    // them.
    outputs_changed_ = false;
    layout_ = outputs_->Layout();
    // Only the size is filled in; the list of monitors stays empty.
    if (layout_.monitors.empty()) {
        layout_.width = kScreenWithoutOutputs[0];
        layout_.height = kScreenWithoutOutputs[1];
    }
}

WaylandHost::~WaylandHost()
{
    // Without Unlock the lock stays the compositor's to keep: it is dropped on our side only.
    cover_.reset();
    // Users go before what they use: the seat holds a reference to the cursor, the windows were
    // made from the shell, and all of them from the compositor and shared memory globals destroyed
    // last. connection_ is a member and outlives this body.
    windows_.reset();
    seat_.reset();
    cursor_.reset();
    outputs_.reset();
    shell_.reset();
    if (lock_manager_ != nullptr)
        ext_session_lock_manager_v1_destroy(lock_manager_);
    if (decorations_ != nullptr)
        zxdg_decoration_manager_v1_destroy(decorations_);
    wl_shm_destroy(shm_);
    wl_compositor_destroy(compositor_);
}

void WaylandHost::Start()
{
    PointerUnknown();
    SetMonitors(layout_.monitors, 0);
}

bool WaylandHost::ClaimSession()
{
    // The instance is kept as long as the host, so a second call asks the same one again.
    if (!instance_)
        instance_ = std::make_unique<SessionInstance>(connection_.SocketPath());
    return instance_->First();
}

uint32_t WaylandHost::NowMs() const
{
    // Milliseconds since the host was made, from a clock that does not jump when the time of day
    // is set. The 32-bit count wraps after about 49.7 days, so times must be compared by their
    // difference.
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void WaylandHost::End(int exit_status, const std::string& why)
{
    // Set before EndRun, so that whatever the platform still calls while the run ends finds the
    // host already closed.
    ended_ = true;
    EndRun(RunEnd{exit_status, why});
}

void WaylandHost::Present(const Frame& frame)
{
    if (ended_)
        return;
    try {
        ShowFrame(frame);
    } catch (const WaylandGone& gone) {
        End(kCompositorGoneStatus, gone.what());
    }
}

void WaylandHost::ShowFrame(const Frame& frame)
{
    // Kept because CoverTheScreen and Show draw from it rather than from the frame.
    framebuffer_ = frame.framebuffer;
    // Only the saver hides the pointer; over a dialog it is the platform's, the arrow until the
    // platform has chosen one (it learns where the pointer is only once it comes over our windows).
    const bool cursor_shown = frame.cursor.shown || windows_;
    if (cursor_->Choose(cursor_shown, frame.cursor.stock_id) && seat_ && seat_->PointerIfAny() != nullptr)
        seat_->PointerIfAny()->CursorChanged();
    if (windows_) {
        // The call comes before the old flag so that the windows are always brought up to date; a
        // move not yet handled by Wait stays noted.
        platform_moved_ = windows_->Present(frame, PopupGrab{seat_ ? seat_->Handle() : nullptr, queue_.LastPress()}) ||
                          platform_moved_;
        connection_.Flush();
        return;
    }
    // The session is not locked or covered until the platform has a window to show. The first such
    // frame is drawn whole by CoverTheScreen, later ones by their damage only.
    if (!cover_) {
        if (frame.windows.empty())
            return;
        CoverTheScreen();
        return;
    }
    Show(frame.damage);
    connection_.Flush();
}

void WaylandHost::CoverTheScreen()
{
    if (lock_manager_ != nullptr) {
        auto lock = std::make_unique<SessionLock>(lock_manager_, compositor_, shm_);
        // lock_ only points at what cover_ owns; it gives access to the lock's state, which the
        // common cover type is not used for here.
        lock_ = lock.get();
        cover_ = std::move(lock);
    } else if (saver_protected_) {
        // A protected saver must not fall back to fullscreen windows, which do not lock the
        // session.
        End(kSessionNotHeldStatus,
            "the Wayland compositor offers no session lock (ext-session-lock-v1), so a password cannot keep the "
            "session; use the desktop's own lock, or turn the saver's password protection off");
        return;
    } else if (shell_->Base() != nullptr) {
        cover_ = std::make_unique<FullscreenWindows>(shell_->Base(), compositor_, shm_);
    } else {
        End(kSessionNotHeldStatus,
            "the Wayland compositor offers neither a session lock nor windows (xdg-shell) to show the saver");
        return;
    }
    CoverOutputs();
    // The surfaces' first sizes come with the answer to this.
    connection_.Roundtrip();
    // The refusal may have come with the same answer, and then there is nothing to draw on.
    if (!KeepsLock())
        return;
    // The new surfaces have shown nothing yet, so the first picture takes the whole framebuffer
    // whatever the frame's damage was.
    const RECT whole{0, 0, static_cast<INT>(framebuffer_.width), static_cast<INT>(framebuffer_.height)};
    Show(whole);
    // Waits without a time limit until the compositor has answered the request. The pictures go
    // out before this because a compositor may hold its answer back until the lock surfaces have
    // something to show.
    while (lock_ != nullptr && lock_->Now() == SessionLock::State::Asked)
        connection_.DispatchWithin(-1);
    if (!KeepsLock())
        return;
    // The whole framebuffer has been shown above, so this call adds no damage.
    Show(RECT{});
    connection_.Flush();
}

void WaylandHost::CoverOutputs() { cover_->Cover(outputs_->All()); }

void WaylandHost::Show(const RECT& damage)
{
    // An output without a surface is passed over. Place comes before Show, as it settles which
    // part of the framebuffer the surface takes.
    for (const Output* output : outputs_->All())
        if (FramebufferSurface* surface = cover_->SurfaceOf(output->output)) {
            surface->Place(outputs_->ScreenOrigin(*output));
            surface->Show(framebuffer_, damage);
        }
}

bool WaylandHost::KeepsLock()
{
    // Without a lock, as with fullscreen windows or in configure mode, there is nothing to lose.
    if (lock_ == nullptr)
        return true;
    switch (lock_->Now()) {
    case SessionLock::State::Refused:
        End(kSessionNotHeldStatus, "another program holds the session lock; the compositor refused ours");
        return false;
    case SessionLock::State::Ended:
        End(kSessionNotHeldStatus, "the compositor ended the session lock; ending the saver");
        return false;
    // A request still unanswered counts as kept, so that CoverTheScreen can go on to draw and wait
    // for the answer.
    case SessionLock::State::Asked:
    case SessionLock::State::Locked:
        break;
    }
    return true;
}

bool WaylandHost::FollowOutputs()
{
    if (!outputs_changed_)
        return false;
    // Lowered before the work, so a change reported during it is handled the next time round.
    outputs_changed_ = false;
    if (cover_)
        CoverOutputs();
    const OutputLayout layout = outputs_->Layout();
    // With the last output gone, or the same layout reported again, the screen keeps its size. The
    // answer is still true: the outputs may have new surfaces, and the platform gets its turn.
    if (layout.monitors.empty() || layout == layout_)
        return true;
    layout_ = layout;
    // The lock surfaces cover the outputs whatever the platform does; the framebuffer follows.
    ResizeScreen(layout_.width, layout_.height);
    SetMonitors(layout_.monitors, 0);
    return true;
}

bool WaylandHost::CanCatchUp() const
{
    // In configure mode there is no cover, so the windows answer for themselves; before the saver
    // has covered the screen nothing can be owed.
    if (windows_)
        return windows_->CanCatchUp();
    if (!cover_)
        return false;
    const std::vector<const Output*> all = outputs_->All();
    return std::any_of(all.begin(), all.end(), [this](const Output* output) {
        const FramebufferSurface* surface = cover_->SurfaceOf(output->output);
        return surface != nullptr && surface->CanCatchUp();
    });
}

std::optional<POINT> WaylandHost::OriginOf(wl_surface* surface) const
{
    if (windows_)
        return windows_->OriginOf(surface);
    if (!cover_)
        return std::nullopt;
    // Reads the origin from the outputs at each call, so it follows a changed layout.
    for (const Output* output : outputs_->All()) {
        const FramebufferSurface* shown = cover_->SurfaceOf(output->output);
        if (shown != nullptr && shown->Surface() == surface)
            return outputs_->ScreenOrigin(*output);
    }
    return std::nullopt;
}

bool WaylandHost::MoveWindowWithPointer(HWND hwnd)
{
    // The compositor accepts a move only for a recent press, which it knows by this serial. When
    // no move is started the function returns before the release is injected, and the platform
    // still gets the real one.
    if (!windows_ || !seat_ || !windows_->MoveWithPointer(hwnd, seat_->Handle(), queue_.LastButtonPress()))
        return false;
    // The compositor holds the pointer until the button comes up; the release is not ours to see.
    InjectMouseButton(MouseButton::Left, false);
    return true;
}

void WaylandHost::WaitForEvent(std::optional<uint32_t> deadline_ms)
{
    if (ended_)
        return;
    try {
        Wait(deadline_ms);
    } catch (const WaylandGone& gone) {
        End(kCompositorGoneStatus, gone.what());
    }
}

void WaylandHost::Wait(std::optional<uint32_t> deadline_ms)
{
    // Requests made since the last call may still lie in the buffer, and the compositor cannot
    // answer what it has not received.
    connection_.Flush();
    // A window moved on the framebuffer repaints there before anything else is shown.
    if (platform_moved_) {
        // Good for one return only; the next call waits as usual.
        platform_moved_ = false;
        return;
    }
    for (;;) {
        if (!KeepsLock())
            return;
        if (FollowOutputs())
            return;
        // Fetched anew on each turn, since dispatching events may bring a seat or change its
        // keyboard.
        Keyboard* keyboard = seat_ ? seat_->KeyboardIfAny() : nullptr;
        // Repeats that are due are made before the queue is looked at, so that they can be
        // delivered on this same turn.
        if (keyboard != nullptr)
            keyboard->Repeat(NowMs());
        // One event per call; the rest stay queued for the next ones. A surface that can catch up
        // also ends the wait, so that the platform can present again.
        if (queue_.DeliverOne() || CanCatchUp())
            return;
        const uint32_t now = NowMs();
        // No value means the deadline has been reached; a negative one means there is none.
        std::optional<int> timeout_ms = PollTimeoutMs(deadline_ms, now);
        if (!timeout_ms)
            return;
        if (const std::optional<uint32_t> repeat = keyboard != nullptr ? keyboard->NextRepeatMs() : std::nullopt) {
            // The difference is taken as signed, so it survives the clock's wrap: a repeat at 5
            // with now at 4294967290 is 11 ms away. One that is overdue, at 1000 with now at 1020,
            // gives -20 and becomes 0.
            const int until_repeat = static_cast<int>(std::max<int32_t>(static_cast<int32_t>(*repeat - now), 0));
            // The earlier of the two wins: 500 ms to the deadline and 33 to the repeat wait 33.
            // Without a deadline the repeat alone sets the limit, as a plain minimum would keep
            // the negative value and sleep past it.
            timeout_ms = *timeout_ms < 0 ? until_repeat : std::min(*timeout_ms, until_repeat);
        }
        connection_.DispatchWithin(*timeout_ms);
    }
}

void WaylandHost::Unlock()
{
    // After End the lock is left alone, so a run that failed does not open the session.
    if (ended_)
        return;
    try {
        if (lock_ != nullptr) {
            lock_->Unlock();
            // The compositor must have the unlock before the process may end.
            connection_.Roundtrip();
        }
        // Cleared first, as it points into the cover destroyed next, and KeepsLock then takes the
        // host as having no lock.
        lock_ = nullptr;
        cover_.reset();
        if (windows_)
            windows_->Clear();
        connection_.Flush();
    } catch (const WaylandGone& gone) {
        End(kCompositorGoneStatus, gone.what());
    }
}

}  // namespace win16::host
