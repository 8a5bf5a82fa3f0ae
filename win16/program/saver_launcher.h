#pragma once
#include "win16/kernel/program_launcher.h"
#include "win16/program/program_options.h"

namespace win16::program {

// WinExec's launcher: the saver module's file (TOBR.SCR, any letter case) with its command line
// starts this program again on the same display with the same Windows and data directories; a
// headless run starts it headless; GetModuleUsage then tells whether that process still runs. No
// other program is known.
kernel::ProgramLauncher SaverLauncher(const ProgramOptions& options);

}  // namespace win16::program
