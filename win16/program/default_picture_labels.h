#pragma once
// The text of the headless default picture: the host's picture gives only where it goes, the
// program draws it through the platform once the screen exists.
#include <vector>

#include "win16.h"
#include "win16/host/headless/default_picture.h"

namespace win16::program {

// Writes the labels through hdc in the platform's dialog font. Without a usable font they are left
// out: the picture is still a desktop.
void DrawPictureLabels(HDC hdc, const std::vector<host::PictureLabel>& labels);

}  // namespace win16::program
