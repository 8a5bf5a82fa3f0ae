#pragma once
// Window classes: those a module registers for its instance, and the platform's global ones (the
// dialog manager adds the standard controls there). Names match without regard to letter case.
#include <string>

#include "win16/user.h"

namespace win16::user {

// How far the non-client frame reaches into the window rectangle on each side.
struct FrameInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// A class can say how large the frame of its windows is; without one the default rules apply.
using FrameInsetsFn = FrameInsets (*)(DWORD style, DWORD ex_style);

struct WindowClass {
    ATOM atom = 0;
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    INT cb_cls_extra = 0;
    INT cb_wnd_extra = 0;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    bool global = false;
    FrameInsetsFn frame_insets = nullptr;
};

// A class every instance can create windows of; 0 when the name is taken by another global class
// or the description is bad.
ATOM RegisterPlatformClass(const WNDCLASS& description, FrameInsetsFn frame_insets = nullptr);

// The class of instance with that name (or atom, as MAKEINTRESOURCE), else the global class of
// that name; nullptr when there is none.
const WindowClass* FindClass(LPCSTR name_or_atom, HINSTANCE instance);

size_t ClassCount();
void ResetClasses();

}  // namespace win16::user
