#pragma once
// The session lock of ext-session-lock-v1: once the compositor says locked, only our lock
// surfaces show and take input, one per output, and the session stays locked until we unlock it,
// even when this process dies (a new locker may then take it over).
#include <wayland-client.h>

#include <map>
#include <memory>
#include <vector>

#include "win16/host/wayland/output_cover.h"

struct ext_session_lock_manager_v1;
struct ext_session_lock_v1;
struct ext_session_lock_surface_v1;

namespace win16::host {

class SessionLock : public OutputCover {
public:
    enum class State { Asked, Locked, Refused, Ended };

    // Asks the compositor for the lock; its answer comes with the events.
    SessionLock(ext_session_lock_manager_v1* manager, wl_compositor* compositor, wl_shm* shm);
    // Without Unlock the session stays locked: the objects go only on our side.
    ~SessionLock() override;
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    // Asked: no answer yet; Refused: finished before locked (another locker holds the session);
    // Ended: the compositor ended a lock we held.
    State Now() const { return state_; }

    // Lock surfaces, which the compositor sizes.
    void Cover(const std::vector<const Output*>& outputs) override;
    FramebufferSurface* SurfaceOf(wl_output* output) const override;

    // Gives the session back, once the lock was granted (the compositor has it after the caller's
    // next round trip); before an answer or after a refusal it only withdraws the request.
    void Unlock();

private:
    struct Covering {
        std::unique_ptr<FramebufferSurface> picture;
        ext_session_lock_surface_v1* role = nullptr;
    };
    static void OnLocked(void* data, ext_session_lock_v1* lock);
    static void OnFinished(void* data, ext_session_lock_v1* lock);

    ext_session_lock_v1* lock_;
    wl_compositor* compositor_;
    wl_shm* shm_;
    State state_ = State::Asked;
    std::map<wl_output*, Covering> covered_;
};

}  // namespace win16::host
