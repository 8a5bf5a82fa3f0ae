/*
 * Keeps one process-wide list of window classes, filled through Add by both RegisterClass and
 * RegisterPlatformClass. Global and instance classes share that list and are told apart by the
 * global flag, so the same name may exist once as global and once for each instance. FindClass
 * searches it when a window is created, and the window then keeps a pointer to the entry. An entry
 * may therefore be erased only when no window points at it.
 */
#include "win16/user/window_class.h"

#include <cstdint>
#include <list>

#include "win16/core/ansi_case.h"
#include "win16/user/atom_table.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

// A list, so that the windows' pointers to their class stay valid while classes come and go.
std::list<WindowClass>& Classes()
{
    static std::list<WindowClass> classes;
    return classes;
}

// An atom travels in the pointer argument itself as a value below 0x10000, so such a pointer must
// not be dereferenced.
bool IsAtomName(LPCSTR name) { return reinterpret_cast<uintptr_t>(name) < 0x10000; }

bool Matches(const WindowClass& cls, LPCSTR name_or_atom)
{
    if (IsAtomName(name_or_atom))
        return cls.atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name_or_atom));
    return win16::EqualNoCase(cls.name, name_or_atom);
}

// The instance counts only for local classes; a global class matches for whichever instance asks.
WindowClass* Find(LPCSTR name_or_atom, HINSTANCE instance, bool global)
{
    for (WindowClass& cls : Classes()) {
        if (cls.global != global || !Matches(cls, name_or_atom))
            continue;
        if (global || cls.instance == instance)
            return &cls;
    }
    return nullptr;
}

// The order of the tests matters: the name's first character is read only after null and atom
// values are ruled out. Negative extra sizes are refused because window creation casts cbWndExtra
// to size_t, where -1 would become an enormous allocation.
bool IsUsable(const WNDCLASS& description)
{
    return description.lpfnWndProc != nullptr && description.lpszClassName != nullptr &&
           !IsAtomName(description.lpszClassName) && description.lpszClassName[0] != '\0' &&
           description.cbClsExtra >= 0 && description.cbWndExtra >= 0;
}

ATOM Add(const WNDCLASS& description, bool global, FrameInsetsFn frame_insets)
{
    if (!IsUsable(description))
        return 0;
    // Duplicates are sought only among classes of the same kind, so a module may register a local
    // class under a global class's name.
    if (Find(description.lpszClassName, description.hInstance, global) != nullptr)
        return 0;
    const ATOM atom = AddAtom(description.lpszClassName);
    if (atom == 0)
        return 0;
    WindowClass cls;
    cls.atom = atom;
    cls.name = description.lpszClassName;
    cls.style = description.style;
    cls.proc = description.lpfnWndProc;
    cls.cb_cls_extra = description.cbClsExtra;
    cls.cb_wnd_extra = description.cbWndExtra;
    cls.instance = description.hInstance;
    cls.icon = description.hIcon;
    cls.cursor = description.hCursor;
    cls.background = description.hbrBackground;
    cls.global = global;
    cls.frame_insets = frame_insets;
    Classes().push_back(std::move(cls));
    return atom;
}

}  // namespace

ATOM RegisterPlatformClass(const WNDCLASS& description, FrameInsetsFn frame_insets)
{
    return Add(description, true, frame_insets);
}

const WindowClass* FindClass(LPCSTR name_or_atom, HINSTANCE instance)
{
    if (name_or_atom == nullptr)
        return nullptr;
    // The local class wins, which lets an instance override a global class for its own windows.
    if (const WindowClass* local = Find(name_or_atom, instance, false))
        return local;
    return Find(name_or_atom, instance, true);
}

size_t ClassCount() { return Classes().size(); }

void ResetClasses() { Classes().clear(); }

}  // namespace win16::user

ATOM RegisterClass(const WNDCLASS* lpWndClass)
{
    if (lpWndClass == nullptr)
        return 0;
    return win16::user::Add(*lpWndClass, (lpWndClass->style & CS_GLOBALCLASS) != 0, nullptr);
}

BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hInstance)
{
    using namespace win16::user;
    if (lpszClassName == nullptr)
        return FALSE;
    auto& classes = Classes();
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        // The instance must match here even for a global class, unlike in FindClass: only the
        // instance that registered it can remove it.
        if (!Matches(*it, lpszClassName) || it->instance != hInstance)
            continue;
        // A class in use stays.
        if (AnyWindowOfClass(&*it))
            return FALSE;
        classes.erase(it);
        return TRUE;
    }
    return FALSE;
}
