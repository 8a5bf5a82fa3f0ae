/*
 * Runs a single-line edit control whose characters, selection, scroll position and flags live in
 * one EditState per window, not in the window's own text. EditProc passes messages on to handlers,
 * which look the state up by window handle, since a message sent meanwhile may have removed it.
 * Typing and EM_REPLACESEL go through ReplaceSelection, deletions through DeleteRange, caret keys
 * and the mouse through MoveCaret. An edit changes the state first, then brings the caret into
 * view, and redraws and notifies the parent last, because the parent may destroy the control in
 * reply.
 */
#include "win16/user/controls/control_edit.h"

#include <algorithm>
#include <cstring>

#include "win16/kernel.h"
#include "win16/user/controls/control_common.h"
#include "win16/user/controls/control_edit_view.h"
#include "win16/user/far_pointer.h"

namespace win16::user::controls {

namespace {

constexpr size_t kLargestLimit = 0xFFFF;

StateTable<EditState>& Edits()
{
    static StateTable<EditState> table;
    return table;
}

// Windows-1252 characters that can be typed: everything from the space up, apart from DEL and the
// five codes the code page leaves unassigned.
bool IsTypeable(BYTE ch)
{
    if (ch < 0x20 || ch == 0x7F)
        return false;
    return ch != 0x81 && ch != 0x8D && ch != 0x8F && ch != 0x90 && ch != 0x9D;
}

// Call this after the text, caret, font or password character has changed and before the redraw,
// since the view works out the scroll from them.
void KeepCaretVisible(HWND hwnd, EditState& state)
{
    if (!(StyleOf(hwnd) & ES_AUTOHSCROLL)) {
        state.first_visible = 0;
        return;
    }
    const EditView view(hwnd, state);
    state.first_visible = view.ScrolledFor(state.caret, state.first_visible);
}

// The parent may destroy the edit while it handles either notification, so callers must not use
// their state pointer after this.
void Changed(HWND hwnd)
{
    Redraw(hwnd);
    NotifyParent(hwnd, EN_UPDATE);
    NotifyParent(hwnd, EN_CHANGE);
}

// Replaces the selection with insert, as far as the limit and, without ES_AUTOHSCROLL, the width
// allow; what does not fit is refused and the parent hears EN_MAXTEXT.
void ReplaceSelection(HWND hwnd, std::string_view insert)
{
    EditState* state = Edits().Find(hwnd);
    if (state == nullptr)
        return;
    const size_t from = state->SelectionStart();
    const size_t removed = state->SelectionEnd() - from;
    const size_t kept = state->text.Length() - removed;
    bool refused = false;
    // With 8 characters, 2 of them selected, and a limit of 10, 6 are kept, so an insert of 6 is
    // cut to 4. A limit set below the kept length leaves room for none.
    if (kept + insert.size() > state->limit) {
        insert = insert.substr(0, state->limit > kept ? state->limit - kept : 0);
        refused = true;
    }
    if (!insert.empty() && !(StyleOf(hwnd) & ES_AUTOHSCROLL)) {
        const size_t original = insert.size();
        while (!insert.empty()) {
            // The would-be text is measured in a separate state with the same font and password
            // character, so the real one stays untouched until the length is settled. Each round
            // that is too wide drops the last character.
            EditState trial;
            trial.password_char = state->password_char;
            trial.font = state->font;
            trial.text.Assign(state->text.View().substr(0, from));
            trial.text.Replace(from, 0, insert);
            trial.text.Replace(from + insert.size(), 0, state->text.View().substr(from + removed));
            const EditView view(hwnd, trial);
            if (view.Extent(0, trial.text.Length()) <= view.Room())
                break;
            insert.remove_suffix(1);
        }
        refused = refused || insert.size() != original;
    }
    // A refused insert cut down to nothing leaves the selection in place. One that was empty from
    // the start and not refused goes on and deletes the selection, if there is one.
    if (insert.empty() && (refused || removed == 0)) {
        if (refused)
            NotifyParent(hwnd, EN_MAXTEXT);
        return;
    }
    state->text.Replace(from, removed, insert);
    state->anchor = state->caret = from + insert.size();
    state->modified = true;
    KeepCaretVisible(hwnd, *state);
    Changed(hwnd);
    if (refused)
        NotifyParent(hwnd, EN_MAXTEXT);
}

// The end is exclusive: Backspace with the caret at 5 passes 4 and 5, which removes the character
// at index 4 and leaves the caret at 4. An empty range returns without a notification.
void DeleteRange(HWND hwnd, size_t from, size_t to)
{
    EditState* state = Edits().Find(hwnd);
    if (state == nullptr || from >= to)
        return;
    state->text.Replace(from, to - from, {});
    state->anchor = state->caret = from;
    state->modified = true;
    KeepCaretVisible(hwnd, *state);
    Changed(hwnd);
}

// Clamping here lets callers pass a position past the end, as VK_RIGHT does with caret + 1. With
// extend the anchor stays: anchor 2 and caret 5 moved to 7 select from 2 to 7.
void MoveCaret(HWND hwnd, size_t position, bool extend)
{
    EditState* state = Edits().Find(hwnd);
    if (state == nullptr)
        return;
    state->caret = std::min(position, state->text.Length());
    if (!extend)
        state->anchor = state->caret;
    KeepCaretVisible(hwnd, *state);
    Redraw(hwnd);
}

LRESULT OnChar(HWND hwnd, WPARAM wParam)
{
    EditState* state = Edits().Find(hwnd);
    if (state == nullptr)
        return 0;
    const BYTE ch = LOBYTE(wParam);
    // Backspace is 0x08, which IsTypeable rejects, so it has to be handled first.
    if (ch == VK_BACK) {
        if (state->HasSelection())
            DeleteRange(hwnd, state->SelectionStart(), state->SelectionEnd());
        else if (state->caret > 0)
            DeleteRange(hwnd, state->caret - 1, state->caret);
        return 0;
    }
    if (!IsTypeable(ch))
        return 0;
    char typed[2] = {static_cast<char>(ch), '\0'};
    const DWORD style = StyleOf(hwnd);
    if (style & ES_UPPERCASE)
        AnsiUpper(typed);
    else if (style & ES_LOWERCASE)
        AnsiLower(typed);
    ReplaceSelection(hwnd, std::string_view(typed, 1));
    return 0;
}

LRESULT OnKeyDown(HWND hwnd, WPARAM key)
{
    EditState* state = Edits().Find(hwnd);
    if (state == nullptr)
        return 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
    case VK_LEFT:
        MoveCaret(hwnd, state->caret > 0 ? state->caret - 1 : 0, shift);
        break;
    case VK_RIGHT:
        MoveCaret(hwnd, state->caret + 1, shift);
        break;
    case VK_HOME:
        MoveCaret(hwnd, 0, shift);
        break;
    case VK_END:
        MoveCaret(hwnd, state->text.Length(), shift);
        break;
    case VK_DELETE:
        if (state->HasSelection())
            DeleteRange(hwnd, state->SelectionStart(), state->SelectionEnd());
        else
            DeleteRange(hwnd, state->caret, state->caret + 1);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT OnSetText(HWND hwnd, LPARAM lParam)
{
    EditState* state = Edits().Find(hwnd);
    if (state == nullptr)
        return FALSE;
    const LPCSTR text = TextOfToken(lParam);
    // A null text clears the edit; a string_view must not be built from a null pointer. The limit
    // is not applied here, only in ReplaceSelection.
    state->text.Assign(text != nullptr ? std::string_view(text) : std::string_view());
    state->anchor = state->caret = 0;
    state->first_visible = 0;
    state->modified = false;
    Changed(hwnd);
    return TRUE;
}

LRESULT OnGetText(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const EditState* state = Edits().Find(hwnd);
    const LPSTR buffer = BufferOfToken(lParam);
    // wParam counts the terminator: 10 characters with wParam 5 copy 4 and return 4. At 0 there is
    // no room even for the terminator, and the subtraction below would wrap.
    if (state == nullptr || buffer == nullptr || wParam == 0)
        return 0;
    const size_t count = std::min<size_t>(state->text.Length(), wParam - 1u);
    std::memcpy(buffer, state->text.Data(), count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

LRESULT OnCreate(HWND hwnd, LPARAM lParam)
{
    const auto* create = FarPointerTo<const CREATESTRUCT>(lParam);
    EditState* state = Edits().Find(hwnd);
    if (state == nullptr)
        return -1;
    if (create != nullptr && create->lpszName != nullptr)
        state->text.Assign(create->lpszName);
    if (StyleOf(hwnd) & ES_PASSWORD)
        state->password_char = '*';
    // The edit keeps its own characters; the window's copy is emptied.
    FarPointer empty("");
    // Goes straight to DefWindowProc because a WM_SETTEXT sent to the edit would land in OnSetText
    // and replace the text just assigned.
    DefWindowProc(hwnd, WM_SETTEXT, 0, empty.Token());
    return 0;
}

LRESULT OnSetSel(HWND hwnd, LPARAM lParam)
{
    EditState* state = Edits().Find(hwnd);
    if (state == nullptr)
        return 0;
    const WORD start = LOWORD(lParam);
    const WORD end = HIWORD(lParam);
    const size_t length = state->text.Length();
    // A start of 0xFFFF drops the selection and leaves the caret where it is. Otherwise both ends
    // are clamped: 0 and 0xFFFF on 5 characters give anchor 0 and caret 5, selecting everything.
    if (start == 0xFFFF) {
        state->anchor = state->caret;
    } else {
        state->anchor = std::min<size_t>(start, length);
        state->caret = std::min<size_t>(end, length);
    }
    KeepCaretVisible(hwnd, *state);
    Redraw(hwnd);
    return 0;
}

void OnButtonDown(HWND hwnd, LPARAM lParam)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    // Looked up only now, since SetFocus can make OnFocus notify the parent, which may destroy the
    // edit.
    EditState* state = Edits().Find(hwnd);
    if (state == nullptr)
        return;
    size_t position = 0;
    {
        const EditView view(hwnd, *state);
        position = view.PositionAt(PointOf(lParam).x, state->first_visible);
    }
    state->mouse_selecting = true;
    SetCapture(hwnd);
    MoveCaret(hwnd, position, GetKeyState(VK_SHIFT) < 0);
}

void OnMouseMove(HWND hwnd, LPARAM lParam)
{
    EditState* state = Edits().Find(hwnd);
    if (state == nullptr || !state->mouse_selecting)
        return;
    size_t position = 0;
    {
        const EditView view(hwnd, *state);
        position = view.PositionAt(PointOf(lParam).x, state->first_visible);
    }
    if (position != state->caret)
        MoveCaret(hwnd, position, true);
}

void EndMouseSelection(HWND hwnd)
{
    EditState* state = Edits().Find(hwnd);
    if (state == nullptr || !state->mouse_selecting)
        return;
    state->mouse_selecting = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
}

void OnFocus(HWND hwnd, bool focused)
{
    EditState* state = Edits().Find(hwnd);
    if (state == nullptr)
        return;
    state->focused = focused;
    // Without this, an edit that lost the focus in mid-drag would keep the capture and go on
    // selecting.
    if (!focused)
        EndMouseSelection(hwnd);
    Redraw(hwnd);
    NotifyParent(hwnd, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

void Paint(HWND hwnd)
{
    const EditState* state = Edits().Find(hwnd);
    if (state == nullptr)
        return;
    PaintDC dc(hwnd, state->font);
    if (dc.Handle() == 0)
        return;
    const EditView view(hwnd, *state);
    view.Paint(dc.Handle(), *state, IsEnabled(hwnd), (StyleOf(hwnd) & WS_BORDER) != 0);
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (const auto answer = OnCommonMessage(Edits(), hwnd, msg, wParam, lParam))
        return *answer;
    switch (msg) {
    case WM_CREATE:
        return OnCreate(hwnd, lParam);
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_SETTEXT:
        return OnSetText(hwnd, lParam);
    case WM_GETTEXT:
        return OnGetText(hwnd, wParam, lParam);
    case WM_GETTEXTLENGTH:
        // OnCreate empties the window's own copy of the text, so the length has to come from the
        // state.
        if (const EditState* state = Edits().Find(hwnd))
            return static_cast<LRESULT>(state->text.Length());
        return 0;
    case WM_CHAR:
        return OnChar(hwnd, wParam);
    case WM_KEYDOWN:
        return OnKeyDown(hwnd, wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(hwnd, lParam);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, lParam);
        return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        EndMouseSelection(hwnd);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        OnFocus(hwnd, msg == WM_SETFOCUS);
        return 0;
    case WM_ENABLE:
        Redraw(hwnd);
        return 0;
    case WM_SETFONT:
        // New character widths can push the caret out of view, so the scroll is fitted before
        // OnSetFont redraws.
        return OnSetFont(Edits(), hwnd, wParam, lParam, [hwnd](EditState& state) { KeepCaretVisible(hwnd, state); });
    case WM_GETFONT:
        return OnGetFont(Edits(), hwnd);
    case WM_GETDLGCODE:
        // Arrows and characters come to the edit, while Tab and Enter stay with the dialog;
        // DLGC_HASSETSEL tells the dialog it may send EM_SETSEL.
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case EM_GETSEL:
        if (const EditState* state = Edits().Find(hwnd))
            return MAKELONG(state->SelectionStart(), state->SelectionEnd());
        return 0;
    case EM_SETSEL:
        return OnSetSel(hwnd, lParam);
    case EM_REPLACESEL:
        if (const LPCSTR text = TextOfToken(lParam))
            ReplaceSelection(hwnd, text);
        return 0;
    case EM_LIMITTEXT:
        // A new limit does not shorten text already there; it only binds later insertions.
        if (EditState* state = Edits().Find(hwnd))
            state->limit = wParam == 0 ? kLargestLimit : wParam;
        return 0;
    case EM_SETPASSWORDCHAR:
        if (EditState* state = Edits().Find(hwnd)) {
            state->password_char = static_cast<char>(LOBYTE(wParam));
            KeepCaretVisible(hwnd, *state);
            Redraw(hwnd);
        }
        return 0;
    case EM_GETMODIFY:
        if (const EditState* state = Edits().Find(hwnd))
            return state->modified ? TRUE : FALSE;
        return 0;
    case EM_SETMODIFY:
        if (EditState* state = Edits().Find(hwnd))
            state->modified = wParam != 0;
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void ForgetEdits() { Edits().Clear(); }

namespace testing {
// The view points into the edit's own storage, so it goes stale once the text grows or the edit is
// destroyed.
std::string_view EditStorage(HWND hwnd)
{
    const EditState* state = Edits().Find(hwnd);
    if (state == nullptr)
        return {};
    return {state->text.Storage().data(), state->text.Storage().size()};
}
}  // namespace testing

}  // namespace win16::user::controls
