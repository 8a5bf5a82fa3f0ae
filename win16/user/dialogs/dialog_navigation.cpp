/*
 * Answers where keyboard input goes in a dialog and acts on it, asking each control by message
 * what it is. Searches work on a copied list of the dialog's children, whose order is the template
 * order, and identify a control by its WM_GETDLGCODE answer together with its style bits. Tab and
 * group moves only return a window; giving the focus goes through FocusControl, which then has
 * TrackFocus record the new holder in the dialog's state and redraw the default push button
 * frames. Mnemonics take two steps: FindMnemonic picks the control, ActivateMnemonic presses,
 * toggles or focuses it.
 */
#include "win16/user/dialogs/dialog_navigation.h"

#include <algorithm>
#include <string>

#include "win16/core/ansi_case.h"
#include "win16/user/dialogs/dialog_state.h"
#include "win16/user/far_pointer.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

bool IsTabStop(HWND control) { return (StyleOf(control) & WS_TABSTOP) != 0 && IsUsableControl(control); }

// Controls that can take the focus by arrow keys: not labels or group boxes.
bool CanFocusInGroup(HWND control) { return IsUsableControl(control) && (DialogCodeOf(control) & DLGC_STATIC) == 0; }

// Gives -1 for a window that is not in the list, such as a focus outside the dialog; callers turn
// that into a starting point of their own.
ptrdiff_t IndexOf(const std::vector<HWND>& controls, HWND control)
{
    const auto it = std::find(controls.begin(), controls.end(), control);
    return it == controls.end() ? -1 : it - controls.begin();
}

std::string TextOf(HWND hwnd)
{
    const INT length = GetWindowTextLength(hwnd);
    // One byte more than the length, for the terminator GetWindowText writes; the resize below
    // drops it again. "&Save" needs a buffer of 6 and ends up with size 5.
    std::string text(static_cast<size_t>(std::max<INT>(length, 0)) + 1, '\0');
    const INT got = GetWindowText(hwnd, text.data(), static_cast<INT>(text.size()));
    text.resize(static_cast<size_t>(std::max<INT>(got, 0)));
    return text;
}

bool TakesMnemonic(HWND control)
{
    const UINT code = DialogCodeOf(control);
    // The text of such a control is what the user typed, so an '&' in it marks nothing.
    if ((code & (DLGC_WANTCHARS | DLGC_HASSETSEL)) != 0)
        return false;
    if ((code & DLGC_STATIC) != 0 && (code & DLGC_BUTTON) == 0) {
        const DWORD kind = StyleOf(control) & 0x0F;
        // Of the static kinds only labels and group boxes show text with an underlined letter.
        // With SS_NOPREFIX a label shows '&' as an ordinary character, so it has no mnemonic
        // either.
        const bool is_static_text = kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT ||
                                    kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP;
        const bool is_group = kind == BS_GROUPBOX;
        if ((!is_static_text && !is_group) || (is_static_text && (StyleOf(control) & SS_NOPREFIX) != 0))
            return false;
    }
    return true;
}

}  // namespace

std::vector<HWND> DialogControls(HWND dialog)
{
    const Window* w = WindowOf(dialog);
    return w != nullptr ? w->children : std::vector<HWND>{};
}

bool IsUsableControl(HWND control)
{
    const DWORD style = StyleOf(control);
    return IsWindow(control) && (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

UINT DialogCodeOf(HWND control, const MSG* msg)
{
    const FarPointer message(msg);
    return static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, message.Token()));
}

bool IsPushButton(HWND control) { return (DialogCodeOf(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

HWND FirstTabStop(HWND dialog)
{
    for (HWND control : DialogControls(dialog))
        if (IsTabStop(control))
            return control;
    return 0;
}

HWND NextTabStop(HWND dialog, HWND from, bool backwards)
{
    const std::vector<HWND> controls = DialogControls(dialog);
    const ptrdiff_t count = static_cast<ptrdiff_t>(controls.size());
    if (count == 0)
        return 0;
    ptrdiff_t start = IndexOf(controls, from);
    // An unknown start is placed so that the first step lands on an end of the list: index 0 going
    // forwards, the last index going backwards.
    if (start < 0)
        start = backwards ? 0 : count - 1;
    for (ptrdiff_t step = 1; step <= count; ++step) {
        // The remainder of a negative number is negative in C++, hence the second addition: with 4
        // controls, one step back from 0 gives -1, then 3. Since step reaches count, the starting
        // control itself is tried last.
        const ptrdiff_t i = ((backwards ? start - step : start + step) % count + count) % count;
        if (IsTabStop(controls[static_cast<size_t>(i)]))
            return controls[static_cast<size_t>(i)];
    }
    return 0;
}

std::vector<HWND> GroupOf(HWND dialog, HWND control)
{
    const std::vector<HWND> controls = DialogControls(dialog);
    const auto at = std::find(controls.begin(), controls.end(), control);
    if (at == controls.end())
        return {};
    auto first = at;
    while (first != controls.begin() && (StyleOf(*first) & WS_GROUP) == 0)
        --first;
    // The search begins after the control, so its own WS_GROUP does not end its group. With A and
    // D carrying WS_GROUP in A B C D, the group of C is A B C and that of D is D alone.
    const auto end = std::find_if(at + 1, controls.end(), [](HWND c) { return (StyleOf(c) & WS_GROUP) != 0; });
    return std::vector<HWND>(first, end);
}

HWND NextInGroup(HWND dialog, HWND from, bool backwards)
{
    const std::vector<HWND> group = GroupOf(dialog, from);
    const ptrdiff_t at = IndexOf(group, from);
    if (at < 0)
        return 0;
    const ptrdiff_t size = static_cast<ptrdiff_t>(group.size());
    for (ptrdiff_t step = 1; step < size; ++step) {
        const HWND candidate = group[static_cast<size_t>(((at + (backwards ? -step : step)) % size + size) % size)];
        if (CanFocusInGroup(candidate))
            return candidate;
    }
    // No other member can take the focus, so the caller gets the same control back; 0 is kept for
    // a window that is not among the dialog's controls.
    return from;
}

void CheckAutomaticRadio(HWND dialog, HWND radio)
{
    for (HWND control : GroupOf(dialog, radio))
        if (control != radio && (StyleOf(control) & 0x0F) == BS_AUTORADIOBUTTON)
            SendMessage(control, BM_SETCHECK, 0, 0);
    SendMessage(radio, BM_SETCHECK, 1, 0);
}

void FocusControl(HWND dialog, HWND control, bool select_text)
{
    if (!IsWindow(control))
        return;
    SetFocus(control);
    // The end 0x7FFF (32767) lies beyond the edit's default limit of 30000 characters, so the
    // selection covers the whole of such a text.
    if (select_text && (DialogCodeOf(control) & DLGC_HASSETSEL) != 0)
        SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
    TrackFocus(dialog);
}

void TrackFocus(HWND dialog)
{
    DialogState* d = DialogOf(dialog);
    if (d == nullptr)
        return;
    const HWND focus = GetFocus();
    // Focus on the dialog itself or outside it is not recorded, so both fields keep naming the
    // last control that had it. An unchanged focus returns early and spares the round of messages
    // to the buttons.
    if (focus == d->last_focus || focus == dialog || !IsWithin(focus, dialog))
        return;
    d->last_focus = focus;
    d->saved_focus = focus;
    RestyleDefaultButtons(dialog);
}

void RestyleDefaultButtons(HWND dialog)
{
    const DialogState* d = DialogOf(dialog);
    if (d == nullptr)
        return;
    // A focused push button is the one Enter presses, so it is drawn as the default one meanwhile.
    const HWND focus = GetFocus();
    const bool focus_is_push = IsWithin(focus, dialog) && focus != dialog && IsPushButton(focus);
    const WORD default_id = d->default_id;
    for (HWND control : DialogControls(dialog)) {
        const UINT code = DialogCodeOf(control);
        if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0)
            continue;
        const bool wanted = focus_is_push ? control == focus : GetDlgCtrlID(control) == default_id;
        // Sent only on a change, so buttons already drawn correctly do not repaint. With OK as
        // default, focusing Cancel moves the frame to Cancel; focusing an edit afterwards gives it
        // back to OK.
        if (wanted != ((code & DLGC_DEFPUSHBUTTON) != 0))
            SendMessage(control, BM_SETSTYLE, wanted ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

WORD DefaultButtonId(HWND dialog)
{
    const LRESULT answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
    // The low word is an id only when the high word is DC_HASDEFID; otherwise IDOK is returned
    // without checking that such a button exists.
    return HIWORD(answer) == DC_HASDEFID ? LOWORD(answer) : static_cast<WORD>(IDOK);
}

void SendButtonCommand(HWND dialog, HWND button, WORD id)
{
    SendMessage(dialog, WM_COMMAND, id, MAKELONG(button, BN_CLICKED));
}

char MnemonicOf(LPCSTR text)
{
    if (text == nullptr)
        return 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p != '&')
            continue;
        // A doubled '&' stands for a literal one, and both characters are skipped: "A&&B &Cut"
        // yields 'C'. A lone '&' at the end yields 0.
        if (p[1] == '&') {
            ++p;
            continue;
        }
        return p[1] == '\0' ? 0 : win16::AnsiUpperChar(p[1]);
    }
    return 0;
}

HWND FindMnemonic(HWND dialog, char letter)
{
    const char wanted = win16::AnsiUpperChar(letter);
    // MnemonicOf returns 0 for a text without a mnemonic, so a wanted letter of 0 would match
    // every such control.
    if (wanted == 0 || wanted == ' ')
        return 0;
    const std::vector<HWND> controls = DialogControls(dialog);
    const ptrdiff_t count = static_cast<ptrdiff_t>(controls.size());
    ptrdiff_t start = IndexOf(controls, GetFocus());
    if (start < 0)
        start = count - 1;
    // Starting after the focus lets repeated presses cycle through controls sharing a letter, the
    // focused one being tried last. With no controls the loop does not run, so there is no
    // division by zero.
    for (ptrdiff_t step = 1; step <= count; ++step) {
        const HWND control = controls[static_cast<size_t>((start + step) % count)];
        if (!IsUsableControl(control) || !TakesMnemonic(control))
            continue;
        if (MnemonicOf(TextOf(control).c_str()) == wanted)
            return control;
    }
    return 0;
}

void ActivateMnemonic(HWND dialog, HWND control)
{
    const UINT code = DialogCodeOf(control);
    const WORD id = static_cast<WORD>(GetDlgCtrlID(control));
    // Tested before DLGC_BUTTON, which push buttons report as well. A push button gets its command
    // without taking the focus.
    if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
        SendButtonCommand(dialog, control, id);
        return;
    }
    if ((code & DLGC_BUTTON) != 0) {
        FocusControl(dialog, control, false);
        const DWORD kind = StyleOf(control) & 0x0F;
        // The check changes before the command is sent, so the dialog's handler already reads the
        // new state. Button kinds that are not automatic only get the focus and the command.
        if (kind == BS_AUTOCHECKBOX)
            SendMessage(control, BM_SETCHECK, SendMessage(control, BM_GETCHECK, 0, 0) == 0 ? 1 : 0, 0);
        else if (kind == BS_AUTORADIOBUTTON)
            CheckAutomaticRadio(dialog, control);
        SendButtonCommand(dialog, control, id);
        return;
    }
    if ((code & DLGC_STATIC) != 0) {
        const std::vector<HWND> controls = DialogControls(dialog);
        const ptrdiff_t at = IndexOf(controls, control);
        // Looks only forward, without wrapping: a label with no usable tab stop after it does
        // nothing. An index of -1 would start the search at 0.
        for (size_t i = static_cast<size_t>(at) + 1; i < controls.size(); ++i) {
            if (IsTabStop(controls[i])) {
                FocusControl(dialog, controls[i], true);
                return;
            }
        }
        return;
    }
    FocusControl(dialog, control, true);
}

}  // namespace win16::user
