#pragma once
// What the standard controls share: per-window state kept beside the window, the DCs they draw
// through with their font selected, the colours their parent gives them, and notifications.
#include <optional>
#include <string>
#include <unordered_map>

#include "win16/gdi.h"
#include "win16/user.h"

namespace win16::user::controls {

// State of each window of one control class, created at WM_NCCREATE and dropped at WM_NCDESTROY.
// A reference must not be held across a message sent to another window: the window may be gone
// when the send returns, so look it up again.
template <typename State>
class StateTable {
public:
    State& Create(HWND hwnd) { return states_[hwnd] = State{}; }
    State* Find(HWND hwnd)
    {
        auto it = states_.find(hwnd);
        return it == states_.end() ? nullptr : &it->second;
    }
    void Erase(HWND hwnd) { states_.erase(hwnd); }
    void Clear() { states_.clear(); }

private:
    std::unordered_map<HWND, State> states_;
};

// What every control answers alike: its state made at WM_NCCREATE and dropped at WM_NCDESTROY, and
// no background erase, since its WM_PAINT covers the whole control. Nothing for any other message.
template <typename State>
std::optional<LRESULT> OnCommonMessage(StateTable<State>& table, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCREATE:
        table.Create(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
        table.Erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND:
        return 1;
    }
    return std::nullopt;
}

DWORD StyleOf(HWND hwnd);
// The low bits of the style that pick a control's kind (BS_x, SS_x).
inline WORD KindOf(DWORD style) { return static_cast<WORD>(style & 0x0F); }
RECT ClientRectOf(HWND hwnd);
// The text the window keeps, for the controls that leave theirs to it.
std::string WindowTextOf(HWND hwnd);
// The signed client coordinates a mouse message carries.
POINT PointOf(LPARAM lParam);
bool IsEnabled(HWND hwnd);

// The brush the parent answers WM_CTLCOLOR with; the parent also sets the DC's colours. Without a
// parent, or when the parent answers 0, the platform's defaults apply.
HBRUSH AskControlColour(HWND hwnd, HDC hdc, WORD control_type);

// WM_COMMAND(id, MAKELONG(hwnd, code)) to the parent.
void NotifyParent(HWND hwnd, WORD code);

// The text a WM_SETTEXT or WM_GETTEXT carries, from its lParam token; nullptr for none.
LPCSTR TextOfToken(LPARAM token);
LPSTR BufferOfToken(LPARAM token);

// A DC of the control with its font selected, for measuring and for drawing outside WM_PAINT.
class ControlDC {
public:
    ControlDC(HWND hwnd, HFONT font);
    ~ControlDC();
    ControlDC(const ControlDC&) = delete;
    ControlDC& operator=(const ControlDC&) = delete;

    HDC Handle() const { return hdc_; }

private:
    HWND hwnd_;
    HDC hdc_;
    HGDIOBJ previous_font_ = 0;
};

// BeginPaint/EndPaint with the control's font selected.
class PaintDC {
public:
    PaintDC(HWND hwnd, HFONT font);
    ~PaintDC();
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;

    HDC Handle() const { return ps_.hdc; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HGDIOBJ previous_font_ = 0;
};

// Redraws the whole control now.
void Redraw(HWND hwnd);

// WM_PAINT: paint(hwnd, hdc, state) between BeginPaint and EndPaint, with the control's font
// selected where it keeps one. It paints from a copy of the state, since asking the parent for
// colours may change or destroy the control meanwhile.
template <typename State, typename Paint>
void PaintControl(StateTable<State>& table, HWND hwnd, Paint paint)
{
    const State* found = table.Find(hwnd);
    if (found == nullptr)
        return;
    const State state = *found;
    HFONT font = 0;
    if constexpr (requires { state.font; })
        font = state.font;
    PaintDC dc(hwnd, font);
    if (dc.Handle() != 0)
        paint(hwnd, dc.Handle(), state);
}

// WM_SETTEXT of a control that leaves its text to the window: stored, then shown at once.
LRESULT OnSetWindowText(HWND hwnd, WPARAM wParam, LPARAM lParam);

// WM_SETFONT of a control that keeps its font in its state: fit(state) brings what depends on the
// font up to date before the redraw that lParam may ask for.
template <typename State, typename Fit>
LRESULT OnSetFont(StateTable<State>& table, HWND hwnd, WPARAM wParam, LPARAM lParam, Fit fit)
{
    if (State* state = table.Find(hwnd)) {
        state->font = static_cast<HFONT>(wParam);
        fit(*state);
        if (LOWORD(lParam) != 0)
            Redraw(hwnd);
    }
    return 0;
}

template <typename State>
LRESULT OnSetFont(StateTable<State>& table, HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return OnSetFont(table, hwnd, wParam, lParam, [](State&) {});
}

template <typename State>
LRESULT OnGetFont(StateTable<State>& table, HWND hwnd)
{
    const State* state = table.Find(hwnd);
    return state != nullptr ? state->font : 0;
}

}  // namespace win16::user::controls
