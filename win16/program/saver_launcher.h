#pragma once
#include "win16/host/headless/program_options.h"
#include "win16/kernel/program_launcher.h"

namespace win16::program {

// WinExec's launcher: the saver module's file (TOBR.SCR, any letter case) with its command line
// starts this program again on the same display with the same Windows and data directories; a
// headless run starts it headless; GetModuleUsage then tells whether that process still runs. No
// other program is known.
kernel::ProgramLauncher SaverLauncher(const host::ProgramOptions& options);

}  // namespace win16::program
