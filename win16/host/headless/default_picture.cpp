/*
 * Builds a picture of a classic desktop without holding its pixels. MakeDefaultPicture draws onto
 * a Canvas, which records clipped rectangles and text labels; Take hands both over as a
 * DefaultPicture. PaintRow then produces any single row by laying the wallpaper tile and replaying
 * the rectangles over it, while the labels wait for someone with fonts. TilePictureRow stands
 * apart and repeats a ready-made surface across a row.
 */
#include "win16/host/headless/default_picture.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace win16::host {

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kDarkGrey = RGB(128, 128, 128);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kOlive = RGB(128, 128, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kMaroon = RGB(128, 0, 0);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kCyan = RGB(0, 255, 255);

constexpr int kIconSize = 32;
constexpr int kCaptionHeight = 18;
constexpr int kLabelHeight = 13;
constexpr int kProgramSpacing = 84;
constexpr int kGroupSpacing = 76;

// One tile of the wallpaper, '#' in the dark tone.
constexpr std::array<std::string_view, 8> kPattern = {
    "...#....",
    "..#.#...",
    ".#...#..",
    "#.....#.",
    ".#...#..",
    "..#.#...",
    "...#....",
    "........",
};

// Records what the picture draws; the rows are painted from the record.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {}

    // Clips to the picture and drops what is left empty, so callers may pass boxes that stick out
    // or have a negative size. For example x = -5 with w = 20 records columns 0 to 14. PaintRow
    // relies on this clipping, as it uses left and right as offsets into the row unchecked.
    void Fill(int x, int y, int w, int h, COLORREF colour)
    {
        const int x0 = std::max(x, 0), y0 = std::max(y, 0);
        const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
        if (x1 > x0 && y1 > y0)
            fills_.push_back(PictureFill{x0, y0, x1, y1, colour});
    }
    void Frame(int x, int y, int w, int h, COLORREF colour)
    {
        Fill(x, y, w, 1, colour);
        Fill(x, y + h - 1, w, 1, colour);
        Fill(x, y, 1, h, colour);
        Fill(x + w - 1, y, 1, h, colour);
    }
    // The raised look of a button face: light top-left, dark bottom-right.
    void Raised(int x, int y, int w, int h)
    {
        // Order matters: the dark edges come last and run the full length, so they own the
        // top-right and bottom-left corners.
        Fill(x, y, w, h, kLightGrey);
        Fill(x, y, w - 1, 1, kWhite);
        Fill(x, y, 1, h - 1, kWhite);
        Fill(x, y + h - 1, w, 1, kDarkGrey);
        Fill(x + w - 1, y, 1, h, kDarkGrey);
    }
    // Text is left to the platform's fonts, drawn once the screen exists.
    void Label(RECT box, std::string text, COLORREF colour, bool bold = false)
    {
        labels_.push_back(PictureLabel{box, std::move(text), colour, bold});
    }
    void LabelUnder(int centre_x, int y, int w, std::string text)
    {
        // Unlike fills, label boxes are not clipped to the picture. A width of 84 centred on 100
        // spans 58 to 142.
        Label(RECT{static_cast<INT>(centre_x - w / 2), static_cast<INT>(y), static_cast<INT>(centre_x + w / 2),
                   static_cast<INT>(y + kLabelHeight)},
              std::move(text), kBlack);
    }
    // Moves the records out, so it has to be the last call on a canvas.
    DefaultPicture Take() { return DefaultPicture{width_, height_, std::move(fills_), std::move(labels_)}; }

private:
    int width_;
    int height_;
    std::vector<PictureFill> fills_;
    std::vector<PictureLabel> labels_;
};

// A window of the classic look: black outline, grey sizing frame, navy caption with the system
// menu box and the minimise and maximise buttons.
void PaintWindow(Canvas& c, int x, int y, int w, int h, bool active, const char* title)
{
    c.Frame(x, y, w, h, kBlack);
    c.Fill(x + 1, y + 1, w - 2, h - 2, kLightGrey);
    c.Frame(x + 4, y + 4, w - 8, h - 8, kBlack);
    // From the outside in: 1 pixel of outline, 3 of grey frame, 1 of inner outline. The interior
    // therefore starts 5 pixels in and is 10 smaller each way.
    const int cx = x + 5, cy = y + 5, cw = w - 10;
    c.Fill(cx, cy, cw, kCaptionHeight, active ? kNavy : kWhite);
    c.Fill(cx, cy + kCaptionHeight, cw, 1, kBlack);
    c.Raised(cx, cy, kCaptionHeight, kCaptionHeight);
    c.Fill(cx + 4, cy + 8, kCaptionHeight - 8, 3, kWhite);
    c.Frame(cx + 3, cy + 7, kCaptionHeight - 6, 5, kBlack);
    // k = 0 is the minimise button, left of the maximise button. Its arrow rows are 7, 5, 3 and 1
    // pixels wide, pointing down; k = 1 runs the other way and points up.
    for (int k = 0; k < 2; ++k) {
        const int bx = cx + cw - (2 - k) * kCaptionHeight;
        c.Raised(bx, cy, kCaptionHeight, kCaptionHeight);
        for (int row = 0; row < 4; ++row) {
            const int half = k == 0 ? 3 - row : row;
            c.Fill(bx + 9 - half, cy + 7 + row, 2 * half + 1, 1, kBlack);
        }
    }
    c.Label(RECT{static_cast<INT>(cx + kCaptionHeight), static_cast<INT>(cy),
                 static_cast<INT>(cx + cw - 2 * kCaptionHeight), static_cast<INT>(cy + kCaptionHeight)},
            title, active ? kWhite : kBlack, true);
    // What remains under the caption and its 1-pixel line: a window 110 high has 110 - 10 - 18 - 1
    // = 81 rows of client area.
    c.Fill(cx, cy + kCaptionHeight + 1, cw, h - 10 - kCaptionHeight - 1, kWhite);
}

// A program group as a minimised icon: a little window holding four program squares.
void PaintGroupIcon(Canvas& c, int x, int y, COLORREF accent)
{
    c.Frame(x + 2, y + 4, 28, 24, kBlack);
    c.Fill(x + 3, y + 5, 26, 4, kNavy);
    c.Fill(x + 3, y + 9, 26, 18, kWhite);
    const COLORREF squares[4] = {accent, kRed, kGreen, kYellow};
    // k % 2 picks the column and k / 2 the row, so k = 3 lands at (x + 18, y + 19).
    for (int k = 0; k < 4; ++k)
        c.Fill(x + 6 + (k % 2) * 12, y + 11 + (k / 2) * 8, 8, 6, squares[k]);
}

void PaintProgramIcon(Canvas& c, int x, int y, int kind)
{
    // Later fills cover earlier ones, so bodies come before their outlines and details.
    // Coordinates stay within the 32 by 32 icon square.
    switch (kind) {
    case 0:  // a file cabinet drawer of folders
        c.Fill(x + 4, y + 8, 24, 18, kOlive);
        c.Fill(x + 4, y + 6, 10, 3, kOlive);
        c.Fill(x + 6, y + 11, 22, 15, kYellow);
        c.Frame(x + 4, y + 6, 24, 20, kBlack);
        break;
    case 1:  // a monitor
        c.Fill(x + 3, y + 4, 26, 20, kLightGrey);
        c.Frame(x + 3, y + 4, 26, 20, kBlack);
        c.Fill(x + 6, y + 7, 20, 13, kTeal);
        c.Fill(x + 8, y + 9, 8, 4, kCyan);
        c.Fill(x + 10, y + 24, 12, 4, kDarkGrey);
        break;
    case 2:  // a page of writing
        c.Fill(x + 7, y + 3, 18, 26, kWhite);
        c.Frame(x + 7, y + 3, 18, 26, kBlack);
        // Five lines of text 4 pixels apart, the last one short like the end of a paragraph.
        for (int line = 0; line < 5; ++line)
            c.Fill(x + 10, y + 8 + line * 4, line == 4 ? 7 : 12, 1, kBlue);
        break;
    default:  // a terminal
        c.Fill(x + 3, y + 5, 26, 20, kBlack);
        c.Frame(x + 3, y + 5, 26, 20, kDarkGrey);
        c.Fill(x + 6, y + 9, 4, 2, kGreen);
        c.Fill(x + 12, y + 9, 8, 2, kGreen);
        c.Fill(x + 6, y + 13, 3, 2, kGreen);
        c.Fill(x + 3, y + 26, 26, 3, kLightGrey);
        break;
    }
}

}  // namespace

void DefaultPicture::PaintRow(int y, COLORREF* row) const
{
    // The wallpaper's 8 pixels, then the row doubled onto itself.
    const std::string_view tile = kPattern[y % 8];
    for (int x = 0; x < std::min(width, 8); ++x)
        row[x] = tile[x] == '#' ? kBlack : kTeal;
    // The filled part is always a multiple of 8 when it is copied, so the pattern stays in step,
    // and source and target never overlap. For a width of 20: 8 pixels, then 8 more, then the last
    // 4.
    for (int done = 8; done < width; done *= 2)
        std::copy_n(row, std::min(done, width - done), row + done);
    // Replayed in the order drawn, so the latest fill wins where several cover a pixel.
    for (const PictureFill& fill : fills)
        if (y >= fill.top && y < fill.bottom)
            std::fill(row + fill.left, row + fill.right, fill.colour);
}

DefaultPicture MakeDefaultPicture(int width, int height)
{
    Canvas c(width, height);

    // The program manager, with the "Main" group open inside it and the other groups as icons;
    // on a small screen whatever does not fit is left out rather than drawn over.
    const int px = width / 10, py = height / 12;
    // The minimums keep the window usable on tiny screens, where it may reach past the edge and be
    // clipped. At 640 by 480 it sits at (64, 40) and measures 384 by 288.
    const int pw = std::max(width * 6 / 10, 120), ph = std::max(height * 6 / 10, 110);
    PaintWindow(c, px, py, pw, ph, true, "Programm-Manager");
    const int menu_y = py + 5 + kCaptionHeight + 1;
    const char* const menus[4] = {"&Datei", "&Optionen", "&Fenster", "&Hilfe"};
    for (int k = 0, mx = px + 12; k < 4; ++k) {
        const int mw = k == 1 ? 64 : 50;
        // Stops at the first menu that would cross the inner right edge. At the minimum width of
        // 120 the first ends at 62 and the second would end at 126, past 115, so one is shown.
        if (mx + mw > px + pw - 5)
            break;
        c.Label(RECT{static_cast<INT>(mx), static_cast<INT>(menu_y), static_cast<INT>(mx + mw),
                     static_cast<INT>(menu_y + 17)},
                menus[k], kBlack);
        mx += mw;
    }
    c.Fill(px + 5, menu_y + 17, pw - 10, 1, kBlack);
    const int client_top = menu_y + 18, client_bottom = py + ph - 5;

    // The 16 rows under the icon hold a 1-pixel gap and the 13-pixel label, with 2 to spare.
    const int group_y = client_bottom - kIconSize - 16;
    const bool groups_fit = group_y >= client_top + 4;
    if (groups_fit) {
        const COLORREF accents[4] = {kMaroon, kBlue, kTeal, kOlive};
        // Labels are Windows-1252, where 0xF6 is the o with two dots; the r after it is no
        // hexadecimal digit and so ends the escape.
        const char* const names[4] = {"Zubeh\xF6r", "Spiele", "Autostart", "Anwendungen"};
        // At least one icon and at most four, the length of the arrays: a width of 384 gives 364 /
        // 76 = 4, a width of 200 gives 2.
        for (int k = 0; k < std::min(std::max((pw - 20) / kGroupSpacing, 1), 4); ++k) {
            const int ix = px + 24 + k * kGroupSpacing;
            PaintGroupIcon(c, ix, group_y, accents[k]);
            c.LabelUnder(ix + kIconSize / 2, group_y + kIconSize + 1, kGroupSpacing + 8, names[k]);
        }
    }

    const int gx = px + 12, gy = client_top + 8;
    // The inner window ends 8 pixels above the icons, or above the client's bottom when they are
    // left out. At 640 by 480 it runs from 90 to 267, a height of 177.
    const int gw = pw - 24, gh = (groups_fit ? group_y : client_bottom) - 8 - gy;
    // The 34 pixels clear the inner window's frame and caption, which take 24. The 20 below the
    // icon are a gap of 2, the label's 13 and the frame's 5.
    constexpr int kIconTop = 34, kGroupWindowMin = kIconTop + kIconSize + 20;
    if (gh >= kGroupWindowMin) {
        PaintWindow(c, gx, gy, gw, gh, false, "Hauptgruppe");
        const char* const names[4] = {"Datei-Manager", "Steuerung", "Editor", "Eingabe"};
        for (int k = 0; k < std::min(std::max((gw - 20) / kProgramSpacing, 1), 4); ++k) {
            const int ix = gx + 30 + k * kProgramSpacing;
            PaintProgramIcon(c, ix, gy + kIconTop, k);
            c.LabelUnder(ix + kIconSize / 2, gy + kIconTop + kIconSize + 2, kProgramSpacing, names[k]);
        }
    }

    // Programs minimised to the bottom of the desktop, where the window leaves room.
    const int iy = height - kIconSize - 22;
    // Needs more than 4 free rows under the program manager, or these icons are left out. At 480
    // rows iy is 426 and the window ends at 328, so they are drawn.
    if (iy > py + ph + 4) {
        const char* const names[2] = {"Terminal", "Notizen"};
        for (int k = 0; k < 2; ++k) {
            const int ix = 20 + k * 72;
            PaintProgramIcon(c, ix, iy, k == 0 ? 3 : 2);
            // The white strip keeps the black label readable on the patterned wallpaper, since a
            // label records text alone.
            c.Fill(ix - 10, iy + kIconSize + 2, kIconSize + 20, kLabelHeight, kWhite);
            c.LabelUnder(ix + kIconSize / 2, iy + kIconSize + 2, kIconSize + 20, names[k]);
        }
    }
    return c.Take();
}

void TilePictureRow(const Surface& picture, int width, int y, COLORREF* row)
{
    // The picture must be at least 1 by 1: its height is the divisor here and its width the step
    // of the loop.
    const COLORREF* line = picture.pixels.data() + static_cast<size_t>(y % picture.height) * picture.width;
    // The last copy is cut at the row's end: a picture 300 wide fills a row of 640 with 300, 300
    // and 40 pixels.
    for (int x = 0; x < width; x += picture.width)
        std::copy_n(line, std::min(picture.width, width - x), row + x);
}

}  // namespace win16::host
