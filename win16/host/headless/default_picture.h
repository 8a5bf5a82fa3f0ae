#pragma once
// The picture the headless screen shows before the module starts: what a saver draws over.
#include <string>
#include <vector>

#include "win16/core/surface.h"

namespace win16::host {

// Text on the default picture: a caption, a menu word, an icon's title (Windows-1252), drawn
// centred in its box; '&' underlines the letter after it as in a menu.
struct PictureLabel {
    RECT box{};
    std::string text;
    COLORREF colour = 0;
    bool bold = false;
};

// A rectangle of one colour drawn over the wallpaper (screen coordinates, right and bottom excluded).
struct PictureFill {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    COLORREF colour = 0;
};

// The picture as a description that paints itself a row at a time, straight into the screen: no
// picture of the screen's size is ever made.
struct DefaultPicture {
    int width = 0;
    int height = 0;
    std::vector<PictureFill> fills;  // in the order they are drawn
    std::vector<PictureLabel> labels;

    // Writes the width pixels of row y.
    void PaintRow(int y, COLORREF* row) const;
};

// A classic 16-colour desktop: a tiled two-tone pattern with a program manager window, its group
// icons and a few minimised programs.
DefaultPicture MakeDefaultPicture(int width, int height);

// A picture of any size tiled over a screen width pixels wide from the top-left corner: writes the
// width pixels of row y.
void TilePictureRow(const Surface& picture, int width, int y, COLORREF* row);

}  // namespace win16::host
