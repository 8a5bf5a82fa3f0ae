/*
 * Works out which buttons and icon a message box has and where everything goes, without making any
 * window. LayOutMessageBox measures the text first, then the buttons and the caption, takes the
 * widest of the three as the client width, and finally has Centred place the result on the screen.
 * The part rectangles count from the client area's corner, while the client rectangle itself is in
 * screen coordinates.
 */
#include "win16/user/dialogs/message_box_layout.h"

#include <algorithm>

#include "win16/user/classic_painter.h"
#include "win16/user/nonclient_frame.h"

namespace win16::user {

namespace {

constexpr MessageBoxButton kOk{IDOK, "OK"};
constexpr MessageBoxButton kCancel{IDCANCEL, "Abbrechen"};
constexpr MessageBoxButton kYes{IDYES, "&Ja"};
constexpr MessageBoxButton kNo{IDNO, "&Nein"};
// Shows the same word as kCancel but returns IDABORT, so the two must not be merged. Only this one
// has a mnemonic letter.
constexpr MessageBoxButton kAbort{IDABORT, "&Abbrechen"};
constexpr MessageBoxButton kRetry{IDRETRY, "&Wiederholen"};
constexpr MessageBoxButton kIgnore{IDIGNORE, "&Ignorieren"};

struct TextSize {
    int cx = 0;
    int cy = 0;
};

// The size of a text drawn in the system font, word-wrapped at max_width (0: one line).
TextSize Extent(const std::string& text, int max_width, UINT format)
{
    TextSize size;
    const HDC hdc = GetDC(0);
    if (hdc == 0)
        return size;
    {
        // The inner block ends the font selection before the device context is released.
        const classic::Selection font(hdc, GetStockObject(SYSTEM_FONT));
        RECT r{0, 0, static_cast<INT>(max_width), 0};
        // DT_CALCRECT draws nothing and only adjusts r to the text. DT_NOPREFIX makes an ampersand
        // count as a character, as in the SS_NOPREFIX text control.
        DrawText(hdc, text.c_str(), static_cast<INT>(text.size()), &r, format | DT_CALCRECT | DT_NOPREFIX);
        size.cx = r.right - r.left;
        size.cy = r.bottom - r.top;
    }
    ReleaseDC(0, hdc);
    return size;
}

// The client area of a box whose window, frame included, is centred.
RECT Centred(int width, int height, HWND owner)
{
    const FrameInsets frame = ClassicFrameInsets(kMessageBoxStyle, 0);
    RECT area{0, 0, static_cast<INT>(GetSystemMetrics(SM_CXSCREEN)), static_cast<INT>(GetSystemMetrics(SM_CYSCREEN))};
    // A hidden owner is no useful anchor, so the box is then centred on the screen.
    if (owner != 0 && IsWindowVisible(owner))
        GetWindowRect(owner, &area);
    // The frame is counted in for centring and its left part added back to reach the client area.
    // On a 640 wide screen, a width of 200 with 4 pixels of frame on each side gives 220; the
    // window spans 216 to 424, with 216 pixels free on both sides.
    const int x = (area.left + area.right - width - frame.left - frame.right) / 2 + frame.left;
    const int y = (area.top + area.bottom - height - frame.top - frame.bottom) / 2 + frame.top;
    return RECT{static_cast<INT>(x), static_cast<INT>(y), static_cast<INT>(x + width), static_cast<INT>(y + height)};
}

}  // namespace

std::vector<MessageBoxButton> MessageBoxButtons(UINT style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {kOk, kCancel};
    case MB_ABORTRETRYIGNORE:
        return {kAbort, kRetry, kIgnore};
    case MB_YESNOCANCEL:
        return {kYes, kNo, kCancel};
    case MB_YESNO:
        return {kYes, kNo};
    case MB_RETRYCANCEL:
        return {kRetry, kCancel};
    }
    // MB_OK and unknown types end here. The list is therefore never empty, and index 0 is valid
    // for the callers.
    return {kOk};
}

LPCSTR MessageBoxIcon(UINT style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    }
    return nullptr;
}

size_t MessageBoxDefaultButton(UINT style, size_t button_count)
{
    // MB_DEFBUTTON2 is 0x0100 and gives index 1. MB_DEFBUTTON3 gives 2, which a box with two
    // buttons does not have, so its first button is used.
    const size_t index = (style & MB_DEFMASK) >> 8;
    return index < button_count ? index : 0;
}

MessageBoxLayout LayOutMessageBox(const std::string& text, const std::string& caption, UINT style, HWND owner,
                                  const DialogBaseUnits& units)
{
    MessageBoxLayout layout;
    const int margin_x = units.x * 2;
    const int margin_y = units.y * 3 / 4;
    const int icon_size = GetSystemMetrics(SM_CXICON);
    const bool has_icon = MessageBoxIcon(style) != nullptr;

    const int text_left = has_icon ? margin_x + icon_size + units.x * 2 : margin_x;
    // The text may reach to five eighths of the screen width, less what lies beside it. At 640
    // pixels, with x units of 8 and a 32 pixel icon, text_left is 64 and this is 400 - 64 - 16 =
    // 320. The floor of eight units below keeps the wrap width positive on a narrow screen.
    const int widest = GetSystemMetrics(SM_CXSCREEN) * 5 / 8 - text_left - margin_x;
    const TextSize text_size = Extent(text, std::max(widest, units.x * 8), DT_WORDBREAK);
    const int content_height = std::max<int>(text_size.cy, has_icon ? icon_size : 0);
    if (has_icon)
        layout.icon = RECT{static_cast<INT>(margin_x), static_cast<INT>(margin_y), static_cast<INT>(margin_x + icon_size),
                           static_cast<INT>(margin_y + icon_size)};
    // A text lower than the icon is centred against it: 16 pixels beside a 32 pixel icon start 8
    // below the margin. A taller text starts at the margin, and the icon stays at the top.
    const int text_top = margin_y + (content_height - text_size.cy) / 2;
    // The 2 extra pixels of width are counted again in the box width below; change both together.
    layout.text = RECT{static_cast<INT>(text_left), static_cast<INT>(text_top),
                       static_cast<INT>(text_left + text_size.cx + 2), static_cast<INT>(text_top + text_size.cy)};

    const std::vector<MessageBoxButton> buttons = MessageBoxButtons(style);
    const int button_height = units.y + units.y / 2 + 2;
    const int gap = units.x * 2;
    // All buttons share one width, that of the longest label plus three units but at least ten
    // units. At 8 pixels a unit, three buttons of 80 with gaps of 16 make a row of 272.
    int button_width = units.x * 10;
    for (const MessageBoxButton& button : buttons)
        button_width = std::max<int>(button_width, Extent(button.text, 0, DT_SINGLELINE).cx + units.x * 3);
    const int row_width = static_cast<int>(buttons.size()) * button_width + (static_cast<int>(buttons.size()) - 1) * gap;

    const int caption_width = Extent(caption, 0, DT_SINGLELINE).cx + GetSystemMetrics(SM_CYCAPTION) + units.x * 4;
    const int width = std::max({text_left + text_size.cx + 2 + margin_x, row_width + 2 * margin_x,
                                caption_width});
    const int row_top = margin_y + content_height + margin_y;
    // With a y unit of 16 the margin is 12 and a button 26 high, so a 32 pixel content gives a row
    // top of 56 and a height of 94.
    const int height = row_top + button_height + margin_y;

    int x = (width - row_width) / 2;
    for (size_t i = 0; i < buttons.size(); ++i) {
        layout.buttons.push_back(RECT{static_cast<INT>(x), static_cast<INT>(row_top), static_cast<INT>(x + button_width),
                                      static_cast<INT>(row_top + button_height)});
        x += button_width + gap;
    }
    layout.client = Centred(width, height, owner);
    return layout;
}

}  // namespace win16::user
