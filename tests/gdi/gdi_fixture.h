#pragma once
// A fresh platform on a small screen, memory DCs with a bitmap selected that put everything back
// when they go out of scope, and the little-endian fields of the image files the tests make.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "win16.h"
#include "win16/gdi/screen.h"
#include "win16/platform.h"

namespace gdi_test {

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);

inline void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x)
{
    v[at] = x & 0xFF;
    v[at + 1] = x >> 8;
}
inline void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v[at + i] = (x >> (8 * i)) & 0xFF;
}

// A screen DC whose area make() gives afresh at every drawing call.
template <typename F>
HDC ScreenDCOf(F make)
{
    return win16::gdi::CreateScreenDC(
        [make = std::move(make), area = win16::gdi::ScreenArea{}]() mutable -> const win16::gdi::ScreenArea& {
            area = make();
            return area;
        });
}

class GdiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        win16::PlatformOptions options;
        options.screen_width = 64;
        options.screen_height = 48;
        options.font_file = font_file_;
        win16::StartPlatform(options);
    }

    // The font every face is drawn from; empty: the platform's own faces.
    std::string font_file_;
};

// A memory DC with its own bitmap: colour (32 bits, like the screen) or monochrome.
class MemoryDC {
public:
    MemoryDC(int width, int height, bool mono = false)
    {
        hdc_ = CreateCompatibleDC(0);
        bitmap_ = CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
        previous_ = SelectObject(hdc_, bitmap_);
    }
    ~MemoryDC()
    {
        SelectObject(hdc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(hdc_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    HDC Get() const { return hdc_; }
    HBITMAP Bitmap() const { return bitmap_; }

    void Fill(COLORREF colour) const
    {
        BITMAP info{};
        GetObject(bitmap_, sizeof info, &info);
        for (int y = 0; y < info.bmHeight; ++y)
            for (int x = 0; x < info.bmWidth; ++x)
                SetPixel(hdc_, x, y, colour);
    }

private:
    HDC hdc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ previous_ = 0;
};

inline COLORREF ScreenAt(int x, int y) { return win16::gdi::Screen().At(x, y); }

}  // namespace gdi_test
