#pragma once
// The parts of the screen a window may paint: its client area clipped by its ancestors, less the
// windows above it (siblings only for WS_CLIPSIBLINGS, top-level windows always), less its children
// with WS_CLIPCHILDREN.
#include "win16/user/rect_list.h"
#include "win16/user/window.h"

namespace win16::user {

// Screen coordinates; empty when the window or an ancestor is hidden.
RectList ClientVisibleArea(const Window& window);
// The part of area (screen coordinates) that no window above this one covers, clipped by its
// ancestors and the screen; the window's own visibility does not matter.
RectList UncoveredArea(const Window& window, const RECT& area);

}  // namespace win16::user
