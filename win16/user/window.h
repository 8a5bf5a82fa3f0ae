#pragma once
// A window's record. The tree (parents, children, z-order) and the table of handles live in
// window_tree.h.
#include <string>
#include <vector>

#include "win16/user.h"
#include "win16/user/update_region.h"
#include "win16/user/window_class.h"

namespace win16::user {

struct Window {
    HWND handle = 0;
    const WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    HWND parent = 0;  // child windows only
    HWND owner = 0;   // top-level windows only; 0 when unowned
    HINSTANCE instance = 0;
    WORD id = 0;
    RECT rect{};  // in the parent's client coordinates; screen coordinates for top-level windows
    std::string text;  // Windows-1252
    std::vector<BYTE> extra;
    std::vector<HWND> children;  // topmost first
    UpdateRegion update;
    bool frame_dirty = false;   // the frame waits for WM_NCPAINT
    bool frame_active = false;  // the frame shows the window active
    bool destroying = false;

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    bool IsTopmost() const { return (ex_style & WS_EX_TOPMOST) != 0; }
};

}  // namespace win16::user
