#pragma once
// The window under the pointer, followed as windows come, go and move: when another window comes
// under the pointer while it stays put (a window shown, hidden, moved or restacked there), the
// platform makes a mouse move of its own, as Windows does, so that window hears of the pointer at
// once: a new full-screen window learns where the pointer rests before the user's first real move.
// A window under it that a modal dialog disables or gives back only chooses the cursor afresh, so
// the arrow shows at once while the dialog is up, and a window a cancelled dialog hands back is
// not moved over.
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
