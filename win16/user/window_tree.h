#pragma once
// The windows that exist: the table of handles, parents and children, owners, and the z-order
// (top-level windows with WS_EX_TOPMOST above the others; every list topmost first).
#include <cstdint>
#include <vector>

#include "win16/user/window.h"

namespace win16::user {

// nullptr for 0, a stale handle or a handle of another kind.
Window* WindowOf(HWND hwnd);
// The handle a new record gets; the window is not yet in the z-order.
HWND AddWindow(Window window);
// Puts a new window into the z-order: a child below its siblings, a top-level window on top of
// its band.
void LinkWindow(HWND hwnd);
// Takes the window out of the z-order and forgets its handle.
void RemoveWindow(HWND hwnd);

// Top-level windows, topmost first.
const std::vector<HWND>& TopLevelWindows();
// The list the window is ordered in: its parent's children, or the top-level windows.
const std::vector<HWND>& SiblingsOf(const Window& window);
// Every window, each before its children, in z-order from the top.
std::vector<HWND> AllWindows();
// Top-level windows whose owner is hwnd, topmost first.
std::vector<HWND> OwnedWindows(HWND hwnd);

// Moves the window to the top of its siblings (of its band); windows it owns come along above it.
// True when the order changed.
bool BringToTop(HWND hwnd);
// Moves the window directly below after (a sibling). True when the order changed.
bool PlaceBelow(HWND hwnd, HWND after);
// Moves a top-level window into the topmost band or out of it.
void SetTopmost(HWND hwnd, bool topmost);

HWND TopLevelOf(HWND hwnd);
// Whether hwnd is ancestor itself or lies inside it.
bool IsWithin(HWND hwnd, HWND ancestor);
// Visible itself and every ancestor visible.
bool IsShown(const Window& window);
// Counts the changes that can move what a window may paint: a window linked, unlinked or
// restacked, moved or sized, shown or hidden, its styles set. Areas computed from the tree stay
// good while it holds still.
uint32_t WindowTreeGeneration();
void WindowTreeChanged();
bool AnyWindowOfClass(const WindowClass* cls);
size_t WindowCount();
void ResetWindows();

}  // namespace win16::user
