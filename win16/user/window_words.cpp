/*
 * Reads and writes the values kept with a window, chosen by offset: the GWL_ and GWW_ constants
 * pick fields of Window, and other offsets address its extra bytes. A window procedure leaves as a
 * token recorded in one shared table, and only a token found there is accepted back. The text
 * functions hold no text themselves but send messages to the window, passing pointers as
 * FarPointer tokens.
 */
#include <unordered_map>
#include <utility>

#include "win16/user/far_pointer.h"
#include "win16/user/window_procs.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

// The window procedures GetWindowLong has handed out as tokens, so SetWindowLong takes back only those.
std::unordered_map<LPARAM, WNDPROC>& ProcTokens()
{
    static std::unordered_map<LPARAM, WNDPROC> tokens;
    return tokens;
}

// The sign is tested before the cast because a negative offset would wrap: -1 with size 2 would
// add up to 1 and seem to fit. With 4 extra bytes, offset 2 takes a 2-byte value (2 + 2 = 4) but
// not a 4-byte one (6).
bool ExtraFits(const Window& w, INT offset, size_t size)
{
    return offset >= 0 && static_cast<size_t>(offset) + size <= w.extra.size();
}

// The little-endian value of size bytes at offset in the window's extra bytes; 0 where they do not fit.
DWORD ExtraAt(const Window& w, INT offset, size_t size)
{
    if (!ExtraFits(w, offset, size))
        return 0;
    DWORD value = 0;
    // The lowest address holds the lowest byte: 0x34 followed by 0x12 gives 0x34 | 0x12 << 8 =
    // 0x1234. Widening to DWORD first keeps the shift by 24 out of a signed int.
    for (size_t i = 0; i < size; ++i)
        value |= static_cast<DWORD>(w.extra[static_cast<size_t>(offset) + i]) << (8 * i);
    return value;
}

// Writes value there and returns what it replaces; writes nothing and returns 0 where it does not fit.
DWORD ExchangeExtra(Window& w, INT offset, size_t size, DWORD value)
{
    // Must be read before the loop overwrites the bytes.
    const DWORD previous = ExtraAt(w, offset, size);
    if (ExtraFits(w, offset, size)) {
        for (size_t i = 0; i < size; ++i)
            w.extra[static_cast<size_t>(offset) + i] = static_cast<BYTE>(value >> (8 * i));
    }
    return previous;
}

// A child answers with its parent, any other window with its owner, which may be 0.
HWND ParentWord(const Window& w) { return w.IsChild() ? w.parent : w.owner; }

}  // namespace

LONG TokenOfWindowProc(WNDPROC proc)
{
    const LPARAM token = PermanentFarPointer(reinterpret_cast<const void*>(proc));
    // Zero means no token was made, so it is never recorded and WindowProcOfToken(0) finds
    // nothing.
    if (token != 0)
        ProcTokens()[token] = proc;
    return token;
}

WNDPROC WindowProcOfToken(LONG token)
{
    const auto it = ProcTokens().find(token);
    return it == ProcTokens().end() ? nullptr : it->second;
}

// Tokens given out earlier are refused from here on, until TokenOfWindowProc records them again.
void ResetWindowProcTokens() { ProcTokens().clear(); }

}  // namespace win16::user

using namespace win16::user;

LONG GetWindowLong(HWND hwnd, INT nOffset)
{
    const Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return 0;
    switch (nOffset) {
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->ex_style);
    case GWL_WNDPROC:
        return TokenOfWindowProc(w->proc);
    default:
        return static_cast<LONG>(ExtraAt(*w, nOffset, 4));
    }
}

LONG SetWindowLong(HWND hwnd, INT nOffset, LONG nVal)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return 0;
    switch (nOffset) {
    case GWL_STYLE:
        WindowTreeChanged();
        return static_cast<LONG>(std::exchange(w->style, static_cast<DWORD>(nVal)));
    case GWL_EXSTYLE:
        WindowTreeChanged();
        return static_cast<LONG>(std::exchange(w->ex_style, static_cast<DWORD>(nVal)));
    case GWL_WNDPROC: {
        const WNDPROC proc = WindowProcOfToken(nVal);
        // An unknown token leaves the current procedure in place. On success the replaced
        // procedure is itself returned as a recorded token, so a caller that subclasses a window
        // can later pass it back to restore it.
        if (proc == nullptr)
            return 0;
        return TokenOfWindowProc(std::exchange(w->proc, proc));
    }
    default:
        return static_cast<LONG>(ExchangeExtra(*w, nOffset, 4, static_cast<DWORD>(nVal)));
    }
}

WORD GetWindowWord(HWND hwnd, INT nOffset)
{
    const Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return 0;
    switch (nOffset) {
    case GWW_HINSTANCE:
        return w->instance;
    case GWW_HWNDPARENT:
        return ParentWord(*w);
    case GWW_ID:
        // The id counts only for a child; SetWindowWord likewise refuses to set it on other
        // windows.
        return w->IsChild() ? w->id : 0;
    default:
        return static_cast<WORD>(ExtraAt(*w, nOffset, 2));
    }
}

WORD SetWindowWord(HWND hwnd, INT nOffset, WORD nVal)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return 0;
    switch (nOffset) {
    case GWW_HINSTANCE:
        return std::exchange(w->instance, nVal);
    case GWW_HWNDPARENT:
        // Only the owner of a top-level window changes this way.
        if (w->IsChild() || (nVal != 0 && WindowOf(nVal) == nullptr))
            return 0;
        // The handle passes through TopLevelOf, so a caller may name a child and the result of
        // that lookup becomes the owner. Zero clears the owner.
        return std::exchange(w->owner, nVal == 0 ? HWND{0} : TopLevelOf(nVal));
    case GWW_ID:
        if (!w->IsChild())
            return 0;
        return std::exchange(w->id, nVal);
    default:
        return static_cast<WORD>(ExchangeExtra(*w, nOffset, 2, nVal));
    }
}

HWND GetParent(HWND hwnd)
{
    const Window* w = WindowOf(hwnd);
    return w == nullptr ? 0 : ParentWord(*w);
}

void SetWindowText(HWND hwnd, LPCSTR lpsz)
{
    // A null pointer is sent as empty text. The FarPointer is a named local so that it lives until
    // SendMessage returns.
    const FarPointer text(lpsz != nullptr ? lpsz : "");
    SendMessage(hwnd, WM_SETTEXT, 0, text.Token());
}

INT GetWindowText(HWND hwnd, LPSTR lpsz, INT cbMax)
{
    if (lpsz == nullptr || cbMax <= 0)
        return 0;
    // Ends the string up front, so the caller reads empty text if the window procedure writes
    // nothing. The check above ensures there is room for this byte.
    lpsz[0] = '\0';
    const FarPointer buffer(lpsz);
    return static_cast<INT>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(cbMax), buffer.Token()));
}

INT GetWindowTextLength(HWND hwnd) { return static_cast<INT>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }
