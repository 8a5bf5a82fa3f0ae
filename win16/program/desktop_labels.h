#pragma once
// The text of the headless desktop: the host's picture gives only where it goes, the program draws
// it through the platform once the screen exists.
#include <vector>

#include "win16.h"
#include "win16/host/headless/desktop.h"

namespace win16::program {

// Writes the labels through hdc in the platform's dialog font. Without a usable font they are left
// out: the picture is still a desktop.
void DrawDesktopLabels(HDC hdc, const std::vector<host::DesktopLabel>& labels);

}  // namespace win16::program
