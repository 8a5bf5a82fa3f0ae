#include <unordered_map>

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

bool ExtraFits(const Window& w, INT offset, size_t size)
{
    return offset >= 0 && static_cast<size_t>(offset) + size <= w.extra.size();
}

DWORD ReadExtra(const Window& w, INT offset, size_t size)
{
    DWORD value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= static_cast<DWORD>(w.extra[static_cast<size_t>(offset) + i]) << (8 * i);
    return value;
}

void WriteExtra(Window& w, INT offset, size_t size, DWORD value)
{
    for (size_t i = 0; i < size; ++i)
        w.extra[static_cast<size_t>(offset) + i] = static_cast<BYTE>(value >> (8 * i));
}

HWND ParentWord(const Window& w) { return w.IsChild() ? w.parent : w.owner; }

}  // namespace

LONG TokenOfWindowProc(WNDPROC proc)
{
    const LPARAM token = PermanentFarPointer(reinterpret_cast<const void*>(proc));
    if (token != 0)
        ProcTokens()[token] = proc;
    return token;
}

WNDPROC WindowProcOfToken(LONG token)
{
    const auto it = ProcTokens().find(token);
    return it == ProcTokens().end() ? nullptr : it->second;
}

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
        return ExtraFits(*w, nOffset, 4) ? static_cast<LONG>(ReadExtra(*w, nOffset, 4)) : 0;
    }
}

LONG SetWindowLong(HWND hwnd, INT nOffset, LONG nVal)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return 0;
    LONG previous = 0;
    switch (nOffset) {
    case GWL_STYLE:
        previous = static_cast<LONG>(w->style);
        w->style = static_cast<DWORD>(nVal);
        return previous;
    case GWL_EXSTYLE:
        previous = static_cast<LONG>(w->ex_style);
        w->ex_style = static_cast<DWORD>(nVal);
        return previous;
    case GWL_WNDPROC: {
        const WNDPROC proc = WindowProcOfToken(nVal);
        if (proc == nullptr)
            return 0;
        previous = TokenOfWindowProc(w->proc);
        w->proc = proc;
        return previous;
    }
    default:
        if (!ExtraFits(*w, nOffset, 4))
            return 0;
        previous = static_cast<LONG>(ReadExtra(*w, nOffset, 4));
        WriteExtra(*w, nOffset, 4, static_cast<DWORD>(nVal));
        return previous;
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
        return w->IsChild() ? w->id : 0;
    default:
        return ExtraFits(*w, nOffset, 2) ? static_cast<WORD>(ReadExtra(*w, nOffset, 2)) : 0;
    }
}

WORD SetWindowWord(HWND hwnd, INT nOffset, WORD nVal)
{
    Window* w = WindowOf(hwnd);
    if (w == nullptr)
        return 0;
    WORD previous = 0;
    switch (nOffset) {
    case GWW_HINSTANCE:
        previous = w->instance;
        w->instance = nVal;
        return previous;
    case GWW_HWNDPARENT:
        // Only the owner of a top-level window changes this way.
        if (w->IsChild() || (nVal != 0 && WindowOf(nVal) == nullptr))
            return 0;
        previous = w->owner;
        w->owner = nVal == 0 ? 0 : TopLevelOf(nVal);
        return previous;
    case GWW_ID:
        if (!w->IsChild())
            return 0;
        previous = w->id;
        w->id = nVal;
        return previous;
    default:
        if (!ExtraFits(*w, nOffset, 2))
            return 0;
        previous = static_cast<WORD>(ReadExtra(*w, nOffset, 2));
        WriteExtra(*w, nOffset, 2, nVal);
        return previous;
    }
}

HWND GetParent(HWND hwnd)
{
    const Window* w = WindowOf(hwnd);
    return w == nullptr ? 0 : ParentWord(*w);
}

void SetWindowText(HWND hwnd, LPCSTR lpsz)
{
    const FarPointer text(lpsz != nullptr ? lpsz : "");
    SendMessage(hwnd, WM_SETTEXT, 0, text.Token());
}

INT GetWindowText(HWND hwnd, LPSTR lpsz, INT cbMax)
{
    if (lpsz == nullptr || cbMax <= 0)
        return 0;
    lpsz[0] = '\0';
    const FarPointer buffer(lpsz);
    return static_cast<INT>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(cbMax), buffer.Token()));
}

INT GetWindowTextLength(HWND hwnd) { return static_cast<INT>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }
