#pragma once
// What WinExec starts a program with: the host's launcher, given the whole command line. The
// platform knows no program files of its own. Starting the platform removes the launcher and
// forgets the programs it started.
#include <functional>
#include <string>

namespace win16::kernel {

// Whether a program the launcher started still runs; GetModuleUsage asks it.
using ProgramRunning = std::function<bool()>;
// The started program's probe, empty when the command line named no program the host could start.
using ProgramLauncher = std::function<ProgramRunning(const std::string& command_line)>;

void SetProgramLauncher(ProgramLauncher launcher);

}  // namespace win16::kernel
