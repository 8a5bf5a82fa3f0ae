#pragma once
// Starting KERNEL afresh, and the parts that ResetKernel empties; each lives in its own file.
#include <string>

namespace win16::kernel {

void ResetKernel(const std::string& windows_directory);

void ResetInstances();
void ResetProcInstances();
void ResetExtensionModules();
void ResetProfiles();
void ResetProfileLocks();
void ResetStartedPrograms();

}  // namespace win16::kernel
