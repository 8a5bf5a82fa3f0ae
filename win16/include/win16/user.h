// USER: windows, messages, input, timers, hooks, dialogs, menus, help.
#pragma once
#include "win16/types.h"

// Window messages
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
// The answer is a brush handle for the control's background, so a handler must keep that brush
// alive after it returns.
#define WM_CTLCOLOR 0x0019
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_NEXTDLGCTL 0x0028
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
// The non-client mouse messages run in the same order as the client ones, 0x160 lower:
// WM_LBUTTONDOWN 0x0201 - 0x160 = 0x00A1, which is WM_NCLBUTTONDOWN.
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_NCMBUTTONUP 0x00A8
#define WM_NCMBUTTONDBLCLK 0x00A9
// Bounds for a message filter, not a message of its own; it equals WM_KEYDOWN, so a switch cannot
// have a case for both.
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
// Keys pressed with Alt held arrive as the SYS forms, each 4 above its plain form: 0x0100 + 4 =
// 0x0104. Code that watches for any key has to handle both sets.
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0108
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_ENTERIDLE 0x0121
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
// Sent in place of the second WM_LBUTTONDOWN, and only to windows whose class has CS_DBLCLKS;
// other windows get two plain presses.
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSELAST 0x0209
// Numbers from here on belong to the window class, so they mean something only together with the
// receiver: EM_GETSEL, BM_GETCHECK, STM_SETICON and DM_GETDEFID are all 0x0400.
#define WM_USER 0x0400

// WM_CTLCOLOR control types (high word of lParam)
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// WM_NCHITTEST results
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2

// WM_SIZE types
#define SIZE_RESTORED 0

// WM_ACTIVATE states
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// System commands
#define SC_SIZE 0xF000
// The low four bits of wParam in WM_SYSCOMMAND are used by the system, so mask before comparing:
// 0xF012 & 0xFFF0 = 0xF010, SC_MOVE.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130
#define SC_SCREENSAVE 0xF140
#define SC_HOTKEY 0xF150

// Window styles
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Two bits, WS_BORDER | WS_DLGFRAME (0x00800000 + 0x00400000). Testing for a caption means
// comparing the masked value with WS_CAPTION, since a nonzero result may be a border alone.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// Shares its bit with WS_MINIMIZEBOX, as WS_TABSTOP does with WS_MAXIMIZEBOX. The group and tab
// meanings apply to controls in a dialog, the box meanings to windows with a caption, so look at
// the kind of window before reading either bit.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L

// Class styles
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
// The window keeps one DC for its lifetime, so colours, mapping mode and selected objects persist
// from one GetDC to the next instead of starting from defaults.
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

// Dialog styles and control styles
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
// Tells that the template carries a point size and a face name; the dialog units of its items then
// scale with that font.
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
// The button kinds are numbers in the low four bits, not flags: BS_AUTOCHECKBOX (3) contains the
// bits of BS_DEFPUSHBUTTON (1) and BS_CHECKBOX (2). Mask with 0x0F and compare; BS_LEFTTEXT lies
// above the mask and combines with a kind.
#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW 0x0BL
#define BS_LEFTTEXT 0x20L
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
// The static kinds are numbers as well: SS_ICON (3) is not SS_CENTER with SS_RIGHT. SS_NOPREFIX is
// a separate flag that stops '&' from marking an underlined letter.
#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX 0x80L
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L

// Control messages and notifications
#define EM_GETSEL (WM_USER + 0)
// Start and end travel packed in lParam, start in the low word. MAKELONG(0, -1) = 0xFFFF0000
// selects the whole text.
#define EM_SETSEL (WM_USER + 1)
#define EM_GETMODIFY (WM_USER + 8)
#define EM_SETMODIFY (WM_USER + 9)
#define EM_REPLACESEL (WM_USER + 18)
#define EM_LIMITTEXT (WM_USER + 21)
#define EM_SETPASSWORDCHAR (WM_USER + 28)
// Edit notifications reach the parent in WM_COMMAND: the control's id in wParam, its handle in the
// low word of lParam and this code in the high word.
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501
#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)
// Being zero, it looks like the high word of a menu command; the low word of lParam tells them
// apart, as it holds the button's handle for a click and 0 for a menu.
#define BN_CLICKED 0
#define STM_SETICON (WM_USER + 0)
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// Found in the high word of the DM_GETDEFID result when the dialog has a default button, whose id
// is then in the low word. Check it first, as a result of 0 means there is none.
#define DC_HASDEFID 0x534B
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// Same bit as DLGC_WANTALLKEYS: a control that answers with it receives the key itself, and the
// dialog does not act on Tab, Enter or the arrows.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Scroll bars
#define SB_HORZ 0
#define SB_VERT 1
// For a scroll bar that is a window of its own: the handle passed is then the control's, not that
// of the window it scrolls.
#define SB_CTL 2
#define SB_LINEUP 0
// The horizontal names repeat the vertical codes, so one switch can serve both WM_HSCROLL and
// WM_VSCROLL but cannot list both names.
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
// This code and SB_THUMBTRACK bring the thumb position in the low word of lParam; it is 16 bits
// wide, like the scroll range.
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

// System metrics
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_MOUSEPRESENT 19
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_SWAPBUTTON 23
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_PENWINDOWS 41
// The number of metrics, not an index: valid indices end at 42.
#define SM_CMETRICS 43

// Virtual keys
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
// The keypad digits are consecutive, so the digit is the code minus this one: 0x67 - 0x60 = 7.
// They differ from the digit keys of the main block, whose codes are the ASCII digits.
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
// The function keys are consecutive: Fn is VK_F1 + n - 1, so F10 is 0x70 + 9 = 0x79.
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_F13 0x7C
#define VK_F14 0x7D
#define VK_F15 0x7E
#define VK_F16 0x7F
#define VK_F17 0x80
#define VK_F18 0x81
#define VK_F19 0x82
#define VK_F20 0x83
#define VK_F21 0x84
#define VK_F22 0x85
#define VK_F23 0x86
#define VK_F24 0x87
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91

// Mouse key states (wParam of mouse messages)
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// Window words and longs
#define GWL_WNDPROC (-4)
// Negative offsets name the window's built-in fields; offsets from 0 up address the extra bytes
// the class asked for in cbWndExtra.
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)

// Hooks
#define WH_MSGFILTER (-1)
#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2
#define MSGF_SCROLLBAR 5

// ShowWindow and SetWindowPos
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SWP_NOSIZE 0x0001
// The SWP_NO flags make the call ignore the matching arguments, so 0 can be passed for them: with
// SWP_NOMOVE, x and y have no effect.
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define HWND_DESKTOP ((HWND)0)
#define HWND_TOP ((HWND)0)
// As a 16-bit handle this is 0xFFFF, and HWND_NOTOPMOST is 0xFFFE. Both are placement codes for
// the hwndInsertAfter argument of SetWindowPos and name no window.
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)

// Menus
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
// Zero, like MF_ENABLED, MF_STRING and MF_BYCOMMAND, so it cannot be found with '&'; test that the
// opposite bit, here MF_CHECKED, is clear.
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_STRING 0x0000
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800

// Message boxes and dialog results
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000
// The button set and the icon are numbers inside their fields, so mask before comparing. For a
// style of 0x0034, & 0x000F gives 4 (MB_YESNO) and & 0x00F0 gives 0x0030 (MB_ICONEXCLAMATION).
#define MB_TYPEMASK 0x000F
#define MB_ICONMASK 0x00F0
#define MB_DEFMASK 0x0F00
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Stock icons by number and as resource names, and cursors
#define OIC_SAMPLE 32512
#define OIC_HAND 32513
#define OIC_QUES 32514
#define OIC_BANG 32515
#define OIC_NOTE 32516
// The macro puts the number into a pointer, here 32512 as address 0x7F00. Such a name must be
// recognised by its small value and never read as a string.
#define IDI_APPLICATION MAKEINTRESOURCE(OIC_SAMPLE)
#define IDI_HAND MAKEINTRESOURCE(OIC_HAND)
#define IDI_QUESTION MAKEINTRESOURCE(OIC_QUES)
#define IDI_EXCLAMATION MAKEINTRESOURCE(OIC_BANG)
#define IDI_ASTERISK MAKEINTRESOURCE(OIC_NOTE)
// The same number as IDI_APPLICATION; only the call, LoadCursor or LoadIcon, decides which kind is
// meant.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)

// System colours; a class background of (HBRUSH)(COLOR_x + 1) paints in that system colour
#define COLOR_SCROLLBAR 0
// Because this index is 0, a class background needs the + 1: without it the scroll bar colour
// would be the same as no brush at all. COLOR_WINDOW is thus passed as 6.
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20

// Help
#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_HELPONHELP 0x0004

// PeekMessage
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// DrawText
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
// Vertical centring, like DT_BOTTOM, takes effect only together with DT_SINGLELINE.
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
#define DT_NOCLIP 0x0100
// Draws nothing: the text is measured and the rectangle is changed to fit it, so pass a copy if
// the original is needed afterwards.
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800

#ifndef RC_INVOKED

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    INT cbClsExtra;
    // Bytes reserved in each window of the class, reached with GetWindowWord and GetWindowLong at
    // offsets from 0. A LONG at offset 0 takes four of them, so the next field starts at 4.
    INT cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// WM_NCCREATE and WM_CREATE carry it; their lParam is a token that stands for it during the send.
struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    // Size and position stand in the reverse order of the CreateWindowEx arguments (cy, cx, y, x),
    // so fill and read them by name, not by position.
    INT cy;
    INT cx;
    INT y;
    INT x;
    // Signed, so WS_POPUP makes it negative; test bits with a mask rather than comparing
    // magnitudes.
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCT* LPCREATESTRUCT;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

// Classes and windows
ATOM RegisterClass(const WNDCLASS* lpWndClass);
BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hInstance);
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, INT x, INT y,
                    INT nWidth, INT nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst, LPVOID lpvCreateParams);
// Supplies an extended style of 0 and passes the other 11 arguments on in order. As a
// function-like macro it also replaces any other call written with this name, members included.
#define CreateWindow(cls, title, style, x, y, w, h, parent, menu, inst, param) \
    CreateWindowEx(0L, cls, title, style, x, y, w, h, parent, menu, inst, param)
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL fEnable);
// Returns whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, INT nCmdShow);
void UpdateWindow(HWND hwnd);
void MoveWindow(HWND hwnd, INT x, INT y, INT nWidth, INT nHeight, BOOL fRepaint);
BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, INT x, INT y, INT cx, INT cy, UINT fuFlags);
void GetWindowRect(HWND hwnd, LPRECT lprc);
// Client coordinates start at the window's own origin, so left and top are 0 and right and bottom
// are the width and height.
void GetClientRect(HWND hwnd, LPRECT lprc);
HWND GetParent(HWND hwnd);
LONG GetWindowLong(HWND hwnd, INT nOffset);
LONG SetWindowLong(HWND hwnd, INT nOffset, LONG nVal);
WORD GetWindowWord(HWND hwnd, INT nOffset);
WORD SetWindowWord(HWND hwnd, INT nOffset, WORD nVal);
void SetWindowText(HWND hwnd, LPCSTR lpsz);
// cbMax counts the terminating NUL while the result does not: a buffer of 10 holds at most 9
// characters.
INT GetWindowText(HWND hwnd, LPSTR lpsz, INT cbMax);
INT GetWindowTextLength(HWND hwnd);
void ScreenToClient(HWND hwnd, LPPOINT lppt);
void ClientToScreen(HWND hwnd, LPPOINT lppt);

// Messages
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs the window procedure and returns its answer before going on, whereas PostMessage only
// queues. The handler may therefore destroy windows or change state that the caller relies on
// after the call.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(INT nExitCode);
// Returns FALSE for WM_QUIT, which ends the message loop. Filter bounds of 0 and 0 let all
// messages through.
BOOL GetMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax);
BOOL PeekMessage(LPMSG lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove);
BOOL TranslateMessage(const MSG* lpmsg);
LONG DispatchMessage(const MSG* lpmsg);
DWORD GetMessagePos();
LONG GetMessageTime();
// The number is assigned at run time, so compare with it in an if; it cannot be a case label.
UINT RegisterWindowMessage(LPCSTR lpsz);

// Timers and hooks
UINT SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc);
BOOL KillTimer(HWND hwnd, UINT idTimer);
HOOKPROC SetWindowsHook(INT idHook, HOOKPROC hkprc);
BOOL UnhookWindowsHook(INT idHook, HOOKPROC hkprc);
DWORD DefHookProc(INT code, WPARAM wParam, LPMSG lParam, HOOKPROC* lplpfnNextHook);

// Input, focus, activation
void GetCursorPos(LPPOINT lppt);
void SetCursorPos(INT x, INT y);
HCURSOR SetCursor(HCURSOR hcur);
// Changes a display count rather than a switch: the cursor shows while the count is 0 or more, so
// each hide needs its own show.
INT ShowCursor(BOOL fShow);
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
// The top bit means the key is down, which makes the INT result negative; the lowest bit is the
// toggle state of keys such as VK_CAPITAL.
INT GetKeyState(INT vkey);
INT GetSystemMetrics(INT nIndex);
COLORREF GetSysColor(INT nDspElement);
void MessageBeep(UINT uAlert);

// Rectangles
BOOL PtInRect(const RECT* lprc, POINT pt);
void CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
void SetRect(LPRECT lprc, INT nLeft, INT nTop, INT nRight, INT nBottom);
void SetRectEmpty(LPRECT lprc);
// Moves every edge outward, so the width grows by twice xAmt: 10..20 with xAmt 2 becomes 8..22.
// Negative amounts shrink the rectangle.
void InflateRect(LPRECT lprc, INT xAmt, INT yAmt);
void OffsetRect(LPRECT lprc, INT x, INT y);
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL IsRectEmpty(const RECT* lprc);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);

// Painting
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
INT ReleaseDC(HWND hwnd, HDC hdc);
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT lpps);
// Must follow every BeginPaint, with the same PAINTSTRUCT, as it releases the DC that BeginPaint
// returned.
void EndPaint(HWND hwnd, const PAINTSTRUCT* lpps);
void InvalidateRect(HWND hwnd, const RECT* lprc, BOOL fErase);
void ValidateRect(HWND hwnd, const RECT* lprc);
INT FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
// Inverting the same area a second time restores it.
void InvertRect(HDC hdc, const RECT* lprc);
INT FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr);
// A cb of -1 takes the text up to its NUL; otherwise exactly cb characters are used.
INT DrawText(HDC hdc, LPCSTR lpsz, INT cb, LPRECT lprc, UINT fuFormat);
BOOL DrawIcon(HDC hdc, INT x, INT y, HICON hicon);

// Resources
HICON LoadIcon(HINSTANCE hinst, LPCSTR pszicon);
HCURSOR LoadCursor(HINSTANCE hinst, LPCSTR pszCursor);
HBITMAP LoadBitmap(HINSTANCE hinst, LPCSTR lpszBitmap);

// Dialogs and message boxes
INT DialogBox(HINSTANCE hinst, LPCSTR lpszDlgTemp, HWND hwndOwner, DLGPROC dlgprc);
// Only marks the dialog to close; nResult becomes the return value of DialogBox once the dialog
// procedure has returned.
void EndDialog(HWND hwndDlg, INT nResult);
LRESULT DefDlgProc(HWND hwndDlg, UINT msg, WPARAM wParam, LPARAM lParam);
// When it returns TRUE the message has been dealt with and must not go on to TranslateMessage or
// DispatchMessage, or it would be handled twice.
BOOL IsDialogMessage(HWND hwndDlg, LPMSG lpmsg);
HWND GetDlgItem(HWND hwndDlg, INT idControl);
INT GetDlgCtrlID(HWND hwnd);
LRESULT SendDlgItemMessage(HWND hwndDlg, INT idDlgItem, UINT uMsg, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND hwndDlg, INT idControl, LPCSTR lpsz);
INT GetDlgItemText(HWND hwndDlg, INT idControl, LPSTR lpsz, INT cbMax);
void CheckDlgButton(HWND hwndDlg, INT idButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hwndDlg, INT idButton);
INT MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle);

// Scroll bars
INT SetScrollPos(HWND hwnd, INT fnBar, INT nPos, BOOL fRepaint);
INT GetScrollPos(HWND hwnd, INT fnBar);
void SetScrollRange(HWND hwnd, INT fnBar, INT nMin, INT nMax, BOOL fRedraw);
void GetScrollRange(HWND hwnd, INT fnBar, LPINT lpnMinPos, LPINT lpnMaxPos);

// Menus
HMENU GetSystemMenu(HWND hwnd, BOOL fRevert);
BOOL EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable);
UINT GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags);

// Help
BOOL WinHelp(HWND hwnd, LPCSTR lpszHelpFile, UINT fuCommand, DWORD dwData);

#endif  // RC_INVOKED
