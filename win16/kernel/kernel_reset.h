#pragma once
// The parts of KERNEL that ResetKernel empties; each lives in its own file.

namespace win16::kernel {

void ResetInstances();
void ResetProcInstances();
void ResetExtensionModules();
void ResetProfiles();

}  // namespace win16::kernel
