#pragma once
// The pen extension module as the system reports it (GetSystemMetrics(SM_PENWINDOWS)).
#include "win16/types.h"

namespace win16::kernel {

// The module handle of the pen extension, 0 when none is installed.
HMODULE PenExtensionModule();

}  // namespace win16::kernel
