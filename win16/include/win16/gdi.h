// GDI: device contexts, bitmaps, raster operations, brushes, pens, mapping modes, text.
#pragma once
#include "win16/types.h"

// Stock objects
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13

// Raster operations
#define SRCCOPY 0x00CC0020L
// Bits 16 to 23 of each code are a truth table: put pattern 0xF0, source 0xCC and destination 0xAA
// through the operation and read off the result. Here source OR destination gives 0xCC | 0xAA =
// 0xEE, while SRCAND gives 0xCC & 0xAA = 0x88.
#define SRCPAINT 0x00EE0086L
#define SRCAND 0x008800C6L
#define SRCINVERT 0x00660046L
#define SRCERASE 0x00440328L
#define NOTSRCCOPY 0x00330008L
#define NOTSRCERASE 0x001100A6L
#define MERGECOPY 0x00C000CAL
#define MERGEPAINT 0x00BB0226L
#define PATCOPY 0x00F00021L
// Depends on the source too, as 0xF0 | ~0xCC | 0xAA gives 0xFB in the low byte, so it needs BitBlt
// with a source DC rather than PatBlt.
#define PATPAINT 0x00FB0A09L
#define PATINVERT 0x005A0049L
#define DSTINVERT 0x00550009L
#define BLACKNESS 0x00000042L
#define WHITENESS 0x00FF0062L

// Mapping modes
#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

// Pens, background modes, fonts
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define TRANSPARENT 1
#define OPAQUE 2
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_PITCH 0
#define VARIABLE_PITCH 2
// The family sits above the pitch bits so that both share one byte: FF_SWISS | VARIABLE_PITCH is
// 0x22.
#define FF_SWISS 0x20

#ifndef RC_INVOKED

struct BITMAP {
    INT bmType;
    INT bmWidth;
    INT bmHeight;
    INT bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    // A host pointer, so the size of the structure follows the pointer size of the build; give
    // GetObject sizeof(BITMAP), not a fixed byte count.
    LPVOID bmBits;
};

struct TEXTMETRIC {
    INT tmHeight;
    INT tmAscent;
    INT tmDescent;
    INT tmInternalLeading;
    INT tmExternalLeading;
    INT tmAveCharWidth;
    INT tmMaxCharWidth;
    INT tmWeight;
};

// Device contexts and objects
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// Returns the object selected before. Keep it and select it back before deleting the new object,
// which must not be deleted while a DC still holds it.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj);
BOOL DeleteObject(HGDIOBJ hgdiobj);
INT GetObject(HGDIOBJ hgdiobj, INT cbBuffer, LPVOID lpvObject);
HGDIOBJ GetStockObject(INT fnObject);

// Bitmaps and blits
HBITMAP CreateBitmap(INT nWidth, INT nHeight, UINT cbPlanes, UINT cbBits, const void* lpvBits);
HBITMAP CreateCompatibleBitmap(HDC hdc, INT nWidth, INT nHeight);
BOOL BitBlt(HDC hdcDest, INT nXDest, INT nYDest, INT nWidth, INT nHeight, HDC hdcSrc, INT nXSrc, INT nYSrc,
            DWORD dwRop);
BOOL PatBlt(HDC hdc, INT nLeftRect, INT nTopRect, INT nWidth, INT nHeight, DWORD fdwRop);
COLORREF GetPixel(HDC hdc, INT nXPos, INT nYPos);
COLORREF SetPixel(HDC hdc, INT nXPos, INT nYPos, COLORREF clrref);

// Colours and modes
COLORREF SetBkColor(HDC hdc, COLORREF clrref);
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF clrref);
COLORREF GetTextColor(HDC hdc);
INT SetBkMode(HDC hdc, INT fnBkMode);
INT GetBkMode(HDC hdc);

// Brushes, pens, shapes
HBRUSH CreateSolidBrush(COLORREF clrref);
HPEN CreatePen(INT fnPenStyle, INT nWidth, COLORREF clrref);
// The previous position comes back packed, x in the low word and y in the high word. Cast each
// word to INT to keep its sign: an x of -1 arrives as 0xFFFF.
DWORD MoveTo(HDC hdc, INT nXPos, INT nYPos);
BOOL LineTo(HDC hdc, INT nXEnd, INT nYEnd);
BOOL Polygon(HDC hdc, const POINT* lppt, INT cPoints);
// The right and bottom edges are exclusive: in MM_TEXT, 0, 0, 10, 10 covers pixels 0 to 9 each
// way.
BOOL Rectangle(HDC hdc, INT nLeftRect, INT nTopRect, INT nRightRect, INT nBottomRect);
BOOL Ellipse(HDC hdc, INT nLeftRect, INT nTopRect, INT nRightRect, INT nBottomRect);

// Mapping
INT SetMapMode(HDC hdc, INT fnMapMode);
INT GetMapMode(HDC hdc);
DWORD SetViewportOrg(HDC hdc, INT nXOrigin, INT nYOrigin);
DWORD SetViewportExt(HDC hdc, INT nXExtent, INT nYExtent);
DWORD SetWindowOrg(HDC hdc, INT nXOrigin, INT nYOrigin);
DWORD SetWindowExt(HDC hdc, INT nXExtent, INT nYExtent);
BOOL DPtoLP(HDC hdc, LPPOINT lppt, INT cPoints);
BOOL LPtoDP(HDC hdc, LPPOINT lppt, INT cPoints);

// Text
HFONT CreateFont(INT nHeight, INT nWidth, INT nEscapement, INT nOrientation, INT fnWeight, BYTE fbItalic,
                 BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet, BYTE fbOutputPrecision, BYTE fbClipPrecision,
                 BYTE fbQuality, BYTE fbPitchAndFamily, LPCSTR lpszFace);
BOOL TextOut(HDC hdc, INT nXStart, INT nYStart, LPCSTR lpszString, INT cbString);
// Width in the low word, height in the high word.
DWORD GetTextExtent(HDC hdc, LPCSTR lpszString, INT cbString);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm);

#endif  // RC_INVOKED
