#pragma once
// Moving through a dialog's controls: template order (the order of its children), tab stops,
// groups, the default push button, and mnemonics.
#include <vector>

#include "win16/user.h"

namespace win16::user {

// The dialog's controls in template order.
std::vector<HWND> DialogControls(HWND dialog);
// Visible and enabled by its own style (the dialog itself may still be hidden).
bool IsUsableControl(HWND control);
UINT DialogCodeOf(HWND control, const MSG* msg = nullptr);
bool IsPushButton(HWND control);

HWND FirstTabStop(HWND dialog);
// The next (or previous) usable tab stop after from, wrapping around; from itself when alone.
HWND NextTabStop(HWND dialog, HWND from, bool backwards);
// The controls of control's group, in template order: from the WS_GROUP control at or before it
// (else the first control) up to the next WS_GROUP control.
std::vector<HWND> GroupOf(HWND dialog, HWND control);
// The next (or previous) usable control of from's group, wrapping inside it.
HWND NextInGroup(HWND dialog, HWND from, bool backwards);
// An automatic radio button chosen: it is checked and the other automatic radio buttons of its
// group are unchecked.
void CheckAutomaticRadio(HWND dialog, HWND radio);

// Gives a control the focus as the dialog manager does: an edit has its text selected when asked.
void FocusControl(HWND dialog, HWND control, bool select_text);
// Notes where the focus is now; the push button holding it is drawn as the default one.
void TrackFocus(HWND dialog);
// Draws the default push button (or the focused push button) with the default frame, the others
// without.
void RestyleDefaultButtons(HWND dialog);

// The id of the default push button (DM_GETDEFID, else IDOK).
WORD DefaultButtonId(HWND dialog);
// Sends the command of a button as its click would.
void SendButtonCommand(HWND dialog, HWND button, WORD id);

// The letter after the single '&' of a text, upper-cased; 0 when there is none.
char MnemonicOf(LPCSTR text);
// The usable control whose text carries the mnemonic, searching after the focus; 0 when none.
HWND FindMnemonic(HWND dialog, char letter);
// What a mnemonic does to its control: a push button is pressed, a check box focused and toggled,
// a label passes the focus to the next tab stop after it.
void ActivateMnemonic(HWND dialog, HWND control);

}  // namespace win16::user
