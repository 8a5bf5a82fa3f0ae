#pragma once
// The module's process-wide state as a fresh start of the program has it; every fixture that runs
// the module's code starts from here.
#include "controls/arrow_control.h"
#include "shell/saver_state.h"

namespace tobr::testing {

inline void ResetModuleState()
{
    ResetSaverState();
    ResetArrowTracking();
}

}  // namespace tobr::testing
