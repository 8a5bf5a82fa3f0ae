#pragma once
// What tests need to see and steer inside KERNEL: live counts and failure seams.
#include <cstddef>

#include "win16/types.h"

namespace win16::kernel::testing {

// Procedure instances made and not yet freed.
size_t LiveProcInstances();
// The next count calls of MakeProcInstance fail with NULL.
void FailNextProcInstances(unsigned count);

// The write of the value that comes nth from now (1: the next one) fails as on a full disk, and with
// it the whole call that writes it.
void FailProfileWrite(unsigned nth);

// How long a write waits for the lock another writer holds on its profile before it gives up.
void SetProfileLockWait(unsigned milliseconds);

// Instances started and not yet ended.
size_t LiveInstances();
// Programs WinExec started whose end nobody has seen yet (GetModuleUsage).
size_t LiveStartedPrograms();

// Installs a pen extension module whose "RegisterPenApp" export is registerPenApp (an extension
// without that export when it is NULL) and returns its handle; replaces an earlier one.
HMODULE RegisterPenExtension(FARPROC registerPenApp);

}  // namespace win16::kernel::testing
