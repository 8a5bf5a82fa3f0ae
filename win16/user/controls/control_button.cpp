/*
 * Implements push buttons, check boxes, radio buttons and group boxes behind one window procedure.
 * ButtonProc offers each message to OnCommonMessage first and then dispatches what is left; the
 * Kind derived from the window style decides how a button paints and whether it takes input. Mouse
 * and space-bar presses share the ButtonState kept per window: pushed follows the press, and a
 * completed press ends in Click, which updates automatic buttons and then notifies the parent.
 * Handlers look the state up by window handle and leave the button alone when there is none.
 */
#include "win16/user/controls/control_button.h"

#include <string>

#include "win16/user/classic_painter.h"
#include "win16/user/controls/control_common.h"
#include "win16/user/dialogs/dialog_navigation.h"

namespace win16::user::controls {

namespace {

// BM_GETSTATE bits above the check state.
constexpr WORD kStatePushed = 0x0004;
constexpr WORD kStateFocus = 0x0008;

constexpr int kCheckTextGap = 4;

// pushed is only the look, while mouse_tracking and space_down tell which kind of press is under
// way. Dragging off the button clears pushed but leaves mouse_tracking set, so dragging back
// presses it in again.
struct ButtonState {
    HFONT font = 0;
    // 0 unchecked, 1 checked, 2 the third state of the 3-state styles.
    WORD check = 0;
    bool pushed = false;         // drawn pressed in
    bool mouse_tracking = false;  // a press of the left button is being followed
    bool space_down = false;
    bool focused = false;
};

StateTable<ButtonState>& Buttons()
{
    static StateTable<ButtonState> table;
    return table;
}

enum class Kind { Push, Check, Group };

Kind KindOfButton(DWORD style)
{
    switch (KindOf(style)) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return Kind::Check;
    case BS_GROUPBOX:
        return Kind::Group;
    // Styles not listed above, BS_PUSHBUTTON and BS_DEFPUSHBUTTON among them, are handled as push
    // buttons.
    default:
        return Kind::Push;
    }
}

bool IsAutomatic(DWORD style)
{
    const WORD kind = KindOf(style);
    return kind == BS_AUTOCHECKBOX || kind == BS_AUTO3STATE || kind == BS_AUTORADIOBUTTON;
}

void DrawFocusAround(HDC hdc, const RECT& text, const RECT& limit)
{
    // One pixel of room on each side of the text, cut back to limit so that a long caption's
    // rectangle stays within the button. Nothing is drawn when the two do not meet.
    RECT focus = classic::Inset(text, -1, -1);
    RECT clipped{};
    if (IntersectRect(&clipped, &focus, &limit))
        classic::DrawFocusRect(hdc, clipped);
}

void PaintPush(HWND hwnd, HDC hdc, const ButtonState& state, DWORD style)
{
    const RECT client = ClientRectOf(hwnd);
    // Made before anything changes the DC's colours, so that the caller's come back at the end of
    // the scope.
    classic::TextColours keep(hdc);
    // The cut corners show the parent's face.
    FillRect(hdc, &client, AskControlColour(hwnd, hdc, CTLCOLOR_BTN));
    const RECT content = classic::DrawPushButton(hdc, client, state.pushed, KindOf(style) == BS_DEFPUSHBUTTON);
    const std::string text = WindowTextOf(hwnd);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    // Drawing and measuring use the same format and area, which keeps the focus rectangle around
    // the caption, also when a press has shifted it.
    constexpr UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    classic::DrawCaption(hdc, content, text.c_str(), format, !IsEnabled(hwnd));
    if (state.focused)
        DrawFocusAround(hdc, classic::MeasureCaption(hdc, content, text.c_str(), format), content);
}

void PaintCheck(HWND hwnd, HDC hdc, const ButtonState& state)
{
    const RECT client = ClientRectOf(hwnd);
    classic::TextColours keep(hdc);
    FillRect(hdc, &client, AskControlColour(hwnd, hdc, CTLCOLOR_BTN));
    // Centred vertically: in a client area 20 pixels high, (20 - 13) / 2 puts the top at 3 and the
    // bottom at 16. The text area starts at 13 + 4 = 17 pixels from the left.
    const int top = (client.bottom - classic::kCheckBoxSize) / 2;
    const RECT square{0, static_cast<INT>(top), classic::kCheckBoxSize, static_cast<INT>(top + classic::kCheckBoxSize)};
    classic::DrawCheckBox(hdc, square, state.check != 0, state.pushed);

    const RECT area{static_cast<INT>(classic::kCheckBoxSize + kCheckTextGap), 0, client.right, client.bottom};
    const std::string text = WindowTextOf(hwnd);
    SetBkMode(hdc, OPAQUE);
    constexpr UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    classic::DrawCaption(hdc, area, text.c_str(), format, !IsEnabled(hwnd));
    if (state.focused)
        DrawFocusAround(hdc, classic::MeasureCaption(hdc, area, text.c_str(), format), client);
}

// The inside of a group box is left alone: the controls it gathers lie there.
void PaintGroup(HWND hwnd, HDC hdc)
{
    const RECT client = ClientRectOf(hwnd);
    classic::TextColours keep(hdc);
    const HBRUSH brush = AskControlColour(hwnd, hdc, CTLCOLOR_BTN);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    // Only the band above the frame's top edge is filled, half a text line high: 8 rows for a
    // 16-pixel font.
    const RECT strip{0, 0, client.right, static_cast<INT>(tm.tmHeight / 2)};
    FillRect(hdc, &strip, brush);
    const std::string text = WindowTextOf(hwnd);
    classic::DrawGroupFrame(hdc, client, text.c_str(), !IsEnabled(hwnd));
}

void Paint(HWND hwnd, HDC hdc, const ButtonState& state)
{
    const DWORD style = StyleOf(hwnd);
    switch (KindOfButton(style)) {
    case Kind::Push: PaintPush(hwnd, hdc, state, style); break;
    case Kind::Check: PaintCheck(hwnd, hdc, state); break;
    case Kind::Group: PaintGroup(hwnd, hdc); break;
    }
}

void SetPushed(HWND hwnd, bool pushed)
{
    ButtonState* state = Buttons().Find(hwnd);
    // Mouse moves arrive in numbers during a press; only a real change is worth a repaint.
    if (state == nullptr || state->pushed == pushed)
        return;
    state->pushed = pushed;
    Redraw(hwnd);
}

// A completed press: before the parent hears of the click, an automatic check box toggles and an
// automatic radio button is chosen in its group.
void Click(HWND hwnd)
{
    ButtonState* state = Buttons().Find(hwnd);
    if (state == nullptr)
        return;
    const DWORD style = StyleOf(hwnd);
    if (IsAutomatic(style) && KindOfButton(style) == Kind::Check) {
        const WORD kind = KindOf(style);
        if (kind == BS_AUTORADIOBUTTON) {
            CheckAutomaticRadio(GetParent(hwnd), hwnd);
        } else {
            // BS_AUTO3STATE goes 0, 1, 2, 0 and BS_AUTOCHECKBOX 0, 1, 0. The styles that are not
            // automatic keep their check here, and it is up to the parent to set it with
            // BM_SETCHECK.
            state->check = static_cast<WORD>((state->check + 1) % (kind == BS_AUTO3STATE ? 3 : 2));
            Redraw(hwnd);
        }
    }
    // Comes last: the parent can read the new check while handling the click, and state is not
    // touched after its handler has run.
    NotifyParent(hwnd, BN_CLICKED);
}

bool PointInside(HWND hwnd, LPARAM lParam)
{
    const RECT client = ClientRectOf(hwnd);
    return PtInRect(&client, PointOf(lParam)) != FALSE;
}

LRESULT OnButtonDown(HWND hwnd, LPARAM lParam)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    // Looked up only after SetFocus, whose messages run other code that may change or destroy the
    // window.
    ButtonState* state = Buttons().Find(hwnd);
    if (state == nullptr)
        return 0;
    state->mouse_tracking = true;
    // With the capture, moves and the release reach this button even when the pointer has left it.
    SetCapture(hwnd);
    SetPushed(hwnd, PointInside(hwnd, lParam));
    return 0;
}

LRESULT OnMouseMove(HWND hwnd, LPARAM lParam)
{
    ButtonState* state = Buttons().Find(hwnd);
    if (state != nullptr && state->mouse_tracking)
        SetPushed(hwnd, PointInside(hwnd, lParam));
    return 0;
}

LRESULT OnButtonUp(HWND hwnd, LPARAM lParam)
{
    ButtonState* state = Buttons().Find(hwnd);
    if (state == nullptr || !state->mouse_tracking)
        return 0;
    state->mouse_tracking = false;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    // Letting go outside the button ends the press without a click.
    const bool inside = PointInside(hwnd, lParam);
    SetPushed(hwnd, false);
    if (inside)
        Click(hwnd);
    return 0;
}

LRESULT OnKeyDown(HWND hwnd, WPARAM key)
{
    ButtonState* state = Buttons().Find(hwnd);
    // A mouse press under way keeps the space bar out. Repeated key-downs while the bar is held
    // change nothing, since pushed is already set.
    if (state == nullptr || key != VK_SPACE || state->mouse_tracking)
        return 0;
    state->space_down = true;
    SetPushed(hwnd, true);
    return 0;
}

LRESULT OnKeyUp(HWND hwnd, WPARAM key)
{
    ButtonState* state = Buttons().Find(hwnd);
    // Without a key-down seen here, or after CancelPress, letting go of the space bar does not
    // click. This covers a bar pressed while another window had the focus.
    if (state == nullptr || key != VK_SPACE || !state->space_down)
        return 0;
    state->space_down = false;
    SetPushed(hwnd, false);
    Click(hwnd);
    return 0;
}

// A press in progress is abandoned, without a click.
void CancelPress(HWND hwnd)
{
    ButtonState* state = Buttons().Find(hwnd);
    if (state == nullptr)
        return;
    state->space_down = false;
    if (state->mouse_tracking) {
        state->mouse_tracking = false;
        if (GetCapture() == hwnd)
            ReleaseCapture();
    }
    // Not repainted here: each caller calls Redraw afterwards.
    state->pushed = false;
}

void OnFocus(HWND hwnd, bool focused)
{
    ButtonState* state = Buttons().Find(hwnd);
    if (state == nullptr)
        return;
    state->focused = focused;
    if (!focused)
        CancelPress(hwnd);
    Redraw(hwnd);
}

LRESULT OnSetStyle(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const DWORD style = StyleOf(hwnd);
    // The button style lives in the low word; the window style bits in the high word must survive.
    // For example, 0x50010000 with wParam 1 becomes 0x50010001.
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((style & ~0xFFFFul) | (wParam & 0xFFFFu)));
    if (LOWORD(lParam) != 0)
        Redraw(hwnd);
    return 0;
}

WORD DialogCode(DWORD style)
{
    switch (KindOfButton(style)) {
    case Kind::Push:
        // Tells the dialog's keyboard handling which push button is the default one at the moment.
        return DLGC_BUTTON | (KindOf(style) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case Kind::Check:
        return (KindOf(style) == BS_RADIOBUTTON || KindOf(style) == BS_AUTORADIOBUTTON)
                   ? DLGC_BUTTON | DLGC_RADIOBUTTON
                   : DLGC_BUTTON;
    case Kind::Group: return DLGC_STATIC;
    }
    return 0;
}

// A group box takes neither mouse nor keys. Answering HTTRANSPARENT to the hit test lets the mouse
// reach the controls inside its frame.
bool TakesInput(HWND hwnd) { return KindOfButton(StyleOf(hwnd)) != Kind::Group; }

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (const auto answer = OnCommonMessage(Buttons(), hwnd, msg, wParam, lParam))
        return *answer;
    switch (msg) {
    case WM_PAINT:
        PaintControl(Buttons(), hwnd, Paint);
        return 0;
    case WM_SETTEXT:
        return OnSetWindowText(hwnd, wParam, lParam);
    case WM_ENABLE:
        if (wParam == FALSE)
            CancelPress(hwnd);
        Redraw(hwnd);
        return 0;
    case WM_CANCELMODE:
        CancelPress(hwnd);
        Redraw(hwnd);
        return 0;
    case WM_SETFONT:
        return OnSetFont(Buttons(), hwnd, wParam, lParam);
    case WM_GETFONT:
        return OnGetFont(Buttons(), hwnd);
    case WM_GETDLGCODE:
        return DialogCode(StyleOf(hwnd));
    case WM_NCHITTEST:
        if (!TakesInput(hwnd))
            return HTTRANSPARENT;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        OnFocus(hwnd, msg == WM_SETFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    // The second press of a double click counts as an ordinary one, so two quick clicks send
    // BN_CLICKED twice.
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        if (!TakesInput(hwnd))
            return 0;
        if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK)
            return OnButtonDown(hwnd, lParam);
        if (msg == WM_MOUSEMOVE)
            return OnMouseMove(hwnd, lParam);
        if (msg == WM_LBUTTONUP)
            return OnButtonUp(hwnd, lParam);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_KEYDOWN:
        return TakesInput(hwnd) ? OnKeyDown(hwnd, wParam) : 0;
    case WM_KEYUP:
        // Needs no TakesInput test: space_down is set only by OnKeyDown, which a group box does
        // not reach.
        return OnKeyUp(hwnd, wParam);
    case BM_GETCHECK:
        if (ButtonState* state = Buttons().Find(hwnd))
            return state->check;
        return 0;
    case BM_SETCHECK:
        if (ButtonState* state = Buttons().Find(hwnd); state != nullptr && KindOfButton(StyleOf(hwnd)) == Kind::Check) {
            // With wParam 5, a 3-state style stores 2 and the others store 1. Push buttons and
            // group boxes ignore the message, and the parent is not notified.
            const WORD check = KindOf(StyleOf(hwnd)) == BS_3STATE || KindOf(StyleOf(hwnd)) == BS_AUTO3STATE
                                   ? static_cast<WORD>(wParam > 2 ? 2 : wParam)
                                   : static_cast<WORD>(wParam != 0);
            if (state->check != check) {
                state->check = check;
                Redraw(hwnd);
            }
        }
        return 0;
    case BM_GETSTATE:
        // The check takes the two lowest bits, so the parts do not overlap: checked and focused
        // gives 0x0001 | 0x0008 = 0x0009.
        if (ButtonState* state = Buttons().Find(hwnd))
            return state->check | (state->pushed ? kStatePushed : 0) | (state->focused ? kStateFocus : 0);
        return 0;
    case BM_SETSTATE:
        // Changes the look only: no press is begun and no click follows.
        SetPushed(hwnd, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        return OnSetStyle(hwnd, wParam, lParam);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Drops the state of all buttons at once, not that of a single window.
void ForgetButtons() { Buttons().Clear(); }

}  // namespace win16::user::controls

void CheckDlgButton(HWND hwndDlg, INT idButton, UINT uCheck)
{
    const HWND button = GetDlgItem(hwndDlg, idButton);
    if (button != 0)
        SendMessage(button, BM_SETCHECK, uCheck, 0L);
}

UINT IsDlgButtonChecked(HWND hwndDlg, INT idButton)
{
    const HWND button = GetDlgItem(hwndDlg, idButton);
    if (button == 0)
        return 0;
    // 0 stands for a missing control as well as for an unchecked one; 2 is the third state.
    return static_cast<UINT>(SendMessage(button, BM_GETCHECK, 0, 0L));
}
