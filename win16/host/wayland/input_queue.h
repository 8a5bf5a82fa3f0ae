#pragma once
// Input as the compositor sent it, handed to the platform a piece at a time: each piece is aimed
// at the window under the pointer as the one before left things (a click that enables a button,
// then a click on that button). Moves in a row are one move: only where the pointer is counts.
// What the compositor does to our windows (closes them, makes one the active window or none of
// them, takes a popup down) comes in the same order as the input around it.
#include <cstdint>
#include <deque>

#include "win16/host/input.h"

namespace win16::host {

class InputQueue {
public:
    void Move(int x, int y);
    // serial: the compositor's for the event, which a request made in answer to a press names.
    void Button(MouseButton button, bool down, uint32_t serial);
    void Key(WORD virtual_key, bool down, BYTE character, uint32_t serial);
    void Close(HWND hwnd);
    // The compositor's active window is one of ours (0: none of ours). Changes in a row are one.
    void Focus(HWND hwnd);
    void PopupDismissed(HWND hwnd);

    bool Empty() const { return pending_.empty(); }
    // Hands the oldest piece to the platform; false when there was none.
    bool DeliverOne();

    // The serials of the last press handed on, of a button or of anything (a key too); 0 before one.
    uint32_t LastButtonPress() const { return last_button_press_; }
    uint32_t LastPress() const { return last_press_; }

private:
    struct Piece {
        enum class Kind { Move, Button, Key, Close, Focus, PopupDismissed } kind;
        int x = 0, y = 0;
        MouseButton button = MouseButton::Left;
        bool down = false;
        WORD virtual_key = 0;
        BYTE character = 0;
        uint32_t serial = 0;
        HWND hwnd = 0;
    };
    std::deque<Piece> pending_;
    uint32_t last_button_press_ = 0;
    uint32_t last_press_ = 0;
};

}  // namespace win16::host
