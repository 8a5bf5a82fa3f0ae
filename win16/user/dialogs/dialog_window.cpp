/*
 * Creates dialog windows and starts them. CreateDialogFromTemplate turns a template into a
 * pixel-based DialogWindowSpec, has CreateDialogWindow make the hidden window, adds the controls
 * and hands over to StartDialog. The DialogState travels as the creation parameter to the class's
 * window procedure, which attaches it at WM_NCCREATE; DialogOf finds it from then until
 * WM_NCDESTROY. RegisterDialogClass has to run before the first dialog is made.
 */
#include "win16/user/dialogs/dialog_window.h"

#include <algorithm>
#include <cstdio>

#include "win16/gdi.h"
#include "win16/core/ansi_case.h"
#include "win16/user/dialogs/dialog_navigation.h"
#include "win16/user/dialogs/dialog_state.h"
#include "win16/user/far_pointer.h"
#include "win16/user/monitors.h"
#include "win16/user/nonclient_frame.h"
#include "win16/user/nonclient_input.h"
#include "win16/user/system_menu.h"
#include "win16/user/window_class.h"

namespace win16::user {

namespace {

// Ties the DialogState to the life of the window and leaves the rest to DefDlgProc.
LRESULT DialogWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCREATE:
        // lParam is a token, not an address, so it has to be resolved first. The creation
        // parameter must point to a DialogState; a window made without one gets no state, and
        // DefDlgProc then passes its messages to DefWindowProc.
        if (const CREATESTRUCT* cs = FarPointerTo<CREATESTRUCT>(lParam); cs != nullptr && cs->lpCreateParams != nullptr)
            AttachDialog(hwnd, *static_cast<const DialogState*>(cs->lpCreateParams));
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY: {
        // This comes before DetachDialog because DefDlgProc finds the dialog procedure through the
        // state; the other way round, the procedure would never hear of WM_NCDESTROY.
        const LRESULT result = DefDlgProc(hwnd, msg, wParam, lParam);
        DetachDialog(hwnd);
        ForgetSystemMenu(hwnd);
        ForgetFrameInput(hwnd);
        return result;
    }
    }
    return DefDlgProc(hwnd, msg, wParam, lParam);
}

bool IsButtonClass(LPCSTR name) { return name != nullptr && win16::EqualNoCase(name, "BUTTON"); }

}  // namespace

HWND CreateDialogWindow(DialogWindowSpec spec)
{
    // The spec gives the client area, while CreateWindowEx wants the whole window. With insets of
    // 3 at the left and 22 at the top, a client area at (100, 100) puts the window at (97, 78).
    const FrameInsets insets = ClassicFrameInsets(spec.style, 0);
    const RECT window = KeptOnOneMonitor(RECT{static_cast<INT>(spec.client.left - insets.left),
                                          static_cast<INT>(spec.client.top - insets.top),
                                          static_cast<INT>(spec.client.right + insets.right),
                                          static_cast<INT>(spec.client.bottom + insets.bottom)},
                                     false);
    // AttachDialog takes the state by value, so this local only has to last through
    // CreateWindowEx. Its proc stays null meanwhile, which DefDlgProc treats as an answer of
    // FALSE.
    DialogState state;
    state.font = spec.font;
    state.filter_code = spec.filter_code;
    const DWORD ex_style = (spec.style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0;
    const HWND hwnd = CreateWindowEx(ex_style, kDialogClassName, spec.caption.c_str(),
                                     spec.style & ~static_cast<DWORD>(WS_VISIBLE), window.left, window.top,
                                     static_cast<INT>(window.right - window.left),
                                     static_cast<INT>(window.bottom - window.top), spec.owner, 0, spec.instance, &state);
    DialogState* d = DialogOf(hwnd);
    if (hwnd == 0 || d == nullptr) {
        if (hwnd != 0)
            DestroyWindow(hwnd);
        else if (spec.font != 0)
            DeleteObject(spec.font);
        return 0;
    }
    // The procedure hears of its dialog from WM_INITDIALOG on, not during the creation.
    d->proc = spec.proc;
    return hwnd;
}

// Takes rect in pixels of the dialog's client area. Returns 0 when dialog has no DialogState or
// the control cannot be made.
HWND CreateDialogControl(HWND dialog, LPCSTR class_name, LPCSTR text, DWORD style, const RECT& rect, WORD id)
{
    const DialogState* d = DialogOf(dialog);
    if (d == nullptr)
        return 0;
    const HWND control = CreateWindowEx(0, class_name, text != nullptr ? text : "", style, rect.left, rect.top,
                                        static_cast<INT>(rect.right - rect.left), static_cast<INT>(rect.bottom - rect.top),
                                        dialog, id, static_cast<HINSTANCE>(GetWindowWord(dialog, GWW_HINSTANCE)), nullptr);
    // A font of 0 means the system font, and the control is then sent no WM_SETFONT.
    if (control != 0 && d->font != 0)
        SendMessage(control, WM_SETFONT, d->font, FALSE);
    return control;
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialog_template, HWND owner, DLGPROC proc)
{
    const std::string caption = dialog_template.caption != nullptr ? dialog_template.caption : "";
    HFONT font = 0;
    if (dialog_template.pointSize > 0) {
        const char* face = dialog_template.faceName != nullptr ? dialog_template.faceName : "";
        font = CreateDialogFont(dialog_template.pointSize, face);
        if (font == 0) {
            std::fprintf(stderr, "DialogBox: the font \"%s\" %d pt of dialog \"%s\" cannot be made\n", face,
                         dialog_template.pointSize, caption.c_str());
            return 0;
        }
    }
    DialogWindowSpec spec;
    spec.style = dialog_template.style;
    spec.caption = caption;
    spec.owner = owner;
    spec.instance = instance;
    spec.font = font;
    // Measured with the font the controls will get, so that their sizes fit their texts. At base
    // units of 8 by 16, an item at (10, 10) sized 50 by 14 becomes 100 by 28 pixels at (20, 20).
    const DialogBaseUnits units = BaseUnitsOf(font);
    spec.proc = proc;
    POINT origin{0, 0};
    // Template coordinates count from the owner's client area, or from the screen without an owner
    // or with DS_ABSALIGN. An owner's client area at (200, 150) moves a dialog at pixel (20, 20)
    // to (220, 170).
    if (owner != 0 && (dialog_template.style & DS_ABSALIGN) == 0)
        ClientToScreen(owner, &origin);
    spec.client = units.ToPixels(dialog_template.x, dialog_template.y, dialog_template.cx, dialog_template.cy);
    OffsetRect(&spec.client, origin.x, origin.y);

    // The classes are checked first, so that a dialog that cannot be made never shows a part of itself.
    for (uint16_t i = 0; i < dialog_template.itemCount; ++i) {
        const DialogItemTemplate& item = dialog_template.items[i];
        if (item.className == nullptr || FindClass(item.className, instance) == nullptr) {
            std::fprintf(stderr, "DialogBox: control %d of dialog \"%s\" has the unknown window class \"%s\"\n",
                         item.id, caption.c_str(), item.className != nullptr ? item.className : "");
            // No window has taken the font over yet, so it is deleted here.
            if (font != 0)
                DeleteObject(font);
            return 0;
        }
    }

    const HWND dialog = CreateDialogWindow(std::move(spec));
    if (dialog == 0)
        return 0;
    for (uint16_t i = 0; i < dialog_template.itemCount; ++i) {
        const DialogItemTemplate& item = dialog_template.items[i];
        const RECT rect = units.ToPixels(item.x, item.y, item.cx, item.cy);
        if (CreateDialogControl(dialog, item.className, item.text, item.style, rect, static_cast<WORD>(item.id)) == 0) {
            std::fprintf(stderr, "DialogBox: control %d (\"%s\") of dialog \"%s\" cannot be made\n", item.id,
                         item.className, caption.c_str());
            // This takes the controls already made down with the dialog, and WM_NCDESTROY detaches
            // the state. The font belongs to the dialog by now and must not be deleted here as
            // well.
            DestroyWindow(dialog);
            return 0;
        }
    }
    // The first push button drawn as the default one is the default until DM_SETDEFID says otherwise.
    for (uint16_t i = 0; i < dialog_template.itemCount; ++i) {
        const DialogItemTemplate& item = dialog_template.items[i];
        // The low four bits of a button's style hold its kind. When no item matches, default_id
        // stays IDOK. The choice is made before StartDialog so that a DM_SETDEFID sent during
        // WM_INITDIALOG has the last word.
        if (IsButtonClass(item.className) && (item.style & 0x0F) == BS_DEFPUSHBUTTON) {
            DialogOf(dialog)->default_id = static_cast<WORD>(item.id);
            break;
        }
    }
    StartDialog(dialog, (dialog_template.style & WS_VISIBLE) != 0);
    // The dialog procedure may have destroyed the dialog while it was being started; the caller
    // then gets 0 rather than a dead handle.
    return IsWindow(dialog) ? dialog : 0;
}

void StartDialog(HWND dialog, bool visible)
{
    const HWND first = FirstTabStop(dialog);
    // The procedure is offered the first tab stop, which may be 0. A nonzero answer leaves setting
    // the focus to the code below; 0 says that the procedure has seen to it.
    const BOOL set_focus = static_cast<BOOL>(SendMessage(dialog, WM_INITDIALOG, first, 0));
    // Looked up only after WM_INITDIALOG, since the procedure may have destroyed the dialog or
    // ended it. In both cases it gets no focus and is never shown.
    const DialogState* d = DialogOf(dialog);
    if (d == nullptr || d->ended)
        return;
    if (set_focus) {
        // The procedure may have disabled or hidden the control it was offered.
        const HWND target = IsUsableControl(first) ? first : FirstTabStop(dialog);
        if (target != 0)
            FocusControl(dialog, target, true);
    } else {
        TrackFocus(dialog);
    }
    // Moving the focus can run code that destroys the dialog, so the window is checked again.
    if (visible && IsWindow(dialog)) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
    }
}

void RegisterDialogClass()
{
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = DialogWindowProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kDialogClassName;
    // The class gets the same inset function that CreateDialogWindow calculates with, so the
    // client area comes out at the size asked for. The class has no background brush; DefDlgProc
    // paints the face at WM_ERASEBKGND.
    RegisterPlatformClass(wc, ClassicFrameInsets);
}

}  // namespace win16::user
