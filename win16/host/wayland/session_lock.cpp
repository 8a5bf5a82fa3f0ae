/*
 * Requests the lock on construction, then lets the locked and finished events move state_ on.
 * Cover keeps one lock surface per output, each sized by its own configure event, and Unlock picks
 * the closing request by the state reached. Cover needs lock_, so it must not follow Unlock.
 */
#include "win16/host/wayland/session_lock.h"

#include "ext-session-lock-v1-client-protocol.h"

namespace win16::host {

namespace {

void OnConfigure(void* data, ext_session_lock_surface_v1* role, uint32_t serial, uint32_t width, uint32_t height)
{
    // Acked at once: the next commit, which always brings a buffer of this size, answers it.
    ext_session_lock_surface_v1_ack_configure(role, serial);
    static_cast<FramebufferSurface*>(data)->Resize(static_cast<int>(width), static_cast<int>(height));
}

constexpr ext_session_lock_surface_v1_listener kSurfaceListener = {.configure = OnConfigure};

}  // namespace

void SessionLock::OnLocked(void* data, ext_session_lock_v1*)
{
    static_cast<SessionLock*>(data)->state_ = State::Locked;
}

void SessionLock::OnFinished(void* data, ext_session_lock_v1*)
{
    auto* self = static_cast<SessionLock*>(data);
    // The same event means two things: after locked, a held lock was ended; before it, the request
    // was refused.
    self->state_ = self->state_ == State::Locked ? State::Ended : State::Refused;
}

SessionLock::SessionLock(ext_session_lock_manager_v1* manager, wl_compositor* compositor, wl_shm* shm)
    : lock_(ext_session_lock_manager_v1_lock(manager)), compositor_(compositor), shm_(shm)
{
    static constexpr ext_session_lock_v1_listener listener = {.locked = OnLocked, .finished = OnFinished};
    ext_session_lock_v1_add_listener(lock_, &listener, this);
}

SessionLock::~SessionLock()
{
    // Destroying the bare proxies sends no request, so the compositor hears of no unlock. The
    // roles go before the pictures whose surfaces they use.
    for (auto& [output, covering] : covered_)
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(covering.role));
    covered_.clear();
    if (lock_ != nullptr)
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(lock_));
}

void SessionLock::Cover(const std::vector<const Output*>& outputs)
{
    // An output that has gone takes its lock surface with it.
    std::erase_if(covered_, [&](auto& entry) {
        if (Among(outputs, entry.first))
            return false;
        // The role goes first; erasing the entry then frees its picture.
        ext_session_lock_surface_v1_destroy(entry.second.role);
        return true;
    });
    for (const Output* output : outputs) {
        Covering& covering = covered_[output->output];
        // An output already covered keeps its surface, so Cover can be called again after each
        // change of outputs.
        if (covering.picture)
            continue;
        covering.picture = std::make_unique<FramebufferSurface>(compositor_, shm_);
        covering.role = ext_session_lock_v1_get_lock_surface(lock_, covering.picture->Surface(), output->output);
        // The listener gets the picture's heap address, which stays the same as the map changes.
        // No commit follows, since a lock surface may not be committed before its first configure
        // is acked.
        ext_session_lock_surface_v1_add_listener(covering.role, &kSurfaceListener, covering.picture.get());
    }
}

FramebufferSurface* SessionLock::SurfaceOf(wl_output* output) const
{
    const auto it = covered_.find(output);
    return it == covered_.end() ? nullptr : it->second.picture.get();
}

void SessionLock::Unlock()
{
    if (lock_ == nullptr)
        return;
    // The protocol allows unlocking only after locked has arrived, and plain destroy only if it
    // has not. Ended was Locked before, so it unlocks too.
    if (state_ == State::Locked || state_ == State::Ended)
        ext_session_lock_v1_unlock_and_destroy(lock_);
    else
        ext_session_lock_v1_destroy(lock_);
    // Cleared so that a second Unlock returns early and the destructor leaves the lock alone.
    lock_ = nullptr;
    for (auto& [output, covering] : covered_)
        ext_session_lock_surface_v1_destroy(covering.role);
    covered_.clear();
}

}  // namespace win16::host
