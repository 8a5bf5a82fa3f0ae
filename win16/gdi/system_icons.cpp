/*
 * Draws the stock icons from shapes and character art instead of loading image data.
 * PaintSystemIcon starts a fresh IconPainter, hands it to the painter function that the id selects
 * and takes the finished picture out. The painters work in layers: a later Put overwrites an
 * earlier one, so the disc or frame comes first and the symbol goes on top.
 */
#include "win16/gdi/system_icons.h"

#include <cmath>
#include <string_view>

#include "win16/gdi/colour.h"
#include "win16/user.h"

namespace win16::gdi {

namespace {

constexpr int kSize = 32;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class IconPainter {
public:
    IconPainter()
    {
        icon_.width = kSize;
        icon_.height = kSize;
        icon_.image.assign(kSize * kSize, kBlack);
        // Mask bits start set and Put clears them, so the corners outside a disc keep theirs.
        icon_.mask.assign(kSize * kSize, true);
    }

    void Put(int x, int y, COLORREF colour)
    {
        // Without this check x = 32 would land on x = 0 of the next row.
        if (x < 0 || y < 0 || x >= kSize || y >= kSize)
            return;
        icon_.image[y * kSize + x] = colour;
        icon_.mask[y * kSize + x] = false;
    }

    void Rect(int left, int top, int right, int bottom, COLORREF colour)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Put(x, y, colour);
    }

    // A disc over the whole icon with a black rim.
    void Disc(COLORREF fill)
    {
        // The centre is 15.5, between the two middle pixels, which keeps the disc symmetric. In
        // column 15, row 0 is 15.51 away and stays masked, row 1 at 14.51 is rim and row 2 at
        // 13.51 is fill.
        const double centre = (kSize - 1) / 2.0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const double d = std::hypot(x - centre, y - centre);
                if (d <= 15.2)
                    Put(x, y, d > 13.9 ? kBlack : fill);
            }
    }

    // Pixel art, one character per pixel ('#' drawn, anything else left as it is), top-left at (x, y).
    void Art(int x, int y, std::initializer_list<std::string_view> rows, COLORREF colour)
    {
        int row = 0;
        for (std::string_view r : rows) {
            for (int column = 0; column < static_cast<int>(r.size()); ++column)
                if (r[column] == '#')
                    Put(x + column, y + row, colour);
            ++row;
        }
    }

    // Moves the picture out, so a painter is spent after this call.
    Icon Take() { return std::move(icon_); }

private:
    Icon icon_;
};

void PaintHand(IconPainter& p)
{
    p.Disc(kRed);
    // A white cross of two bars three pixels thick.
    for (int d = -7; d <= 7; ++d)
        for (int t = -1; t <= 1; ++t) {
            // Starting from both 15 and 16 mirrors the bars about 15.5, the disc's centre. At d =
            // -7 they cover columns 7 to 10 and 21 to 24 of row 8; at d = 0 they meet in columns
            // 14 to 17.
            p.Put(15 + d + t, 15 + d, kWhite);
            p.Put(16 + d + t, 15 + d, kWhite);
            p.Put(15 - d + t, 15 + d, kWhite);
            p.Put(16 - d + t, 15 + d, kWhite);
        }
}

void PaintExclamation(IconPainter& p)
{
    p.Disc(kYellow);
    // Six columns from 13 end at 18, which centres the art on 15.5; wider rows need an earlier
    // start.
    p.Art(13, 6,
          {
              " #### ",
              "######",
              "######",
              "######",
              " #### ",
              " #### ",
              " #### ",
              " #### ",
              "  ##  ",
              "  ##  ",
              "  ##  ",
              "  ##  ",
              "      ",
              "      ",
              " #### ",
              "######",
              "######",
              " #### ",
          },
          kBlack);
}

void PaintQuestion(IconPainter& p)
{
    p.Disc(kWhite);
    p.Art(10, 6,
          {
              "   ######   ",
              "  ########  ",
              " ###    ### ",
              " ###    ### ",
              "        ### ",
              "       ###  ",
              "      ###   ",
              "     ###    ",
              "     ###    ",
              "     ###    ",
              "            ",
              "            ",
              "     ###    ",
              "     ###    ",
              "     ###    ",
          },
          kBlue);
}

void PaintAsterisk(IconPainter& p)
{
    p.Disc(kBlue);
    p.Art(12, 6,
          {
              "   ##   ",
              "  ####  ",
              "   ##   ",
              "        ",
              "        ",
              " #####  ",
              "   ###  ",
              "   ###  ",
              "   ###  ",
              "   ###  ",
              "   ###  ",
              "   ###  ",
              "   ###  ",
              "   ###  ",
              " #######",
              " #######",
          },
          kWhite);
}

void PaintApplication(IconPainter& p)
{
    // A window: black frame, navy caption, white client area.
    p.Rect(1, 3, 31, 29, kBlack);
    p.Rect(2, 4, 30, 9, kNavy);
    // The caption ends with row 8 and this starts at row 10, so row 9 of the black base remains as
    // the dividing line.
    p.Rect(2, 10, 30, 28, kWhite);
}

}  // namespace

std::optional<Icon> PaintSystemIcon(int id)
{
    IconPainter painter;
    switch (id) {
    case OIC_SAMPLE: PaintApplication(painter); break;
    case OIC_HAND: PaintHand(painter); break;
    case OIC_QUES: PaintQuestion(painter); break;
    case OIC_BANG: PaintExclamation(painter); break;
    case OIC_NOTE: PaintAsterisk(painter); break;
    default: return std::nullopt;
    }
    return painter.Take();
}

}  // namespace win16::gdi
