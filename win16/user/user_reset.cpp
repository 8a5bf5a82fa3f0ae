#include "win16/user/user_reset.h"

#include "win16/user/activation.h"
#include "win16/user/atom_table.h"
#include "win16/user/cursor.h"
#include "win16/user/dialogs/dialog_manager.h"
#include "win16/user/far_pointer.h"
#include "win16/user/hooks.h"
#include "win16/user/input_state.h"
#include "win16/user/key_repeats.h"
#include "win16/user/message_queue.h"
#include "win16/user/monitors.h"
#include "win16/user/painting.h"
#include "win16/user/pointer_window.h"
#include "win16/user/save_bits.h"
#include "win16/user/timer.h"
#include "win16/user/user_resources.h"
#include "win16/user/window_class.h"
#include "win16/user/window_procs.h"
#include "win16/user/window_tree.h"

namespace win16::user {

// Forgets without sending a message: the handle space and the GDI objects are reset with it.
void ResetUser(uint32_t tick_ms)
{
    ResetWindows();
    ResetClasses();
    ResetAtoms();
    ResetQueue();
    ResetTimers(tick_ms);
    ResetHooks();
    ResetActivation();
    ResetInputState();
    ResetKeyRepeats();
    ResetPointerWindow();
    ResetMonitors();
    ResetCursors();
    ResetSavedBits();
    ResetWindowDCs();
    ResetLoadedResources();
    ResetWindowProcTokens();
    ResetFarPointers();
    ResetDialogManager();
}

}  // namespace win16::user
