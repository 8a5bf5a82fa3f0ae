#pragma once
// What WinExec starts a program with: the host's launcher, given the whole command line. The
// platform knows no program files of its own. Starting the platform removes the launcher.
#include <functional>
#include <string>

namespace win16::kernel {

// True when the command line named a program the host could start.
using ProgramLauncher = std::function<bool(const std::string& command_line)>;

void SetProgramLauncher(ProgramLauncher launcher);

}  // namespace win16::kernel
