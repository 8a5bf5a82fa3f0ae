/*
 * Shows a window's system menu as a popup and runs it in a message loop of its own until an item
 * is chosen or the menu is dismissed. The items are measured first, since the popup's size and
 * place depend on them; then the window is created, shown and given the capture. The menu state is
 * a local of the tracking call, reached by the window procedure and the query functions through
 * one shared pointer. The chosen command is sent to the owner only after the popup is gone.
 */
#include "win16/user/system_menu_popup.h"

#include <algorithm>
#include <cctype>

#include "win16/user/classic_painter.h"
#include "win16/user/hooks.h"
#include "win16/user/nonclient_frame.h"
#include "win16/user/system_menu.h"
#include "win16/user/window_class.h"

namespace win16::user {

namespace {

constexpr char kMenuClassName[] = "#32768";
constexpr int kTextMargin = 14;
constexpr int kShortcutGap = 20;
constexpr int kSeparatorHeight = 8;

struct MenuPopup {
    HWND hwnd = 0;
    HWND owner = 0;
    std::vector<MenuItem> items;
    std::vector<RECT> rows;  // client coordinates, one per item
    // Index into items and rows, which run in parallel; -1 while nothing is highlighted.
    int selected = -1;
};

// Null while no menu is tracked; otherwise it points at a local of TrackSystemMenu, so it must not
// be kept beyond that call.
MenuPopup*& Current()
{
    static MenuPopup* current = nullptr;
    return current;
}

struct Measure {
    int width = 0;
    int height = 0;
};

// Works on the screen DC because the popup does not exist yet, and fills menu.rows besides
// returning the size. The rows leave one pixel on each side for the border: with 20-pixel rows,
// item, separator, item start at 1, 21 and 29 and end at 49, so the height is 50.
Measure MeasureItems(MenuPopup& menu)
{
    const HDC hdc = GetDC(0);
    Measure size;
    int text_width = 0;
    int shortcut_width = 0;
    int row_height = 18;
    {
        const classic::Selection font(hdc, GetStockObject(SYSTEM_FONT));
        TEXTMETRIC tm{};
        if (GetTextMetrics(hdc, &tm))
            row_height = tm.tmHeight + 4;
        for (const MenuItem& item : menu.items) {
            if (item.IsSeparator())
                continue;
            RECT r{0, 0, 0, 0};
            DrawText(hdc, item.text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
            text_width = std::max<int>(text_width, r.right - r.left);
            if (!item.shortcut.empty()) {
                r = RECT{0, 0, 0, 0};
                DrawText(hdc, item.shortcut.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
                shortcut_width = std::max<int>(shortcut_width, r.right - r.left);
            }
        }
    }
    ReleaseDC(0, hdc);
    // Texts 60 wide and shortcuts 50 wide give 1 + 14 + 60 + 20 + 50 + 14 + 1 = 160; without
    // shortcuts the gap goes too, leaving 90.
    size.width = 1 + kTextMargin + text_width + (shortcut_width > 0 ? kShortcutGap + shortcut_width : 0) + kTextMargin + 1;
    int y = 1;
    menu.rows.clear();
    for (const MenuItem& item : menu.items) {
        const int h = item.IsSeparator() ? kSeparatorHeight : row_height;
        menu.rows.push_back(RECT{1, static_cast<INT>(y), static_cast<INT>(size.width - 1), static_cast<INT>(y + h)});
        y += h;
    }
    size.height = y + 1;
    return size;
}

void PaintMenu(HDC hdc, const MenuPopup& menu)
{
    RECT client;
    GetClientRect(menu.hwnd, &client);
    classic::FrameSolid(hdc, client, RGB(0, 0, 0));
    const classic::TextColours colours(hdc);
    const classic::Selection font(hdc, GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        const RECT& row = menu.rows[i];
        const bool selected = static_cast<int>(i) == menu.selected && !item.IsSeparator();
        classic::FillSolid(hdc, row, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
        if (item.IsSeparator()) {
            const int mid = (row.top + row.bottom) / 2;
            classic::FillSolid(hdc, RECT{row.left, static_cast<INT>(mid), row.right, static_cast<INT>(mid + 1)},
                               GetSysColor(COLOR_MENUTEXT));
            continue;
        }
        COLORREF text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
        // Comes after the highlight choice, so a greyed item keeps its grey text even when
        // selected.
        if (!item.IsEnabled())
            text = GetSysColor(COLOR_GRAYTEXT);
        SetTextColor(hdc, text);
        RECT area = classic::Inset(row, kTextMargin, 0);
        DrawText(hdc, item.text.c_str(), -1, &area, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        if (!item.shortcut.empty())
            DrawText(hdc, item.shortcut.c_str(), -1, &area, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

LRESULT MenuWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND:
        // Claims the erase as done: PaintMenu draws the border and fills the rows itself.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC hdc = BeginPaint(hwnd, &ps);
        if (const MenuPopup* menu = Current(); menu != nullptr && menu->hwnd == hwnd)
            PaintMenu(hdc, *menu);
        EndPaint(hwnd, &ps);
        return 0;
    }
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void Select(MenuPopup& menu, int index)
{
    if (index == menu.selected)
        return;
    menu.selected = index;
    InvalidateRect(menu.hwnd, nullptr, FALSE);
    // Paints at once, so the highlight does not wait until the queue is empty.
    UpdateWindow(menu.hwnd);
}

// The next item that is not a separator, in the direction given, wrapping around.
int Step(const MenuPopup& menu, int from, int direction)
{
    const int count = static_cast<int>(menu.items.size());
    for (int step = 1; step <= count; ++step) {
        // The remainder of a negative number is negative in C++, hence the added count: with 5
        // items, from 0 upwards gives (-1 + 5) % 5 = 4. From -1 downwards the first index tried is
        // 0. An empty menu never gets here, so there is no division by zero.
        const int i = ((from + direction * step) % count + count) % count;
        if (!menu.items[static_cast<size_t>(i)].IsSeparator())
            return i;
    }
    return -1;
}

// Gives -1 on the border and on separators as well as outside the menu.
int RowAt(const MenuPopup& menu, POINT screen)
{
    POINT pt = screen;
    ScreenToClient(menu.hwnd, &pt);
    for (size_t i = 0; i < menu.rows.size(); ++i)
        if (PtInRect(&menu.rows[i], pt) && !menu.items[i].IsSeparator())
            return static_cast<int>(i);
    return -1;
}

bool InsideMenu(const MenuPopup& menu, POINT screen)
{
    RECT r;
    GetWindowRect(menu.hwnd, &r);
    return PtInRect(&r, screen) != 0;
}

// Letter and digit key codes equal the capital letter or digit itself, so only the item's
// character is raised: "&Close" answers to 'C'. The first match wins.
int MnemonicIndex(const MenuPopup& menu, WORD key)
{
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const std::string& text = menu.items[i].text;
        const size_t amp = text.find('&');
        if (amp != std::string::npos && amp + 1 < text.size() &&
            std::toupper(static_cast<unsigned char>(text[amp + 1])) == key)
            return static_cast<int>(i);
    }
    return -1;
}

enum class Outcome { Running, Dismissed, Chosen };

// One message of the menu's loop; sets chosen when an item is picked.
Outcome Handle(MenuPopup& menu, const MSG& msg, UINT& chosen)
{
    auto choose = [&](int index) {
        // No item, or a greyed one, leaves the menu open and chosen untouched.
        if (index < 0 || !menu.items[static_cast<size_t>(index)].IsEnabled())
            return Outcome::Running;
        chosen = menu.items[static_cast<size_t>(index)].id;
        return Outcome::Chosen;
    };
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        switch (msg.wParam) {
        case VK_UP:
            // With nothing selected, Up counts from 0 and so lands on the last item; counting from
            // -1 would skip it.
            Select(menu, Step(menu, menu.selected < 0 ? 0 : menu.selected, -1));
            return Outcome::Running;
        case VK_DOWN:
            Select(menu, Step(menu, menu.selected, 1));
            return Outcome::Running;
        case VK_RETURN:
            return choose(menu.selected);
        case VK_ESCAPE:
        case VK_MENU:
        case VK_LEFT:
        case VK_RIGHT:
            return Outcome::Dismissed;
        }
        if ((msg.wParam >= 'A' && msg.wParam <= 'Z') || (msg.wParam >= '0' && msg.wParam <= '9')) {
            const int index = MnemonicIndex(menu, msg.wParam);
            if (index >= 0) {
                Select(menu, index);
                return choose(index);
            }
        }
        return Outcome::Running;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
        // Swallowed, so key releases and characters are not dispatched to a window while the menu
        // is up.
        return Outcome::Running;
    case WM_MOUSEMOVE:
        // Leaving the menu keeps the last highlight; moving onto a separator clears it.
        if (InsideMenu(menu, msg.pt))
            Select(menu, RowAt(menu, msg.pt));
        return Outcome::Running;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        if (!InsideMenu(menu, msg.pt))
            return Outcome::Dismissed;
        Select(menu, RowAt(menu, msg.pt));
        return Outcome::Running;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        // A button pressed before the menu appeared may be released outside without closing it.
        if (!InsideMenu(menu, msg.pt))
            return Outcome::Running;
        return choose(RowAt(menu, msg.pt));
    case WM_MBUTTONUP:
        return Outcome::Running;
    case WM_CANCELMODE:
        return Outcome::Dismissed;
    }
    // Other messages, such as paints and timers, go to their windows as usual.
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return Outcome::Running;
}

// Restores the pointer on every way out of TrackSystemMenu, early returns included.
class CurrentMenu {
public:
    explicit CurrentMenu(MenuPopup* menu) : previous_(Current()) { Current() = menu; }
    ~CurrentMenu() { Current() = previous_; }
    CurrentMenu(const CurrentMenu&) = delete;
    CurrentMenu& operator=(const CurrentMenu&) = delete;

private:
    MenuPopup* previous_;
};

}  // namespace

void TrackSystemMenu(HWND hwnd)
{
    // One menu at a time: the loop below dispatches messages, and a handler may ask for another.
    if (!IsWindow(hwnd) || Current() != nullptr)
        return;
    MenuPopup menu;
    menu.owner = hwnd;
    menu.items = SystemMenuItems(hwnd);
    const Measure size = MeasureItems(menu);

    RECT box = SystemMenuBoxRect(hwnd);
    if (IsRectEmpty(&box)) {
        GetWindowRect(hwnd, &box);
        // A window without a menu box gets an empty one at its top edge, so the menu opens just
        // under that edge.
        box.bottom = box.top;
    }
    const int screen_w = GetSystemMetrics(SM_CXSCREEN);
    const int screen_h = GetSystemMetrics(SM_CYSCREEN);
    // On a 640-pixel screen a menu 160 wide for a box at 600 moves to 480. The max keeps the upper
    // bound from falling below 0, which std::clamp does not allow.
    int x = std::clamp<int>(box.left, 0, std::max(0, screen_w - size.width));
    int y = box.bottom + 1;
    // No room below, so it goes above the box: box 400 to 420, height 150, screen 480 gives 421 +
    // 150 = 571, and y becomes 250.
    if (y + size.height > screen_h)
        y = std::max(0, box.top - size.height);

    // Declared after menu and so destroyed before it: the shared pointer is put back while the
    // menu still exists.
    const CurrentMenu current(&menu);
    menu.hwnd = CreateWindowEx(WS_EX_TOPMOST, kMenuClassName, "", WS_POPUP, static_cast<INT>(x), static_cast<INT>(y),
                               static_cast<INT>(size.width), static_cast<INT>(size.height), hwnd, 0, 0, nullptr);
    if (menu.hwnd == 0)
        return;
    // With the left button up, the first item starts highlighted; with it held down, the pointer
    // does the picking.
    if (GetKeyState(VK_LBUTTON) >= 0)
        menu.selected = Step(menu, -1, 1);
    ShowWindow(menu.hwnd, SW_SHOWNA);
    UpdateWindow(menu.hwnd);
    SetCapture(menu.hwnd);

    UINT chosen = 0;
    Outcome outcome = Outcome::Running;
    while (outcome == Outcome::Running) {
        // Checked before each message, since the last one may have destroyed either window or
        // taken the capture away.
        if (!IsWindow(hwnd) || !IsWindow(menu.hwnd) || GetCapture() != menu.hwnd) {
            outcome = Outcome::Dismissed;
            break;
        }
        MSG msg;
        if (!GetMessage(&msg, 0, 0, 0)) {
            // GetMessage has removed WM_QUIT from the queue; it is posted again so the caller's
            // loop ends too.
            PostQuitMessage(static_cast<INT>(msg.wParam));
            outcome = Outcome::Dismissed;
            break;
        }
        if (CallMessageFilter(&msg, MSGF_MENU))
            continue;
        outcome = Handle(menu, msg, chosen);
    }
    if (GetCapture() == menu.hwnd)
        ReleaseCapture();
    if (IsWindow(menu.hwnd))
        DestroyWindow(menu.hwnd);
    // The owner may have been destroyed during the loop, so it is checked again.
    if (outcome == Outcome::Chosen && IsWindow(hwnd))
        SendMessage(hwnd, WM_SYSCOMMAND, chosen, 0);
}

HWND SystemMenuPopup()
{
    const MenuPopup* menu = Current();
    return menu != nullptr ? menu->hwnd : 0;
}

// In screen coordinates; an empty rectangle when no menu is up or it lacks the command.
RECT SystemMenuItemRect(UINT command)
{
    const MenuPopup* menu = Current();
    if (menu == nullptr || !IsWindow(menu->hwnd))
        return RECT{};
    for (size_t i = 0; i < menu->items.size(); ++i) {
        if (menu->items[i].IsSeparator() || menu->items[i].id != command)
            continue;
        RECT r = menu->rows[i];
        POINT origin{0, 0};
        ClientToScreen(menu->hwnd, &origin);
        OffsetRect(&r, origin.x, origin.y);
        return r;
    }
    return RECT{};
}

void RegisterSystemMenuClass()
{
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = MenuWindowProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kMenuClassName;
    RegisterPlatformClass(wc);
}

}  // namespace win16::user
