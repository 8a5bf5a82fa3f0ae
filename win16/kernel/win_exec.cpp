/*
 * WinExec hands its command line to the launcher kept in one function-local static and turns the
 * answer into a status number. SetProgramLauncher replaces that launcher; while it is empty,
 * WinExec returns kFileNotFound.
 */
#include "win16.h"
#include "win16/kernel/program_launcher.h"

namespace win16::kernel {

namespace {

constexpr UINT kStarted = 33;
constexpr UINT kFileNotFound = 2;

ProgramLauncher& Launcher()
{
    static ProgramLauncher launcher;
    return launcher;
}

}  // namespace

void SetProgramLauncher(ProgramLauncher launcher) { Launcher() = std::move(launcher); }

}  // namespace win16::kernel

UINT WinExec(LPCSTR lpszCmdLine, UINT fuCmdShow)
{
    (void)fuCmdShow;
    using namespace win16::kernel;
    if (lpszCmdLine == nullptr || !Launcher())
        return kFileNotFound;
    return Launcher()(lpszCmdLine) ? kStarted : kFileNotFound;
}
