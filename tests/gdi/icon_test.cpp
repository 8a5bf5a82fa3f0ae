// Icons: the system icons, icons read from ICO files, and DrawIcon's mask.
#include <cstdint>
#include <vector>

#include "gdi_fixture.h"
#include "win16/gdi/icon.h"

using namespace gdi_test;

namespace {

// These tests build ICO files in memory byte by byte, hand them to CreateIconFromIco, and check
// the result by drawing it on a memory DC and reading pixels back. IconImage makes one image,
// IcoFile puts a directory in front of several, and TwoImageIco fixes the pair that the decoding
// tests share, whole or damaged. The teal ground differs from the palette colours, so a pixel that
// was left alone or inverted can be told from one that was painted. The last test does the same
// with the built-in icons, and the live icon counts show how many icons were really made.
constexpr COLORREF kTeal = RGB(0, 128, 128);

class IconTest : public GdiTest {};

// One 4-bit icon image of size n x n: colour index(x, y), transparent(x, y) for the AND mask.
template <typename Index, typename Transparent>
std::vector<uint8_t> IconImage(int n, Index index, Transparent transparent)
{
    // Rows are padded to 4 bytes: for n = 32 a colour row is 16 bytes and a mask row 4; for n = 16
    // they are 8 and 4, the mask row having 2 bytes of padding.
    const size_t xor_row = (n * 4 + 31) / 32 * 4, and_row = (n + 31) / 32 * 4;
    std::vector<uint8_t> image(40 + 16 * 4 + (xor_row + and_row) * n, 0);
    Put32(image, 0, 40);
    Put32(image, 4, n);
    // The height in an icon's header counts the colour rows and the mask rows together, so a 32 x
    // 32 image says 64.
    Put32(image, 8, 2 * n);
    Put16(image, 12, 1);
    Put16(image, 14, 4);
    for (int i = 0; i < 16; ++i) {
        const COLORREF c = i == 1 ? kRed : i == 2 ? kBlue : i == 3 ? kWhite : kBlack;
        image[40 + i * 4] = GetBValue(c);
        image[40 + i * 4 + 1] = GetGValue(c);
        image[40 + i * 4 + 2] = GetRValue(c);
    }
    const size_t xor_at = 40 + 64, and_at = xor_at + xor_row * n;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int row = n - 1 - y;  // bottom-up
            // Two pixels share a byte, the left one in the high half: x = 20 with index 3 puts
            // 0x30 into byte 10 of its row. The |= relies on the buffer starting at zero.
            image[xor_at + row * xor_row + x / 2] |= index(x, y) << (x % 2 == 0 ? 4 : 0);
            if (transparent(x, y))
                image[and_at + row * and_row + x / 8] |= 0x80 >> (x % 8);
        }
    return image;
}

// Each pair is a size in pixels and the bytes of that image. The directory is sized first, and the
// images are then appended in order.
std::vector<uint8_t> IcoFile(const std::vector<std::pair<int, std::vector<uint8_t>>>& images)
{
    std::vector<uint8_t> file(6 + 16 * images.size(), 0);
    Put16(file, 2, 1);
    Put16(file, 4, static_cast<uint16_t>(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        const size_t entry = 6 + 16 * i;
        file[entry] = file[entry + 1] = static_cast<uint8_t>(images[i].first);
        file[entry + 2] = 16;
        Put16(file, entry + 4, 1);
        Put16(file, entry + 6, 4);
        Put32(file, entry + 8, static_cast<uint32_t>(images[i].second.size()));
        // The offset is the file's length before this image is appended, so it must be written
        // before the insert. With two images the first starts at 6 + 2 * 16 = 38.
        Put32(file, entry + 12, static_cast<uint32_t>(file.size()));
        file.insert(file.end(), images[i].second.begin(), images[i].second.end());
    }
    return file;
}

// A 16 x 16 blue image first, then the 32 x 32 one: red on the left half, the right half
// transparent except for a white column at x = 20, which inverts what is below.
std::vector<uint8_t> TwoImageIco()
{
    return IcoFile({
        {16, IconImage(16, [](int, int) { return 2; }, [](int, int) { return false; })},
        {32, IconImage(32, [](int x, int) { return x < 16 ? 1 : x == 20 ? 3 : 0; }, [](int x, int) { return x >= 16; })},
    });
}

// The icon is drawn at (4, 4), so icon pixel (x, y) lands at (x + 4, y + 4) and the white column x
// = 20 shows at 24. Red at (19, 35) is possible only with the larger image, as the smaller one is
// all blue and ends at 19.
TEST_F(IconTest, IcoFilePrefersThe32By32ImageAndDrawsThroughItsMask)
{
    const std::vector<uint8_t> file = TwoImageIco();
    const HICON icon = win16::gdi::CreateIconFromIco(file.data(), file.size());
    ASSERT_NE(icon, 0);
    MemoryDC dc(40, 40);
    dc.Fill(kTeal);
    ASSERT_TRUE(DrawIcon(dc.Get(), 4, 4, icon));
    const struct {
        INT x, y;
        COLORREF expected;
    } pixels[] = {
        {4, 4, kRed},     {19, 35, kRed},   {20, 4, kTeal},  {35, 35, kTeal},
        {24, 10, kTeal ^ 0xFFFFFF},  // white under a transparent mask inverts
        {3, 3, kTeal},    {36, 36, kTeal},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(GetPixel(dc.Get(), p.x, p.y), p.expected) << p.x << "," << p.y;
    EXPECT_EQ(win16::gdi::LiveIconCount(), 1u);
}

// Each edit gets its own copy of the good file and breaks one thing. Offsets 18 and 34 are the
// image offset fields of the two entries (6 + 12 and 22 + 12). Cutting to 98 bytes leaves the
// first image its 40-byte header and 20 bytes of palette, and the second nothing.
TEST_F(IconTest, MalformedIcoFilesGiveNoIcon)
{
    const std::vector<uint8_t> good = TwoImageIco();
    using Edit = std::vector<uint8_t> (*)(std::vector<uint8_t>);
    const struct {
        const char* what;
        Edit edit;
    } cases[] = {
        {"empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>{}; }},
        {"a cursor file", [](std::vector<uint8_t> f) { Put16(f, 2, 2); return f; }},
        {"no images", [](std::vector<uint8_t> f) { Put16(f, 4, 0); return f; }},
        {"more entries than the file holds", [](std::vector<uint8_t> f) { Put16(f, 4, 900); return f; }},
        {"every image past the end", [](std::vector<uint8_t> f) { Put32(f, 18, 0xFFFFFF00); Put32(f, 34, 0xFFFFFF00); return f; }},
        {"every image cut short", [](std::vector<uint8_t> f) { f.resize(6 + 32 + 60); return f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> bad = c.edit(good);
        EXPECT_EQ(win16::gdi::CreateIconFromIco(bad.data(), bad.size()), 0);
    }
    EXPECT_FALSE(DrawIcon(0, 0, 0, 0));
}

TEST_F(IconTest, ADamagedImageFallsBackToAnotherOne)
{
    std::vector<uint8_t> file = TwoImageIco();
    file.resize(file.size() - 3);  // cuts the 32 x 32 image's mask; the 16 x 16 image is whole
    const HICON icon = win16::gdi::CreateIconFromIco(file.data(), file.size());
    ASSERT_NE(icon, 0);
    MemoryDC dc(20, 20);
    DrawIcon(dc.Get(), 0, 0, icon);
    // Blue shows that the 16 x 16 image was used, since the larger one is red here; (16, 16) lies
    // just outside it and keeps the new bitmap's black.
    EXPECT_EQ(GetPixel(dc.Get(), 15, 15), kBlue);
    EXPECT_EQ(GetPixel(dc.Get(), 16, 16), kBlack);
}

TEST_F(IconTest, SystemIconsArePaintedOnceAndKeepTheBackgroundAroundThem)
{
    const struct {
        LPCSTR id;
        COLORREF centre;  // the colour at (16, 16) or near it
        COLORREF ring;    // a colour of the disc or frame
    } icons[] = {
        {IDI_HAND, kWhite, kRed},
        {IDI_EXCLAMATION, kBlack, RGB(255, 255, 0)},
        {IDI_QUESTION, kWhite, kBlue},
        {IDI_ASTERISK, kWhite, kBlue},
        {IDI_APPLICATION, kWhite, RGB(0, 0, 128)},
    };
    for (const auto& i : icons) {
        // The system icon ids are small integers carried in a string pointer, so the pointer's
        // value is the id.
        const int id = static_cast<int>(reinterpret_cast<uintptr_t>(i.id));
        SCOPED_TRACE(id);
        const HICON icon = win16::gdi::SystemIcon(id);
        ASSERT_NE(icon, 0);
        EXPECT_EQ(win16::gdi::SystemIcon(id), icon);
        MemoryDC dc(32, 32);
        dc.Fill(kTeal);
        DrawIcon(dc.Get(), 0, 0, icon);
        EXPECT_EQ(GetPixel(dc.Get(), 0, 0), kTeal);
        EXPECT_EQ(GetPixel(dc.Get(), 31, 31), kTeal);
        int centre = 0, ring = 0;
        for (int y = 12; y < 20; ++y)
            for (int x = 12; x < 20; ++x)
                centre += GetPixel(dc.Get(), x, y) == i.centre;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ring += GetPixel(dc.Get(), x, y) == i.ring;
        // The shapes are checked by counting, not pixel by pixel: more than 4 of the 64 pixels in
        // the middle, and more than 20 of the whole icon, must have the expected colour.
        EXPECT_GT(centre, 4);
        EXPECT_GT(ring, 20);
    }
    EXPECT_EQ(win16::gdi::SystemIcon(32517), 0);
    // Ten successful calls left five icons, so asking again made no copies, and the unknown id
    // added none.
    EXPECT_EQ(win16::gdi::LiveIconCount(), 5u);
}

}  // namespace
