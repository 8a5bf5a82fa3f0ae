#pragma once
// Icons: a colour image with an AND mask. DrawIcon keeps the screen where the mask is 1 and then
// combines the image by exclusive or, as the platform does. USER loads icons through these.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "win16/types.h"

namespace win16::gdi {

struct Icon {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> image;  // top row first
    std::vector<bool> mask;       // true: the screen shows through
};

// The image of an ICO file: its 32 x 32 one when it has one, otherwise the first readable one;
// nothing when the file is malformed.
std::optional<Icon> DecodeIco(const uint8_t* data, size_t size);
// The same as a handle; 0 when the file is malformed.
HICON CreateIconFromIco(const uint8_t* data, size_t size);

// The platform's icons, drawn at 32 x 32: IDI_APPLICATION, IDI_HAND, IDI_QUESTION,
// IDI_EXCLAMATION and IDI_ASTERISK by their numbers (OIC_SAMPLE .. OIC_NOTE). The same handle on every
// call; 0 for any other number.
HICON SystemIcon(int id);

const Icon* FindIcon(HICON hicon);
HICON AddIcon(Icon icon);
size_t LiveIconCount();
void ResetIcons();

}  // namespace win16::gdi
