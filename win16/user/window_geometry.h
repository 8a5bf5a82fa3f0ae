#pragma once
// Where a window is: its rectangle, the frame around its client area, both on the screen.
#include "win16/user/window.h"

namespace win16::user {

// Without a class of its own to say otherwise: a caption (WS_CAPTION) adds SM_CYCAPTION on top of
// the frame; the frame is SM_CXDLGFRAME wide for WS_DLGFRAME without a border or for
// WS_EX_DLGMODALFRAME, else SM_CXBORDER with WS_BORDER (which a caption includes).
FrameInsets DefaultFrameInsets(DWORD style, DWORD ex_style);
FrameInsets InsetsOf(const Window& window);
// Whether the window has any frame around its client area.
bool HasFrame(const Window& window);

// The window rectangle on the screen.
RECT WindowScreenRect(const Window& window);
// The client area in the coordinates of the window rectangle's parent (screen for top-level windows).
RECT ClientRectInParent(const Window& window);
RECT ClientScreenRect(const Window& window);
POINT ClientOrigin(const Window& window);
// (0, 0, width, height) of the client area.
RECT ClientArea(const Window& window);

}  // namespace win16::user
