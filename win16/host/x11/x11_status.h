#pragma once
// Exit statuses of a run on X that the host ends itself; the usage text and the README list them.
namespace win16::host {

// The saver could not take the keyboard and the pointer (another program holds one), or lost one
// and could not take it back: it shows nothing rather than run while input reaches others.
constexpr int kNoGrabStatus = 3;
// The X display went away during the run (the server ended or the connection broke).
constexpr int kDisplayGoneStatus = 4;

}  // namespace win16::host
