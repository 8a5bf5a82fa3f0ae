#include "shell/saver_state.h"

#include <cstring>

SaverState g_saver;

void ResetSaverState()
{
    std::memset(&g_saver, 0, sizeof g_saver);
    g_saver.wSpeed = 1;
    g_saver.dwRandomState = 1;
    g_saver.szSaverName = SAVER_NAME_TEXT;
    lstrcpy(g_saver.szHelpFile, HELP_FILE_NAME);
}

namespace {
/* The state of a fresh start holds before any code of the module runs. */
struct InitialSaverState {
    InitialSaverState() { ResetSaverState(); }
} g_initialSaverState;
}  // namespace
