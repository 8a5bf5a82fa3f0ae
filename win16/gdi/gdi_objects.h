#pragma once
// The objects behind GDI handles (bitmaps, brushes, pens, fonts), the stock set, and the count of
// DCs holding each object, which keeps a selected object from being deleted.
#include <string>
#include <utility>
#include <vector>

#include "win16/core/handle_table.h"
#include "win16/gdi.h"
#include "win16/gdi/font_file.h"
#include "win16/gdi/screen.h"
#include "win16/user.h"

namespace win16::gdi {

struct ObjectHeader {
    bool stock = false;
    int selections = 0;  // how many DCs have it selected
};

// A monochrome bitmap holds only black (0) and white (1) pixels. A new bitmap is black; when its
// storage is reused from a deleted one, the black is written only once something needs it, so a
// bitmap whose first use overwrites it whole (a mask, a work copy) is never filled.
class Bitmap : public ObjectHeader {
public:
    Bitmap() = default;
    explicit Bitmap(Surface surface) : surface_(std::move(surface)) {}

    bool mono = true;
    int bits_pixel = 1;  // as GetObject reports it
    HDC selected_into = 0;

    int Width() const { return surface_.width; }
    int Height() const { return surface_.height; }
    // The pixels as drawn so far.
    Surface& Pixels()
    {
        if (unfilled_)
            FillBlack();
        return surface_;
    }
    // The pixels for a caller about to overwrite every one of them without reading any.
    Surface& PixelsToOverwrite()
    {
        unfilled_ = false;
        return surface_;
    }
    // The pixels as they are, for a writer that settles the black still owed first (see
    // Canvas::BeforeWrite); owed is its flag, nullptr when none is owed.
    Surface& PixelsOwingFill(bool*& owed)
    {
        owed = unfilled_ ? &unfilled_ : nullptr;
        return surface_;
    }

    // Gives the storage up for reuse; the bitmap is empty afterwards.
    std::vector<COLORREF> TakeStorage();
    // Takes storage of exactly width x height pixels whose old contents are not yet overwritten.
    void AdoptUnfilled(int width, int height, std::vector<COLORREF> storage);

private:
    void FillBlack();

    Surface surface_;
    bool unfilled_ = false;
};

struct Brush : ObjectHeader {
    COLORREF colour = 0;
    bool hollow = false;
};

struct Pen : ObjectHeader {
    int style = PS_SOLID;
    int width = 0;  // logical units
    COLORREF colour = 0;
};

struct Font : ObjectHeader {
    int height = 0;  // logical units; negative: character height, positive: cell height
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    std::string face;
    FontFile file;  // the font file found for it; its path is empty until the font is first realized
};

Bitmap* FindBitmap(HGDIOBJ handle);
Brush* FindBrush(HGDIOBJ handle);
Pen* FindPen(HGDIOBJ handle);
Font* FindFont(HGDIOBJ handle);
// The bookkeeping part of any of the four kinds; nullptr for anything else.
ObjectHeader* FindObjectHeader(HGDIOBJ handle);

HBITMAP AddBitmap(Bitmap bitmap);
HBRUSH AddBrush(Brush brush);
HPEN AddPen(Pen pen);
HFONT AddFont(Font font);

struct StockObjects {
    HBRUSH brushes[6]{};  // WHITE_BRUSH .. NULL_BRUSH
    HPEN pens[3]{};       // WHITE_PEN, BLACK_PEN, NULL_PEN
    HFONT system_font = 0;
    HBITMAP default_bitmap = 0;  // the 1 x 1 monochrome bitmap of a fresh memory DC
    HBRUSH system_colours[COLOR_BTNHIGHLIGHT + 1]{};  // a solid brush of each system colour, by COLOR_x
};
const StockObjects& Stock();

// Deletes every object and makes a fresh stock set.
void ResetObjects();

// Monochrome bitmaps are 1 plane of 1 bit; every other valid format is a colour bitmap.
HBITMAP NewBitmap(int width, int height, bool mono, int bits_pixel);

}  // namespace win16::gdi
