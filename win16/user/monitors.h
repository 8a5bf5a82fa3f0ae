#pragma once
// The monitors the screen is made of, as the host reports them (RandR on X); without a report the
// whole screen is one monitor. Dialogs and message boxes are kept wholly on one of them instead of
// straddling a seam.
#include <cstddef>
#include <vector>

#include "win16/types.h"

namespace win16::user {

// Screen coordinates; primary indexes monitors. An empty list means the whole screen.
void SetMonitors(std::vector<RECT> monitors, size_t primary);
// The window rectangle moved, never cut, onto the monitor holding most of it (the primary when
// none holds any of it or two hold as much). One on that monitor alone slides in; one on none
// (its monitor has gone) is centred on it, and so is one across a seam that is being placed, not
// shown yet (the prompt centred on the whole screen), while a shown one (dragged) slides along.
// One larger than its monitor keeps its top-left corner on it.
RECT KeptOnOneMonitor(const RECT& window, bool shown);
// A top-level dialog: the prompt, a notice, a message box.
struct Window;
bool IsTopLevelDialog(const Window& window);
// A top-level dialog once the screen has several monitors: kept on one wherever it is put.
bool KeptOnAMonitor(const Window& window);
void ResetMonitors();

}  // namespace win16::user
