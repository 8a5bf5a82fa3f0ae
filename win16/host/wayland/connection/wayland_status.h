#pragma once
// Exit statuses of a run on Wayland that the host ends itself; the usage text and the README list them.
namespace win16::host {

// The saver could not keep the session: the compositor refused the lock (another locker holds it)
// or ended it, or it has no session lock and the saver is password-protected.
constexpr int kSessionNotHeldStatus = 3;
// The compositor went away during the run, or ended the connection.
constexpr int kCompositorGoneStatus = 4;

}  // namespace win16::host
