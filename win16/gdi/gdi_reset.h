#pragma once
// Starting GDI afresh: every DC, object and icon forgotten, the screen sized and black, no wallpaper
// kept.

namespace win16::gdi {

void ResetGdi(int screen_width, int screen_height);

}  // namespace win16::gdi
