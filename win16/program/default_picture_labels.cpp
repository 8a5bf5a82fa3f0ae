/*
 * Draws the texts of the default picture, each centred on one line in its box, plain or bold as
 * the label asks.
 */
#include "win16/program/default_picture_labels.h"

namespace win16::program {

namespace {

// 8 points at 96 dots per inch, as the classic shell writes its titles.
constexpr INT kLabelFontHeight = -11;

HFONT CreateLabelFont(bool bold)
{
    // A negative height asks for the height of the characters without internal leading: 8 * 96 /
    // 72 = 10.67, rounded to 11.
    return CreateFont(kLabelFontHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                      VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
}

}  // namespace

void DrawPictureLabels(HDC hdc, const std::vector<host::PictureLabel>& labels)
{
    if (labels.empty())
        return;
    const HFONT fonts[2] = {CreateLabelFont(false), CreateLabelFont(true)};
    const HGDIOBJ old_font = fonts[0] != 0 ? SelectObject(hdc, fonts[0]) : 0;
    SetBkMode(hdc, TRANSPARENT);
    for (const host::PictureLabel& label : labels) {
        // Either weight may fail on its own; only the labels that need the missing one are
        // dropped.
        const HFONT font = fonts[label.bold ? 1 : 0];
        if (font == 0)
            continue;
        SelectObject(hdc, font);
        SetTextColor(hdc, label.colour);
        // DrawText takes a rectangle it may write to, and the labels are const.
        RECT box = label.box;
        DrawText(hdc, label.text.c_str(), static_cast<INT>(label.text.size()), &box,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (old_font != 0)
        SelectObject(hdc, old_font);
    for (HFONT font : fonts) {
        if (font != 0)
            DeleteObject(font);
    }
}

}  // namespace win16::program
