#pragma once
#include "win16/program/program_options.h"

namespace win16::program {

// tobrinel --watch: the saver (this program with /s, the same Windows and data directories)
// started when the Wayland session (with --display=wayland or WAYLAND_DISPLAY set) or the X display
// has been idle for the Desktop's time-out.
int RunWatch(const ProgramOptions& options);

}  // namespace win16::program
