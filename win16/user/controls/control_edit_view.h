#pragma once
// How a single-line edit looks: where its text lies, what it shows (masks for a password), and its
// painting. Positions are character indexes into the text.
#include <string>
#include <string_view>

#include "win16/user.h"
#include "win16/user/controls/control_common.h"
#include "win16/user/controls/control_edit_text.h"

namespace win16::user::controls {

inline constexpr size_t kDefaultEditLimit = 30000;

struct EditState {
    HFONT font = 0;
    EditText text;
    size_t anchor = 0;  // the selection runs from anchor to caret
    size_t caret = 0;
    size_t first_visible = 0;
    size_t limit = kDefaultEditLimit;
    char password_char = 0;
    bool modified = false;
    bool focused = false;
    bool mouse_selecting = false;

    size_t SelectionStart() const { return anchor < caret ? anchor : caret; }
    size_t SelectionEnd() const { return anchor < caret ? caret : anchor; }
    bool HasSelection() const { return anchor != caret; }
};

// Measures what an edit shows, through a DC of the edit with its font.
class EditView {
public:
    EditView(HWND hwnd, const EditState& state);

    // The text as shown: the characters, or one mask per character.
    std::string_view Shown() const { return shown_; }
    // Width in pixels of the shown characters [from, to).
    int Extent(size_t from, size_t to) const;
    // Room for text between the margins.
    int Room() const;
    // The character boundary nearest to client x, with the text scrolled to first_visible.
    size_t PositionAt(int x, size_t first_visible) const;
    // first_visible moved, with ES_AUTOHSCROLL, so that the caret is inside the room.
    size_t ScrolledFor(size_t caret, size_t first_visible) const;

    void Paint(HDC hdc, const EditState& state, bool enabled, bool border) const;

private:
    HWND hwnd_;
    ControlDC dc_;
    std::string masks_;
    std::string_view shown_;
    RECT client_{};
    int text_height_ = 0;
    int left_ = 0;   // client x of the first visible character
    int right_ = 0;  // client x where the room ends
};

}  // namespace win16::user::controls
