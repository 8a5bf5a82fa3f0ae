/*
 * Gathers one frame from the GDI screen, the top-level windows and the cursor state, then gives it
 * to the current host and after that to the observer, if one is set. The frame outlives the call
 * and is refilled each time. Its framebuffer is a view of the screen's own pixels, not a copy.
 */
#include "win16/user/present.h"

#include <utility>

#include "win16/gdi/screen.h"
#include "win16/host/host.h"
#include "win16/user/cursor.h"
#include "win16/user/input_state.h"
#include "win16/user/window_tree.h"

namespace win16::user {

namespace {

std::function<void(const host::Frame&)>& Observer()
{
    static std::function<void(const host::Frame&)> observer;
    return observer;
}

}  // namespace

void PresentFrame()
{
    // Kept from call to call, so a wait does not allocate the window list and captions afresh.
    static host::Frame frame;
    const Surface& screen = gdi::Screen();
    frame.framebuffer = host::PixelView{screen.width, screen.height, screen.pixels.data()};
    frame.damage = gdi::TakeScreenDamage();
    size_t shown = 0;
    for (const HWND hwnd : TopLevelWindows()) {
        const Window* w = WindowOf(hwnd);
        if (w == nullptr || !IsShown(*w))
            continue;
        if (shown == frame.windows.size())
            frame.windows.emplace_back();
        host::ShownWindow& entry = frame.windows[shown++];
        entry.hwnd = hwnd;
        entry.owner = w->owner;
        entry.rect = w->rect;
        entry.topmost = w->IsTopmost();
        entry.enabled = (w->style & WS_DISABLED) == 0;
        entry.text = w->text;
    }
    // Drops entries left from a fuller frame: with three from last time and two windows shown now,
    // shown ends at 2 and the third goes.
    frame.windows.resize(shown);
    frame.cursor = host::CursorState{CursorShown(), CurrentStockCursorId(), CursorPosition()};
    host::Current().Present(frame);
    if (Observer())
        Observer()(frame);
}

void ObservePresent(std::function<void(const host::Frame&)> observer) { Observer() = std::move(observer); }

}  // namespace win16::user
