/*
 * Keeps one shared record for the whole process: the state of each attached dialog by window
 * handle, and the list of dialogs whose loops run. The two parts are independent, since
 * AttachDialog and DetachDialog touch only the map and a RunningDialog object touches only the
 * list.
 */
#include "win16/user/dialogs/dialog_state.h"

#include <algorithm>
#include <map>

#include "win16/gdi.h"

namespace win16::user {

namespace {

struct Dialogs {
    std::map<HWND, DialogState> states;
    std::vector<HWND> running;  // innermost first
};

Dialogs& TheDialogs()
{
    static Dialogs dialogs;
    return dialogs;
}

}  // namespace

// The pointer survives other dialogs coming and going, as map nodes do not move, but not the
// detaching of its own dialog.
DialogState* DialogOf(HWND hwnd)
{
    auto& states = TheDialogs().states;
    auto it = states.find(hwnd);
    return it == states.end() ? nullptr : &it->second;
}

void AttachDialog(HWND hwnd, DialogState state) { TheDialogs().states[hwnd] = state; }

void DetachDialog(HWND hwnd)
{
    auto& states = TheDialogs().states;
    auto it = states.find(hwnd);
    if (it == states.end())
        return;
    if (it->second.font != 0)
        DeleteObject(it->second.font);
    states.erase(it);
}

const std::vector<HWND>& RunningDialogs() { return TheDialogs().running; }

RunningDialog::RunningDialog(HWND hwnd) : hwnd_(hwnd)
{
    auto& running = TheDialogs().running;
    running.insert(running.begin(), hwnd);
}

RunningDialog::~RunningDialog()
{
    auto& running = TheDialogs().running;
    // Searched by handle, so loops need not end in strict order and a list emptied by
    // ResetDialogStates does no harm.
    if (auto it = std::find(running.begin(), running.end(), hwnd_); it != running.end())
        running.erase(it);
}

size_t DialogCount() { return TheDialogs().states.size(); }

void ResetDialogStates() { TheDialogs() = Dialogs{}; }

}  // namespace win16::user
