#pragma once
// The objects behind GDI handles (bitmaps, brushes, pens, fonts), the stock set, and the count of
// DCs holding each object, which keeps a selected object from being deleted.
#include <string>

#include "win16/core/handle_table.h"
#include "win16/gdi.h"
#include "win16/gdi/screen.h"
#include "win16/user.h"

namespace win16::gdi {

struct ObjectHeader {
    bool stock = false;
    int selections = 0;  // how many DCs have it selected
};

struct Bitmap : ObjectHeader {
    Surface surface;   // a monochrome bitmap holds only black (0) and white (1) pixels
    bool mono = true;
    int bits_pixel = 1;  // as GetObject reports it
    HDC selected_into = 0;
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
    std::string file;  // the font file found for it; empty until the font is first realized
    int file_index = 0;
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
