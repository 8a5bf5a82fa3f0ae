#pragma once
// The help viewer behind WinHelp: one top-level window showing a topic's title in bold and its text
// word-wrapped, with a "Schließen" button.
#include <string>

#include "win16/user.h"
#include "win16/user/help/help_file.h"

namespace win16::user {

// Shows the topic, in the open viewer or a new one; false when the window cannot be made.
bool ShowHelpTopic(const HelpFile& file, const HelpTopic& topic);
void CloseHelpViewer();
// The viewer's window; 0 when it is not open.
HWND HelpViewerWindow();

void ResetHelpViewer();

}  // namespace win16::user
