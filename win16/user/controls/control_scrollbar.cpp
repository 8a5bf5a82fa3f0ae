/*
 * Runs scroll bar windows: range, position and press are kept per window in one table, and mouse,
 * keys and timer ticks become WM_HSCROLL or WM_VSCROLL messages to the parent. A press begins in
 * OnButtonDown, goes on through OnMouseMove and OnTimer, and finishes in EndPress. User input
 * never changes the stored position; only SetScrollPos and SetScrollRange do, and a dragged thumb
 * is drawn from a separate tracking position. Sending to the parent can run arbitrary code, so the
 * state is looked up again after a send instead of being kept.
 */
#include "win16/user/controls/control_scrollbar.h"

#include <algorithm>

#include "win16/user/classic_painter.h"
#include "win16/user/controls/control_common.h"
#include "win16/user/controls/control_scrollbar_layout.h"

namespace win16::user::controls {

namespace {

constexpr UINT kRepeatTimer = 1;
// The longer first wait lets a short click give a single step; after it, repeats come about 20
// times a second.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 50;

struct ScrollState {
    INT min = 0;
    INT max = 0;
    INT pos = 0;
    ScrollPart pressed = ScrollPart::None;  // the part a press of the left button is held on
    bool over_pressed = false;               // the pointer is over that part now
    POINT pointer{};                         // where the pointer was last seen, client coordinates
    int grab = 0;                            // pointer offset into the thumb at the press
    INT track_pos = 0;                       // the position under the dragged thumb
    bool focused = false;
};

StateTable<ScrollState>& ScrollBars()
{
    static StateTable<ScrollState> table;
    return table;
}

bool IsVertical(HWND hwnd) { return (StyleOf(hwnd) & SBS_VERT) != 0; }

// Built anew from the client area and state at each call, so painting and hit testing agree after
// a resize or a change of range.
ScrollLayout LayoutOf(HWND hwnd, const ScrollState& state)
{
    const INT shown = state.pressed == ScrollPart::Thumb ? state.track_pos : state.pos;
    return ScrollLayout(ClientRectOf(hwnd), IsVertical(hwnd), state.min, state.max, shown);
}

void Tell(HWND hwnd, WORD code, INT pos)
{
    const HWND parent = GetParent(hwnd);
    // The low word of lParam carries the position and the high word the bar's handle, by which a
    // parent with several bars tells them apart.
    if (parent != 0)
        SendMessage(parent, IsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, code, MAKELONG(pos, hwnd));
}

// Reads the position at the moment of sending, so it includes what the parent set in answer to an
// earlier message. A bar that has gone by then sends nothing.
void TellCurrent(HWND hwnd, WORD code)
{
    if (const ScrollState* state = ScrollBars().Find(hwnd))
        Tell(hwnd, code, state->pos);
}

WORD CodeOf(ScrollPart part)
{
    switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    // Thumb and None end up here, but both callers turn those parts away before asking.
    default: return SB_ENDSCROLL;
    }
}

void Paint(HWND hwnd, HDC hdc, const ScrollState& state)
{
    classic::TextColours keep(hdc);
    const HBRUSH track = AskControlColour(hwnd, hdc, CTLCOLOR_SCROLLBAR);
    const ScrollLayout layout = LayoutOf(hwnd, state);
    const bool vertical = IsVertical(hwnd);
    // An empty range, such as the initial 0 to 0, is drawn like a disabled bar, without a thumb.
    const bool disabled = !IsEnabled(hwnd) || state.max <= state.min;

    classic::FrameSolid(hdc, ClientRectOf(hwnd), GetSysColor(COLOR_WINDOWFRAME));
    // One pixel is left off each long side so that the track does not paint over the frame just
    // drawn.
    const RECT inside = vertical ? classic::Inset(layout.Track(), 1, 0) : classic::Inset(layout.Track(), 0, 1);
    FillRect(hdc, &inside, track);
    if (state.over_pressed && (state.pressed == ScrollPart::PageUp || state.pressed == ScrollPart::PageDown)) {
        const RECT page = state.pressed == ScrollPart::PageUp ? layout.PageUpArea() : layout.PageDownArea();
        RECT shown{};
        if (IntersectRect(&shown, &page, &inside))
            InvertRect(hdc, &shown);
    }
    using classic::ArrowDirection;
    classic::DrawScrollArrow(hdc, layout.LineUpBox(), vertical ? ArrowDirection::Up : ArrowDirection::Left,
                             state.over_pressed && state.pressed == ScrollPart::LineUp, disabled);
    classic::DrawScrollArrow(hdc, layout.LineDownBox(), vertical ? ArrowDirection::Down : ArrowDirection::Right,
                             state.over_pressed && state.pressed == ScrollPart::LineDown, disabled);
    // Drawn last because at either end of its travel the thumb covers one pixel of an arrow box.
    if (!disabled && layout.HasThumb())
        classic::DrawScrollThumb(hdc, layout.ThumbBox(), state.focused);
}

void OnButtonDown(HWND hwnd, LPARAM lParam)
{
    // Done before the state is looked up, since a change of focus sends messages that can alter or
    // remove it.
    if ((StyleOf(hwnd) & WS_TABSTOP) && GetFocus() != hwnd)
        SetFocus(hwnd);
    ScrollState* state = ScrollBars().Find(hwnd);
    // A second press is ignored while one is held, so the first keeps its part and its timer.
    if (state == nullptr || state->pressed != ScrollPart::None)
        return;
    const POINT pt = PointOf(lParam);
    const ScrollLayout layout = LayoutOf(hwnd, *state);
    const ScrollPart part = layout.HitTest(pt);
    if (part == ScrollPart::None)
        return;
    state->pressed = part;
    state->over_pressed = true;
    state->pointer = pt;
    SetCapture(hwnd);
    if (part == ScrollPart::Thumb) {
        // Keeps the same point of the thumb under the pointer: a press at 50 on a thumb starting
        // at 45 gives 5, and moving to 60 then asks for a start of 55.
        state->grab = layout.Along(pt) - layout.ThumbStart();
        // Must be set before the redraw, as the layout uses it once the thumb is the pressed part.
        state->track_pos = state->pos;
        Redraw(hwnd);
        return;
    }
    Redraw(hwnd);
    // Started before the parent is told, so that if the parent's handling ends the press, EndPress
    // stops this timer too.
    SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
    TellCurrent(hwnd, CodeOf(part));
}

void OnMouseMove(HWND hwnd, LPARAM lParam)
{
    ScrollState* state = ScrollBars().Find(hwnd);
    if (state == nullptr || state->pressed == ScrollPart::None)
        return;
    const POINT pt = PointOf(lParam);
    state->pointer = pt;
    const ScrollLayout layout = LayoutOf(hwnd, *state);
    if (state->pressed == ScrollPart::Thumb) {
        const INT pos = static_cast<INT>(layout.PositionForThumbAt(layout.Along(pt) - state->grab));
        // Pixel moves that give the same position send nothing, so the parent hears only of real
        // changes.
        if (pos == state->track_pos)
            return;
        state->track_pos = pos;
        Redraw(hwnd);
        Tell(hwnd, SB_THUMBTRACK, pos);
        return;
    }
    // Leaving the part only lifts its highlight. The press and the timer go on, and repeats resume
    // when the pointer returns.
    const bool over = layout.HitTest(pt) == state->pressed;
    if (over != state->over_pressed) {
        state->over_pressed = over;
        Redraw(hwnd);
    }
}

// Repeats go on while the pointer stays over the pressed part; a page press thus stops once the
// parent has moved the thumb up to the pointer.
void OnTimer(HWND hwnd, WPARAM id)
{
    ScrollState* state = ScrollBars().Find(hwnd);
    if (state == nullptr || id != kRepeatTimer)
        return;
    const ScrollPart part = state->pressed;
    if (part == ScrollPart::None || part == ScrollPart::Thumb) {
        KillTimer(hwnd, kRepeatTimer);
        return;
    }
    // Setting the same timer id again replaces the first wait with the short interval.
    SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
    // The last seen pointer is tested against a new layout, since the thumb may have moved under a
    // mouse that kept still.
    const bool over = LayoutOf(hwnd, *state).HitTest(state->pointer) == part;
    if (over != state->over_pressed) {
        state->over_pressed = over;
        Redraw(hwnd);
    }
    if (over)
        TellCurrent(hwnd, CodeOf(part));
}

// Clears the press before releasing the capture and telling the parent, so that a nested call
// finds nothing held and the parent is not told twice. With tell false the press is dropped
// silently.
void EndPress(HWND hwnd, bool tell)
{
    ScrollState* state = ScrollBars().Find(hwnd);
    if (state == nullptr || state->pressed == ScrollPart::None)
        return;
    const ScrollPart part = state->pressed;
    const INT track_pos = state->track_pos;
    state->pressed = ScrollPart::None;
    state->over_pressed = false;
    KillTimer(hwnd, kRepeatTimer);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    Redraw(hwnd);
    if (!tell)
        return;
    // A dropped thumb reports the position it was dragged to. From here the bar shows pos again,
    // so the thumb jumps back unless the parent sets the new position.
    if (part == ScrollPart::Thumb)
        Tell(hwnd, SB_THUMBPOSITION, track_pos);
    TellCurrent(hwnd, SB_ENDSCROLL);
}

// Each key acts as a complete press, a code followed by SB_ENDSCROLL. Both pairs of arrow keys
// work whichever way the bar lies, and SB_TOP and SB_BOTTOM carry the current position, not the
// end of the range.
void OnKeyDown(HWND hwnd, WPARAM key)
{
    WORD code = 0;
    switch (key) {
    case VK_LEFT:
    case VK_UP: code = SB_LINEUP; break;
    case VK_RIGHT:
    case VK_DOWN: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return;
    }
    TellCurrent(hwnd, code);
    TellCurrent(hwnd, SB_ENDSCROLL);
}

void OnFocus(HWND hwnd, bool focused)
{
    ScrollState* state = ScrollBars().Find(hwnd);
    if (state == nullptr)
        return;
    state->focused = focused;
    Redraw(hwnd);
}

// Any bar other than SB_CTL has no state here, so the four functions below then do nothing or
// answer 0.
ScrollState* ControlBar(HWND hwnd, INT bar) { return bar == SB_CTL ? ScrollBars().Find(hwnd) : nullptr; }

}  // namespace

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (const auto answer = OnCommonMessage(ScrollBars(), hwnd, msg, wParam, lParam))
        return *answer;
    switch (msg) {
    case WM_PAINT:
        PaintControl(ScrollBars(), hwnd, Paint);
        return 0;
    case WM_ENABLE:
        // A disabled window gets no button-up message, so a press still held has to end now.
        if (wParam == FALSE)
            EndPress(hwnd, true);
        Redraw(hwnd);
        return 0;
    case WM_CANCELMODE:
        EndPress(hwnd, true);
        return 0;
    case WM_GETDLGCODE:
        // Keeps a dialog from taking the arrow keys to move between its controls.
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        OnFocus(hwnd, msg == WM_SETFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click; without this case, fast clicking
    // would lose every other step.
    case WM_LBUTTONDBLCLK:
        OnButtonDown(hwnd, lParam);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, lParam);
        return 0;
    case WM_LBUTTONUP:
        EndPress(hwnd, true);
        return 0;
    case WM_TIMER:
        OnTimer(hwnd, wParam);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(hwnd, wParam);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void ForgetScrollBars() { ScrollBars().Clear(); }

}  // namespace win16::user::controls

using win16::user::controls::Redraw;

INT SetScrollPos(HWND hwnd, INT fnBar, INT nPos, BOOL fRepaint)
{
    auto* state = win16::user::controls::ControlBar(hwnd, fnBar);
    if (state == nullptr)
        return 0;
    const INT previous = state->pos;
    // std::clamp needs its low bound not above its high one. A reversed range such as 10 to 3
    // therefore acts as 10 to 10.
    state->pos = std::clamp(nPos, state->min, std::max(state->min, state->max));
    if (fRepaint)
        Redraw(hwnd);
    return previous;
}

INT GetScrollPos(HWND hwnd, INT fnBar)
{
    const auto* state = win16::user::controls::ControlBar(hwnd, fnBar);
    return state != nullptr ? state->pos : 0;
}

void SetScrollRange(HWND hwnd, INT fnBar, INT nMin, INT nMax, BOOL fRedraw)
{
    auto* state = win16::user::controls::ControlBar(hwnd, fnBar);
    if (state == nullptr)
        return;
    state->min = nMin;
    state->max = nMax;
    // The position follows a shrinking range: 80 becomes 50 when the range is set to 0 to 50.
    state->pos = std::clamp(state->pos, nMin, std::max(nMin, nMax));
    if (fRedraw)
        Redraw(hwnd);
}

void GetScrollRange(HWND hwnd, INT fnBar, LPINT lpnMinPos, LPINT lpnMaxPos)
{
    const auto* state = win16::user::controls::ControlBar(hwnd, fnBar);
    // Either pointer may be null, and a bar without state reports 0 to 0.
    if (lpnMinPos != nullptr)
        *lpnMinPos = state != nullptr ? state->min : 0;
    if (lpnMaxPos != nullptr)
        *lpnMaxPos = state != nullptr ? state->max : 0;
}
