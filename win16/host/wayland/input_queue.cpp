#include "win16/host/wayland/input_queue.h"

namespace win16::host {

void InputQueue::Move(int x, int y)
{
    if (!pending_.empty() && pending_.back().kind == Piece::Kind::Move) {
        pending_.back().x = x;
        pending_.back().y = y;
        return;
    }
    pending_.push_back(Piece{.kind = Piece::Kind::Move, .x = x, .y = y});
}

void InputQueue::Button(MouseButton button, bool down)
{
    pending_.push_back(Piece{.kind = Piece::Kind::Button, .button = button, .down = down});
}

void InputQueue::Key(WORD virtual_key, bool down, BYTE character)
{
    pending_.push_back(
        Piece{.kind = Piece::Kind::Key, .down = down, .virtual_key = virtual_key, .character = character});
}

bool InputQueue::DeliverOne()
{
    if (pending_.empty())
        return false;
    const Piece piece = pending_.front();
    pending_.pop_front();
    switch (piece.kind) {
    case Piece::Kind::Move:
        InjectMouseMove(piece.x, piece.y);
        break;
    case Piece::Kind::Button:
        InjectMouseButton(piece.button, piece.down);
        break;
    case Piece::Kind::Key:
        InjectKey(piece.virtual_key, piece.down, piece.character);
        break;
    }
    return true;
}

}  // namespace win16::host
