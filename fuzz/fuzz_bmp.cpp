// The BMP loader over any file: no crash, and a bitmap it makes can be drawn and deleted, leaving
// no GDI object or DC behind.
#include "fuzz_platform.h"
#include "win16.h"
#include "win16/gdi/screen.h"

using tobr::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (tobr::fuzz::StartFreshPlatform(64, 64), true);
    (void)started;
    const size_t objects = win16::gdi::LiveObjectCount();
    const size_t dcs = win16::gdi::LiveDCCount();
    const HBITMAP bitmap = win16::gdi::CreateBitmapFromBmp(data, size);
    if (bitmap != 0) {
        BITMAP info{};
        Check(GetObject(bitmap, sizeof info, &info) != 0, "a loaded bitmap describes itself");
        Check(info.bmWidth > 0 && info.bmHeight > 0, "a loaded bitmap has a size");
        const HDC screen = GetDC(0);
        const HDC memory = CreateCompatibleDC(screen);
        const HBITMAP old = SelectObject(memory, bitmap);
        BitBlt(screen, -3, -2, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        BitBlt(screen, 1, 1, 70, 70, memory, 0, 0, SRCINVERT);
        SelectObject(memory, old);
        DeleteDC(memory);
        ReleaseDC(0, screen);
        Check(DeleteObject(bitmap) != 0, "a loaded bitmap can be deleted");
    }
    Check(win16::gdi::LiveObjectCount() == objects && win16::gdi::LiveDCCount() == dcs, "nothing is left behind");
    return 0;
}
