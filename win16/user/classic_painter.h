#pragma once
// The Windows 3.x look, drawn in one place: bevels, push buttons, check boxes, group frames, focus
// rectangles, scroll bar parts, captions with '&' underlines and grey disabled text. Everything is
// drawn through the public GDI calls on the DC given, in its current coordinates, and every object
// made for a drawing is deleted before the call returns.
#include "win16/gdi.h"
#include "win16/user.h"

namespace win16::user::classic {

// A solid brush for as long as the scope lasts; 0 when it could not be made (drawing then skips).
class SolidBrush {
public:
    explicit SolidBrush(COLORREF colour) : brush_(CreateSolidBrush(colour)) {}
    ~SolidBrush()
    {
        if (brush_ != 0)
            DeleteObject(brush_);
    }
    SolidBrush(const SolidBrush&) = delete;
    SolidBrush& operator=(const SolidBrush&) = delete;

    HBRUSH Handle() const { return brush_; }

private:
    HBRUSH brush_;
};

// Selects an object into a DC and puts the previous one back at the end of the scope.
class Selection {
public:
    Selection(HDC hdc, HGDIOBJ object) : hdc_(hdc), previous_(object != 0 ? SelectObject(hdc, object) : 0) {}
    ~Selection()
    {
        if (previous_ != 0)
            SelectObject(hdc_, previous_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC hdc_;
    HGDIOBJ previous_;
};

// Keeps a DC's text colour, background colour and background mode, and restores them.
class TextColours {
public:
    explicit TextColours(HDC hdc)
        : hdc_(hdc), text_(GetTextColor(hdc)), bk_(GetBkColor(hdc)), mode_(GetBkMode(hdc))
    {
    }
    ~TextColours()
    {
        SetTextColor(hdc_, text_);
        SetBkColor(hdc_, bk_);
        SetBkMode(hdc_, mode_);
    }
    TextColours(const TextColours&) = delete;
    TextColours& operator=(const TextColours&) = delete;

private:
    HDC hdc_;
    COLORREF text_;
    COLORREF bk_;
    INT mode_;
};

RECT Inset(const RECT& r, int dx, int dy);

void FillSolid(HDC hdc, const RECT& r, COLORREF colour);
// A frame thickness pixels wide just inside r.
void FrameSolid(HDC hdc, const RECT& r, COLORREF colour, int thickness = 1);
// width pixels of top_left along the top and left edges, bottom_right along the others.
void DrawBevel(HDC hdc, const RECT& r, COLORREF top_left, COLORREF bottom_right, int width);
// Light from the top left: highlight there, shadow at the bottom right.
void DrawRaised(HDC hdc, const RECT& r, int width);

// The frame and face of a push button: a black outline with cut corners (two pixels thick for the
// default button), the face, and a raised bevel, or a shadow along the top and left while pressed.
// Returns where the caption goes, already moved down and right while pressed.
RECT DrawPushButton(HDC hdc, const RECT& bounds, bool pressed, bool is_default);

// DrawText with '&' underlines (unless format has DT_NOPREFIX), in the DC's colours, or in the grey
// text colour when disabled. The DC's background mode is used as it is.
void DrawCaption(HDC hdc, const RECT& area, LPCSTR text, UINT format, bool disabled);
// Where DrawCaption would put a single line of text inside area (for the focus rectangle).
RECT MeasureCaption(HDC hdc, const RECT& area, LPCSTR text, UINT format);

// The square of a check box, kCheckBoxSize pixels on each side.
inline constexpr int kCheckBoxSize = 13;
// A black square on the window colour with an X when checked; pressed draws its frame twice as thick.
void DrawCheckBox(HDC hdc, const RECT& square, bool checked, bool pressed);

// A group box: a one-pixel frame whose top edge runs through the middle of the first text line, and
// the text over that edge near the left, drawn opaque in the DC's background colour.
void DrawGroupFrame(HDC hdc, const RECT& bounds, LPCSTR text, bool disabled);

// A dotted rectangle of inverted pixels, so drawing it twice takes it away again.
void DrawFocusRect(HDC hdc, const RECT& r);

enum class ArrowDirection { Left, Right, Up, Down };

// A scroll bar arrow box: a black outline, a raised face and a shafted arrow. The box's outline
// shares its pixels with the bar's outline. A disabled arrow is grey.
void DrawScrollArrow(HDC hdc, const RECT& box, ArrowDirection direction, bool pressed, bool disabled);
// The thumb: a black outline and a raised face; focused adds a dotted rectangle inside.
void DrawScrollThumb(HDC hdc, const RECT& box, bool focused);

// The system-menu box at the left of a caption: a face-coloured square with the space-bar mark.
void DrawSystemMenuBox(HDC hdc, const RECT& box);

}  // namespace win16::user::classic
