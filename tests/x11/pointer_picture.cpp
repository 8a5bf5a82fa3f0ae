/*
 * Flattens the server's cursor image into one vector, width and height first and then the pixels,
 * empty when the image cannot be had.
 */
#include "pointer_picture.h"

#include <X11/extensions/Xfixes.h>

#include <algorithm>

namespace tobr::testing {

std::vector<unsigned long> PointerPicture(Display* display)
{
    std::vector<unsigned long> picture;
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr)
        return picture;
    picture = {image->width, image->height};
    picture.insert(picture.end(), image->pixels, image->pixels + static_cast<size_t>(image->width) * image->height);
    XFree(image);
    return picture;
}

bool Visible(const std::vector<unsigned long>& picture)
{
    // The two size entries are skipped, and alpha is the top byte of each 32-bit pixel.
    return picture.size() > 2 &&
           std::any_of(picture.begin() + 2, picture.end(), [](unsigned long p) { return (p >> 24) != 0; });
}

}  // namespace tobr::testing
