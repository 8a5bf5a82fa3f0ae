#pragma once
// The window under the pointer, followed as windows come, go and move: when another window comes
// over the pointer while it stays put (a window shown, moved or raised there), the platform makes a
// mouse move of its own, so that window hears of the pointer at once: a new full-screen window
// learns where the pointer rests before the user's first real move. A window that is only
// uncovered there (the one above it destroyed, hidden or moved off), or that a modal dialog
// disables or gives back, chooses the cursor afresh and gets no move: the pointer did not move for
// it, and a saver whose prompt closed under the pointer is not woken again by the prompt's going.
namespace win16::user {

// The pointer moved: the window under it now is the one followed.
void PointerMoved();
// Called when the queue has nothing to hand out: true when the window under the pointer changed
// and a mouse move was queued for it.
bool MoveMouseOverNewWindow();
void ResetPointerWindow();
// Where the pointer rests is not known until it next moves: no window hears of it before.
void PointerUnplaced();

// WM_MOUSEMOVE (or its non-client twin) for where the pointer is now, to the window there.
void DeliverMouseMove();
// WM_SETCURSOR alone to the window under the pointer.
void ChooseCursorUnderPointer();

}  // namespace win16::user
