/*
 * Lays out and runs the single help window. ShowHelpTopic closes the previous viewer, measures
 * title and text to size the new window, creates it and records it in TheViewer before adding the
 * controls. HelpViewerProc paints the background and, when the window is destroyed, deletes the
 * title font and clears that record. The other functions find the window through the same record.
 */
#include "win16/user/help/help_viewer.h"

#include <algorithm>

#include "win16/user/classic_painter.h"
#include "win16/user/dialogs/dialog_window.h"

namespace win16::user {

namespace {

constexpr char kDefaultTitle[] = "Hilfe";
constexpr char kFace[] = "MS Sans Serif";
constexpr WORD kTitleId = 100;
// Neither id equals IDOK or IDCANCEL, the two values HelpViewerProc takes as a request to close.
constexpr WORD kTextId = 101;

struct Viewer {
    HWND hwnd = 0;
    HFONT title_font = 0;
    int bar_height = 0;
};

Viewer& TheViewer()
{
    static Viewer viewer;
    return viewer;
}

// Measures with DT_CALCRECT, which draws nothing but extends the rectangle's bottom to fit the
// text wrapped at width. The inner block ends the font selection before the DC is released.
// Without a DC the height is 0.
int TextHeight(HFONT font, const std::string& text, int width)
{
    const HDC hdc = GetDC(0);
    if (hdc == 0)
        return 0;
    RECT r{0, 0, static_cast<INT>(width), 0};
    {
        const classic::Selection selection(hdc, font);
        DrawText(hdc, text.c_str(), static_cast<INT>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    }
    ReleaseDC(0, hdc);
    return r.bottom - r.top;
}

std::string JoinedParagraphs(const HelpTopic& topic)
{
    std::string text;
    for (const std::string& paragraph : topic.paragraphs) {
        if (!text.empty())
            text += "\n\n";
        text += paragraph;
    }
    return text;
}

// The button bar at the top in the button face colour, a line under it, white below.
BOOL PaintBackground(HWND hwnd, HDC hdc)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // Until ShowHelpTopic has recorded the window, the bar counts as 0 high. With a bar of 30,
    // rows 0 to 29 get the button colour, row 30 the line and the rest the window colour.
    const int bar = TheViewer().hwnd == hwnd ? TheViewer().bar_height : 0;
    classic::FillSolid(hdc, RECT{0, 0, client.right, static_cast<INT>(bar)}, GetSysColor(COLOR_BTNFACE));
    classic::FillSolid(hdc, RECT{0, static_cast<INT>(bar), client.right, static_cast<INT>(bar + 1)}, RGB(0, 0, 0));
    classic::FillSolid(hdc, RECT{0, static_cast<INT>(bar + 1), client.right, client.bottom}, GetSysColor(COLOR_WINDOW));
    return TRUE;
}

BOOL HelpViewerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (msg) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_ERASEBKGND:
        return PaintBackground(hwnd, wParam);
    case WM_COMMAND:
        if (wParam == IDCANCEL || wParam == IDOK) {
            DestroyWindow(hwnd);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        // The handle is compared so that a window which is not the recorded viewer cannot delete
        // the font or clear the record of the one that is.
        if (Viewer& viewer = TheViewer(); viewer.hwnd == hwnd) {
            if (viewer.title_font != 0)
                DeleteObject(viewer.title_font);
            viewer = Viewer{};
        }
        return FALSE;
    }
    return FALSE;
}

}  // namespace

bool ShowHelpTopic(const HelpFile& file, const HelpTopic& topic)
{
    // This comes first because the record holds one window and one title font; overwriting it with
    // a viewer still open would lose both.
    CloseHelpViewer();
    const HFONT text_font = CreateDialogFont(8, kFace);
    const HFONT title_font = CreateDialogFont(10, kFace, FW_BOLD);
    if (text_font == 0 || title_font == 0) {
        if (text_font != 0)
            DeleteObject(text_font);
        if (title_font != 0)
            DeleteObject(title_font);
        return false;
    }
    const DialogBaseUnits units = BaseUnitsOf(text_font);
    const int screen_w = GetSystemMetrics(SM_CXSCREEN);
    const int screen_h = GetSystemMetrics(SM_CYSCREEN);
    const int margin = units.x * 2;
    // Five eighths of the screen, so 400 on a screen 640 wide. The inner min keeps the lower bound
    // from exceeding the upper one, which std::clamp requires: at 200 wide both bounds are 184.
    const int width = std::clamp(screen_w * 5 / 8, std::min(240, screen_w - 16), screen_w - 16);
    const int text_width = width - 2 * margin;
    const RECT button = units.ToPixels(4, 3, 50, 14);
    const int bar = button.bottom + units.ToPixelsY(3);

    const std::string body = JoinedParagraphs(topic);
    const int title_top = bar + 1 + margin;
    const int title_height = TextHeight(title_font, topic.title, text_width);
    const int text_top = title_top + title_height + units.y / 2;
    const int text_height = TextHeight(text_font, body, text_width);
    // Short texts get a window that fits them; long ones stop 48 pixels short of the screen
    // height.
    const int height = std::min(text_top + text_height + margin, screen_h - 48);

    DialogWindowSpec spec;
    spec.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const int x = (screen_w - width) / 2;
    const int y = std::max(24, (screen_h - height) / 2);
    spec.client = RECT{static_cast<INT>(x), static_cast<INT>(y), static_cast<INT>(x + width), static_cast<INT>(y + height)};
    spec.caption = file.title.empty() ? kDefaultTitle : file.title;
    spec.font = text_font;
    spec.proc = HelpViewerProc;
    const HWND hwnd = CreateDialogWindow(std::move(spec));
    if (hwnd == 0) {
        // The font has not reached the viewer record yet, so WM_DESTROY handling would not delete
        // it.
        DeleteObject(title_font);
        return false;
    }
    Viewer& viewer = TheViewer();
    // From here on the record owns title_font, and painting uses the real bar height.
    viewer = Viewer{hwnd, title_font, bar};

    // The literal is split because a hex escape takes in every hex digit after it, and the "e" of
    // "en" is one.
    CreateDialogControl(hwnd, "BUTTON", "Schlie\xDF" "en", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, button,
                        IDCANCEL);
    const RECT title_rect{static_cast<INT>(margin), static_cast<INT>(title_top), static_cast<INT>(margin + text_width),
                          static_cast<INT>(title_top + title_height)};
    if (const HWND title = CreateDialogControl(hwnd, "STATIC", topic.title.c_str(),
                                               WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, title_rect, kTitleId))
        SendMessage(title, WM_SETFONT, title_font, FALSE);
    const RECT text_rect{static_cast<INT>(margin), static_cast<INT>(text_top), static_cast<INT>(margin + text_width),
                         static_cast<INT>(height - margin / 2)};
    CreateDialogControl(hwnd, "STATIC", body.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, text_rect, kTextId);
    StartDialog(hwnd, true);
    return IsWindow(hwnd) != 0;
}

void CloseHelpViewer()
{
    // DestroyWindow sends WM_DESTROY, in which HelpViewerProc deletes the title font while the
    // record still names it; the record is therefore cleared only afterwards.
    if (const HWND hwnd = TheViewer().hwnd; IsWindow(hwnd))
        DestroyWindow(hwnd);
    TheViewer() = Viewer{};
}

HWND HelpViewerWindow() { return IsWindow(TheViewer().hwnd) ? TheViewer().hwnd : 0; }

// Forgets the viewer without destroying its window or deleting its font.
void ResetHelpViewer() { TheViewer() = Viewer{}; }

}  // namespace win16::user
