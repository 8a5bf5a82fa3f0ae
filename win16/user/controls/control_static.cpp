/*
 * Implements labels, icons and plain shapes, which are looked at but not operated. The kind held
 * in the window's style decides between text, icon and shape at each paint. A label's text is read
 * from the window when it is painted, so only the font and icon are kept per window. Messages go
 * first to the handling shared by the controls, then to the cases here, and lastly to
 * DefWindowProc.
 */
#include "win16/user/controls/control_static.h"

#include <charconv>
#include <string>

#include "win16/user/classic_painter.h"
#include "win16/user/controls/control_common.h"

namespace win16::user::controls {

namespace {

constexpr WORD kGrayRect = 5;
constexpr WORD kWhiteRect = 6;
constexpr WORD kBlackFrame = 7;
constexpr WORD kGrayFrame = 8;
constexpr WORD kWhiteFrame = 9;

struct StaticState {
    HFONT font = 0;
    HICON icon = 0;
};

StateTable<StaticState>& Statics()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // constructed.
    static StateTable<StaticState> table;
    return table;
}

// Translates the style into DrawText flags. Without DT_WORDBREAK, SS_LEFTNOWORDWRAP starts new
// lines only where the text has line breaks, and SS_SIMPLE stays on one line.
UINT TextFormat(DWORD style)
{
    UINT format = 0;
    switch (KindOf(style)) {
    case SS_CENTER: format = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS; break;
    case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS; break;
    case SS_SIMPLE: format = DT_LEFT | DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: format = DT_LEFT | DT_EXPANDTABS; break;
    default: format = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS; break;
    }
    // With this flag an '&' is drawn as itself instead of underlining the next character.
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    return format;
}

bool IsText(WORD kind)
{
    return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP;
}

// An icon static is as large as its icon, whatever size it was made with.
void FitToIcon(HWND hwnd)
{
    // The flags make the call ignore the zeros given for position and order, so only the size
    // changes.
    SetWindowPos(hwnd, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The icon an icon static names in its text: a resource name, or "#n" for a number.
HICON IconNamed(HWND hwnd, const std::string& name)
{
    if (name.empty())
        return 0;
    const auto instance = static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE));
    if (name[0] == '#') {
        WORD id = 0;
        const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), id);
        // The whole rest of the name must be a number that fits a WORD: "#12" loads icon 12, while
        // "#", "#12x" and "#70000" give no icon.
        if (error != std::errc{} || end != name.data() + name.size())
            return 0;
        return LoadIcon(instance, MAKEINTRESOURCE(id));
    }
    return LoadIcon(instance, name.c_str());
}

void PaintText(HWND hwnd, HDC hdc, const RECT& client, DWORD style)
{
    FillRect(hdc, &client, AskControlColour(hwnd, hdc, CTLCOLOR_STATIC));
    const std::string text = WindowTextOf(hwnd);
    // Set after the parent has been asked for colours, so the text is drawn opaque whatever mode
    // the answer left in the DC.
    SetBkMode(hdc, OPAQUE);
    classic::DrawCaption(hdc, client, text.c_str(), TextFormat(style), !IsEnabled(hwnd));
}

// Black, gray and white stand for system colours: a white shape takes COLOR_WINDOW and follows the
// user's scheme. Kinds not listed draw nothing.
void PaintShape(HDC hdc, const RECT& client, WORD kind)
{
    switch (kind) {
    case SS_BLACKRECT: classic::FillSolid(hdc, client, GetSysColor(COLOR_WINDOWFRAME)); break;
    case kGrayRect: classic::FillSolid(hdc, client, GetSysColor(COLOR_BACKGROUND)); break;
    case kWhiteRect: classic::FillSolid(hdc, client, GetSysColor(COLOR_WINDOW)); break;
    case kBlackFrame: classic::FrameSolid(hdc, client, GetSysColor(COLOR_WINDOWFRAME)); break;
    case kGrayFrame: classic::FrameSolid(hdc, client, GetSysColor(COLOR_BACKGROUND)); break;
    case kWhiteFrame: classic::FrameSolid(hdc, client, GetSysColor(COLOR_WINDOW)); break;
    default: break;
    }
}

void Paint(HWND hwnd, HDC hdc, const StaticState& state)
{
    const DWORD style = StyleOf(hwnd);
    const WORD kind = KindOf(style);
    const RECT client = ClientRectOf(hwnd);
    classic::TextColours keep(hdc);
    if (IsText(kind)) {
        PaintText(hwnd, hdc, client, style);
    } else if (kind == SS_ICON) {
        FillRect(hdc, &client, AskControlColour(hwnd, hdc, CTLCOLOR_STATIC));
        if (state.icon != 0)
            DrawIcon(hdc, 0, 0, state.icon);
    } else {
        PaintShape(hdc, client, kind);
    }
}

LRESULT OnCreate(HWND hwnd)
{
    if (KindOf(StyleOf(hwnd)) != SS_ICON)
        return 0;
    // Only an icon static treats its text as a resource name. If nothing loads, it keeps the size
    // it was made with and paints just its background.
    const HICON icon = IconNamed(hwnd, WindowTextOf(hwnd));
    if (StaticState* state = Statics().Find(hwnd))
        state->icon = icon;
    if (icon != 0)
        FitToIcon(hwnd);
    return 0;
}

// Swaps the icon and hands back the old one without destroying it. Setting 0 clears the picture
// but leaves the size alone. The answer is also 0 when the window is not an icon static or has no
// state.
LRESULT OnSetIcon(HWND hwnd, HICON icon)
{
    StaticState* state = Statics().Find(hwnd);
    if (state == nullptr || KindOf(StyleOf(hwnd)) != SS_ICON)
        return 0;
    const HICON previous = state->icon;
    state->icon = icon;
    if (icon != 0)
        FitToIcon(hwnd);
    Redraw(hwnd);
    return previous;
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (const auto answer = OnCommonMessage(Statics(), hwnd, msg, wParam, lParam))
        return *answer;
    switch (msg) {
    case WM_CREATE:
        return OnCreate(hwnd);
    case WM_PAINT:
        PaintControl(Statics(), hwnd, Paint);
        return 0;
    case WM_SETTEXT:
        return OnSetWindowText(hwnd, wParam, lParam);
    case WM_ENABLE:
        Redraw(hwnd);
        return 0;
    case WM_SETFONT:
        return OnSetFont(Statics(), hwnd, wParam, lParam);
    case WM_GETFONT:
        return OnGetFont(Statics(), hwnd);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        // Lets mouse input go to the window underneath, so a label or frame does not block clicks
        // meant for its parent.
        return HTTRANSPARENT;
    case STM_SETICON:
        return OnSetIcon(hwnd, static_cast<HICON>(wParam));
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void ForgetStatics() { Statics().Clear(); }

}  // namespace win16::user::controls
