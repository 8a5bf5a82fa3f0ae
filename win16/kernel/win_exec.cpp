#include "win16.h"
#include "win16/core/handle_table.h"
#include "win16/kernel/kernel_reset.h"
#include "win16/kernel/kernel_testing.h"
#include "win16/kernel/module.h"
#include "win16/kernel/program_launcher.h"

namespace win16::kernel {

namespace {

constexpr UINT kOutOfMemory = 0;
constexpr UINT kFileNotFound = 2;

ProgramLauncher& Launcher()
{
    static ProgramLauncher launcher;
    return launcher;
}

// Each started program is an instance of its own, as another task's was on the platform.
HandleTable<ProgramRunning, HandleKind::Instance>& StartedPrograms()
{
    static HandleTable<ProgramRunning, HandleKind::Instance> started;
    return started;
}

}  // namespace

void SetProgramLauncher(ProgramLauncher launcher) { Launcher() = std::move(launcher); }

void ResetStartedPrograms() { StartedPrograms().Clear(); }

size_t testing::LiveStartedPrograms() { return StartedPrograms().LiveCount(); }

}  // namespace win16::kernel

UINT WinExec(LPCSTR lpszCmdLine, UINT fuCmdShow)
{
    (void)fuCmdShow;
    using namespace win16::kernel;
    if (lpszCmdLine == nullptr || !Launcher())
        return kFileNotFound;
    ProgramRunning running = Launcher()(lpszCmdLine);
    if (!running)
        return kFileNotFound;
    const HINSTANCE instance = StartedPrograms().Add(std::move(running));
    return instance != 0 ? instance : kOutOfMemory;
}

INT GetModuleUsage(HINSTANCE hInstance)
{
    using namespace win16::kernel;
    if (ImageOfInstance(hInstance) != nullptr)
        return 1;
    const ProgramRunning* running = StartedPrograms().Find(hInstance);
    if (running == nullptr)
        return 0;
    if ((*running)())
        return 1;
    // Gone: the handle is forgotten, as the platform freed a task's instance when it ended.
    StartedPrograms().Remove(hInstance);
    return 0;
}
