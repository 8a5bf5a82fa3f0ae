/*
 * Looks an index up in the stock objects' brush table; nothing is created, so callers own nothing.
 */
#include "win16/gdi/system_brushes.h"

#include <iterator>

#include "win16/gdi/gdi_objects.h"

namespace win16::gdi {

HBRUSH SystemColourBrush(int index)
{
    const auto& brushes = Stock().system_colours;
    if (index < 0 || index >= static_cast<int>(std::size(brushes)))
        return 0;
    return brushes[index];
}

}  // namespace win16::gdi
