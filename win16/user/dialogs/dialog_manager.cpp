/*
 * Calls the reset of each part behind dialogs, menus, frame input and help, then installs the
 * classic frame painter and registers the window classes for standard controls, dialogs and the
 * system menu.
 */
#include "win16/user/dialogs/dialog_manager.h"

#include "win16/user/controls/control_classes.h"
#include "win16/user/dialogs/dialog_state.h"
#include "win16/user/dialogs/dialog_window.h"
#include "win16/user/help/help_viewer.h"
#include "win16/user/nonclient.h"
#include "win16/user/nonclient_frame.h"
#include "win16/user/nonclient_input.h"
#include "win16/user/system_menu.h"
#include "win16/user/system_menu_popup.h"

namespace win16::user {

void ResetDialogManager()
{
    ResetDialogStates();
    ResetMenus();
    ResetFrameInput();
    ResetHelpViewer();
    SetNonClientPainter(PaintClassicFrame);
    RegisterStandardControls();
    RegisterDialogClass();
    RegisterSystemMenuClass();
}

}  // namespace win16::user
