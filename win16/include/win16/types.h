// Win16 base types, handles and structures. Widths are those of the 16-bit platform:
// WORD/UINT/BOOL/INT are 16 bits, LONG/DWORD 32 bits, handles are 16-bit values.
#pragma once

#define FAR
#define NEAR
#define PASCAL
#define CALLBACK
#define WINAPI
#define EXPORT

#define TRUE 1
#define FALSE 0

#ifndef RC_INVOKED
#include <cstdint>
#include <cstddef>

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint16_t UINT;
typedef int16_t INT;
typedef int16_t BOOL;
typedef int32_t LONG;
typedef uint32_t DWORD;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef BYTE* LPBYTE;
typedef WORD* LPWORD;
typedef INT* LPINT;
typedef DWORD* LPDWORD;

typedef WORD WPARAM;
typedef LONG LPARAM;
typedef LONG LRESULT;
typedef WORD ATOM;
typedef DWORD COLORREF;

// All handles share one 16-bit space, so a handle of the wrong kind is simply unknown to a call.
typedef WORD HANDLE;
typedef HANDLE HWND;
typedef HANDLE HINSTANCE;
typedef HANDLE HMODULE;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HBITMAP;
typedef HANDLE HBRUSH;
typedef HANDLE HPEN;
typedef HANDLE HFONT;
typedef HANDLE HRGN;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HMENU;
typedef HANDLE HGLOBAL;
typedef HANDLE HTASK;
typedef HANDLE HHOOK;

typedef LONG (*FARPROC)();
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef WORD (*TIMERPROC)(HWND, UINT, UINT, DWORD);

struct POINT {
    INT x;
    INT y;
};
typedef POINT* LPPOINT;

struct RECT {
    INT left;
    INT top;
    INT right;
    INT bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

// Only message-filter hooks exist here, so the hook's lParam is typed as the message it points at.
typedef DWORD (*HOOKPROC)(INT nCode, WPARAM wParam, LPMSG lpMsg);

#define MAKELONG(lo, hi) ((LONG)(((DWORD)(WORD)(lo)) | (((DWORD)(WORD)(hi)) << 16)))
#define LOWORD(l) ((WORD)(DWORD)(l))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)(w))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define MAKEPOINT(l) (*((POINT*)&(l)))
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)(BYTE)(g) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)(WORD)(i))

#endif  // RC_INVOKED
