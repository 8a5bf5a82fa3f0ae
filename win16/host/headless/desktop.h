#pragma once
// The picture the headless screen shows before the module starts: what a saver draws over.
#include <string>
#include <vector>

#include "win16/gdi/screen.h"

namespace win16::host {

// Text on the desktop picture: a caption, a menu word, an icon's title (Windows-1252), drawn
// centred in its box; '&' underlines the letter after it as in a menu.
struct DesktopLabel {
    RECT box{};
    std::string text;
    COLORREF colour = 0;
    bool bold = false;
};

struct DesktopPicture {
    gdi::Surface surface;
    std::vector<DesktopLabel> labels;
};

// A classic 16-colour desktop: a tiled two-tone pattern with a program manager window, its group
// icons and a few minimised programs.
DesktopPicture PaintDefaultDesktop(int width, int height);

// Writes the labels onto the screen in the platform's dialog font. Without a usable font they are
// left out: the picture is still a desktop.
void DrawDesktopLabels(const std::vector<DesktopLabel>& labels);

// A picture of any size tiled over the screen from the top-left corner.
gdi::Surface TileDesktop(const gdi::Surface& picture, int width, int height);

}  // namespace win16::host
