/*
 * Tries a short list of corners for the window in order of preference and takes the first where it
 * lies wholly on the screen and clear of the taken rectangles.
 */
#include "win16/host/wayland/framebuffer_place.h"

#include <algorithm>

#include "win16/host/damage_rect.h"

namespace win16::host {

POINT ClearPlaceFor(const RECT& wanted, const std::vector<RECT>& taken, int screen_width, int screen_height)
{
    const int width = wanted.right - wanted.left;
    const int height = wanted.bottom - wanted.top;
    std::vector<POINT> candidates = {POINT{wanted.left, wanted.top}};
    for (const RECT& other : taken) {
        // Right, below, left, above: for a 100 x 50 window and a neighbour of {200, 100, 300, 180}
        // these are (300, 100), (200, 180), (100, 100) and (200, 50).
        candidates.push_back(POINT{other.right, other.top});
        candidates.push_back(POINT{other.left, other.bottom});
        candidates.push_back(POINT{static_cast<INT>(other.left - width), other.top});
        candidates.push_back(POINT{other.left, static_cast<INT>(other.top - height)});
    }
    candidates.push_back(POINT{0, 0});
    const auto clear = [&](POINT at) {
        const RECT place{at.x, at.y, static_cast<INT>(at.x + width), static_cast<INT>(at.y + height)};
        return at.x >= 0 && at.y >= 0 && place.right <= screen_width && place.bottom <= screen_height &&
               std::none_of(taken.begin(), taken.end(),
                            [&](const RECT& other) { return !NoArea(Overlap(place, other)); });
    };
    const auto found = std::find_if(candidates.begin(), candidates.end(), clear);
    // The wanted place must stay first in the list, as it is also the fallback.
    return found != candidates.end() ? *found : candidates.front();
}

}  // namespace win16::host
