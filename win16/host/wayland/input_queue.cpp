/*
 * Holds events in arrival order until DeliverOne passes the oldest to the platform, one a call.
 * Moves and focus changes merge with a piece of their own kind at the back; the others are
 * appended. A press's serial becomes the last one at delivery, not on arrival.
 */
#include "win16/host/wayland/input_queue.h"

#include "win16/host/wm_input.h"

namespace win16::host {

void InputQueue::Move(int x, int y)
{
    // Only the back piece is merged: moves to (1, 1) and (5, 5), a press and a move to (9, 9)
    // leave three pieces, and the press still lands at (5, 5).
    if (!pending_.empty() && pending_.back().kind == Piece::Kind::Move) {
        pending_.back().x = x;
        pending_.back().y = y;
        return;
    }
    pending_.push_back(Piece{.kind = Piece::Kind::Move, .x = x, .y = y});
}

void InputQueue::Button(MouseButton button, bool down, uint32_t serial)
{
    pending_.push_back(Piece{.kind = Piece::Kind::Button, .button = button, .down = down, .serial = serial});
}

void InputQueue::Key(WORD virtual_key, bool down, BYTE character, uint32_t serial)
{
    pending_.push_back(Piece{
        .kind = Piece::Kind::Key, .down = down, .virtual_key = virtual_key, .character = character, .serial = serial});
}

void InputQueue::Close(HWND hwnd) { pending_.push_back(Piece{.kind = Piece::Kind::Close, .hwnd = hwnd}); }

// The active window going from one of ours to another may be told as none of ours first: the
// platform hears only where it went, so it never thinks the program lost the focus.
void InputQueue::Focus(HWND hwnd)
{
    if (!pending_.empty() && pending_.back().kind == Piece::Kind::Focus) {
        pending_.back().hwnd = hwnd;
        return;
    }
    pending_.push_back(Piece{.kind = Piece::Kind::Focus, .hwnd = hwnd});
}

void InputQueue::PopupDismissed(HWND hwnd)
{
    pending_.push_back(Piece{.kind = Piece::Kind::PopupDismissed, .hwnd = hwnd});
}

bool InputQueue::DeliverOne()
{
    if (pending_.empty())
        return false;
    // Copied and taken off first, so a handler that queues more input or delivers the next piece
    // finds the queue in order.
    const Piece piece = pending_.front();
    pending_.pop_front();
    switch (piece.kind) {
    case Piece::Kind::Move:
        InjectMouseMove(piece.x, piece.y);
        break;
    case Piece::Kind::Button:
        // Set before the injection, so a request made while the press is handled names this press;
        // a release leaves it.
        if (piece.down)
            last_button_press_ = last_press_ = piece.serial;
        InjectMouseButton(piece.button, piece.down);
        break;
    case Piece::Kind::Key:
        if (piece.down)
            last_press_ = piece.serial;
        InjectKey(piece.virtual_key, piece.down, piece.character);
        break;
    case Piece::Kind::Close:
        CloseRequested(piece.hwnd);
        break;
    case Piece::Kind::Focus:
        if (piece.hwnd != 0)
            FocusArrived(piece.hwnd);
        else
            FocusLeft();
        break;
    case Piece::Kind::PopupDismissed:
        // Qualified, as the bare name would find the member function and queue the piece again.
        host::PopupDismissed(piece.hwnd);
        break;
    }
    return true;
}

}  // namespace win16::host
