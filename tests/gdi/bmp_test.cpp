// Bitmaps from BMP files: palettes, row order and padding, and refusal of malformed files.
#include <cstdint>
#include <vector>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

class BmpTest : public GdiTest {};

// A BMP file with a BITMAPINFOHEADER, the given colour table (COLORREF values) and rows given top
// first as palette indices; written bottom-up with rows padded to four bytes.
std::vector<uint8_t> MakeBmp(int bits, const std::vector<COLORREF>& palette, const std::vector<std::vector<int>>& rows)
{
    // The rows must not be empty and must all be as long as the first, which alone sets the width.
    const int width = static_cast<int>(rows[0].size());
    const int height = static_cast<int>(rows.size());
    // Rounds the bits of a row up to a multiple of 32. Three pixels of 4 bits are 12 bits, and (12
    // + 31) / 32 * 4 gives 4 bytes.
    const size_t row_bytes = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header and four bytes per
    // colour: 78 for the six colours of kPalette.
    const size_t offset = 14 + 40 + palette.size() * 4;
    // The zero fill matters: fields not written below, such as the compression at offset 30, then
    // mean an uncompressed file, and the pixel loop can OR its bits in.
    std::vector<uint8_t> file(offset + row_bytes * height, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, static_cast<uint32_t>(file.size()));
    Put32(file, 10, static_cast<uint32_t>(offset));
    Put32(file, 14, 40);
    Put32(file, 18, width);
    Put32(file, 22, height);
    Put16(file, 26, 1);
    Put16(file, 28, bits);
    Put32(file, 46, static_cast<uint32_t>(palette.size()));
    for (size_t i = 0; i < palette.size(); ++i) {
        // A colour table entry is stored as blue, green, red and an unused byte, the reverse of
        // COLORREF's order in memory.
        file[54 + i * 4] = GetBValue(palette[i]);
        file[54 + i * 4 + 1] = GetGValue(palette[i]);
        file[54 + i * 4 + 2] = GetRValue(palette[i]);
    }
    for (int r = 0; r < height; ++r) {
        // A positive height means that the bottom row is stored first. With two rows, r = 0 is
        // written to the second one in the file.
        uint8_t* row = file.data() + offset + (height - 1 - r) * row_bytes;
        for (int x = 0; x < width; ++x) {
            // The index must fit in the given number of bits. The leftmost pixel takes the highest
            // bits, so the row {1, 2, 3} becomes 0x12, 0x30.
            const int v = rows[r][x];
            if (bits == 4)
                row[x / 2] |= x % 2 == 0 ? v << 4 : v;
            else if (bits == 1)
                row[x / 8] |= v << (7 - x % 8);
            else
                row[x] = v;
        }
    }
    return file;
}

// The last colour has three different components, so red and blue read in the wrong order would
// show.
const std::vector<COLORREF> kPalette = {kBlack, kRed, kGreen, kBlue, kWhite, RGB(1, 2, 3)};
// All six colours occur once, which makes swapped rows or swapped pixels visible.
const std::vector<std::vector<int>> kRows = {{1, 2, 3}, {4, 5, 0}};

TEST_F(BmpTest, FourBitFileReadsWithPaletteTopRowFirst)
{
    const std::vector<uint8_t> file = MakeBmp(4, kPalette, kRows);
    const HBITMAP bitmap = win16::gdi::CreateBitmapFromBmp(file.data(), file.size());
    ASSERT_NE(bitmap, 0);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_GT(info.bmBitsPixel, 1);  // a colour bitmap of the device

    const HDC hdc = CreateCompatibleDC(0);
    const HGDIOBJ old = SelectObject(hdc, bitmap);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(GetPixel(hdc, x, y), kPalette[kRows[y][x]]) << x << "," << y;
    // The bitmap is taken out of the DC before either is deleted, since a selected object should
    // not be deleted.
    SelectObject(hdc, old);
    DeleteDC(hdc);
    DeleteObject(bitmap);
}

TEST_F(BmpTest, BlackAndWhiteOneBitFileIsMonochrome)
{
    // Nine pixels need a second byte: the row is stored as 0xB0, 0x80, and the pixel at x = 8 is
    // the top bit of the second one.
    const std::vector<uint8_t> file = MakeBmp(1, {kBlack, kWhite}, {{1, 0, 1, 1, 0, 0, 0, 0, 1}});
    const HBITMAP bitmap = win16::gdi::CreateBitmapFromBmp(file.data(), file.size());
    ASSERT_NE(bitmap, 0);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 9);
    EXPECT_EQ(info.bmBitsPixel, 1);
    const HDC hdc = CreateCompatibleDC(0);
    const HGDIOBJ old = SelectObject(hdc, bitmap);
    EXPECT_EQ(GetPixel(hdc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(hdc, 1, 0), kBlack);
    EXPECT_EQ(GetPixel(hdc, 8, 0), kWhite);
    SelectObject(hdc, old);
    DeleteDC(hdc);
    DeleteObject(bitmap);
}

TEST_F(BmpTest, MalformedFilesGiveNoBitmap)
{
    const std::vector<uint8_t> good = MakeBmp(4, kPalette, kRows);
    using Edit = std::vector<uint8_t> (*)(std::vector<uint8_t>);
    const struct {
        const char* what;
        // Each edit gets its own copy of the file and breaks one thing in it, so good stays intact
        // for the next case. None of the lambdas captures anything, so they convert to plain
        // function pointers.
        Edit edit;
    } cases[] = {
        {"empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>{}; }},
        {"not BM", [](std::vector<uint8_t> f) { f[0] = 'X'; return f; }},
        {"cut inside the header", [](std::vector<uint8_t> f) { f.resize(30); return f; }},
        {"cut inside the rows", [](std::vector<uint8_t> f) { f.pop_back(); return f; }},
        {"rows offset past the end", [](std::vector<uint8_t> f) { Put32(f, 10, 0x7FFFFFF0); return f; }},
        {"compressed", [](std::vector<uint8_t> f) { Put32(f, 30, 2); return f; }},
        {"16 bits per pixel", [](std::vector<uint8_t> f) { Put16(f, 28, 16); return f; }},
        {"zero width", [](std::vector<uint8_t> f) { Put32(f, 18, 0); return f; }},
        {"huge height", [](std::vector<uint8_t> f) { Put32(f, 22, 0x40000000); return f; }},
        {"more colours than the bits allow", [](std::vector<uint8_t> f) { Put32(f, 46, 17); return f; }},
        {"header size past the end", [](std::vector<uint8_t> f) { Put32(f, 14, 0xFFFFFFF0); return f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Dropping the last byte removes only padding of the top row, and even that must be
        // refused. In the colour count case, 17 is one more than 4 bits can index.
        const std::vector<uint8_t> bad = c.edit(good);
        EXPECT_EQ(win16::gdi::CreateBitmapFromBmp(bad.data(), bad.size()), 0);
    }
    EXPECT_EQ(win16::gdi::CreateBitmapFromBmp(nullptr, 100), 0);
    // A refusal must not leave a half-made bitmap behind.
    EXPECT_EQ(win16::gdi::LiveObjectCount(), 0u);
}

}  // namespace
