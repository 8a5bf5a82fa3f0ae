/*
 * Clears KERNEL's process-wide state part by part through the reset functions, takes the Windows
 * directory from the caller, and leaves data directory and program launcher empty.
 */
#include "win16/kernel/kernel_reset.h"

#include "win16/kernel/data_directory.h"
#include "win16/kernel/module.h"
#include "win16/kernel/program_launcher.h"

namespace win16::kernel {

void ResetKernel(const std::string& windows_directory)
{
    ResetInstances();
    ResetProcInstances();
    ResetExtensionModules();
    ResetProfiles();
    ResetProfileLocks();
    SetWindowsDirectory(windows_directory);
    SetDataDirectory("");
    SetProgramLauncher(nullptr);
    ResetStartedPrograms();
}

}  // namespace win16::kernel
