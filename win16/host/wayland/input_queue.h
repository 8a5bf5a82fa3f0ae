#pragma once
// Input as the compositor sent it, handed to the platform a piece at a time: each piece is aimed
// at the window under the pointer as the one before left things (a click that enables a button,
// then a click on that button). Moves in a row are one move: only where the pointer is counts.
#include <deque>

#include "win16/host/input.h"

namespace win16::host {

class InputQueue {
public:
    void Move(int x, int y);
    void Button(MouseButton button, bool down);
    void Key(WORD virtual_key, bool down, BYTE character);

    bool Empty() const { return pending_.empty(); }
    // Hands the oldest piece to the platform; false when there was none.
    bool DeliverOne();

private:
    struct Piece {
        enum class Kind { Move, Button, Key } kind;
        int x = 0, y = 0;
        MouseButton button = MouseButton::Left;
        bool down = false;
        WORD virtual_key = 0;
        BYTE character = 0;
    };
    std::deque<Piece> pending_;
};

}  // namespace win16::host
