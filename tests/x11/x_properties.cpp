/*
 * Reads window properties and positions back from the server, so that tests can compare them with
 * plain values. Both property readers go through Read and give nullopt when the property is
 * missing or has another item size than they expect.
 */
#include "x_properties.h"

#include <cstdint>

namespace tobr::testing {

namespace {

// Owns the buffer Xlib allocates and frees it on every way out of the readers. A copy would free
// it twice, so it is only passed by reference.
struct Property {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned char* data = nullptr;
    ~Property()
    {
        if (data != nullptr)
            XFree(data);
    }
};

bool Read(Display* display, Window window, const char* name, Property& property)
{
    unsigned long after = 0;
    const Atom atom = XInternAtom(display, name, False);
    // The length counts 32-bit units, so up to 4 MiB are read. A missing property is also a
    // Success, but with type 0.
    return XGetWindowProperty(display, window, atom, 0, 1 << 20, False, AnyPropertyType, &property.type,
                              &property.format, &property.count, &after, &property.data) == Success &&
           property.type != 0;
}

}  // namespace

std::optional<std::vector<long>> ReadLongs(Display* display, Window window, const char* name)
{
    Property property;
    if (!Read(display, window, name, property) || property.format != 32)
        return std::nullopt;
    // Xlib widens the 32-bit values to long with their sign; the protocol's values are unsigned.
    const long* values = reinterpret_cast<const long*>(property.data);
    std::vector<long> result;
    // With a 64-bit long, 0xFF112233 arrives as a negative number; the cast to uint32_t drops the
    // sign bits.
    for (unsigned long k = 0; k < property.count; ++k)
        result.push_back(static_cast<long>(static_cast<uint32_t>(values[k])));
    return result;
}

std::optional<std::string> ReadBytes(Display* display, Window window, const char* name)
{
    Property property;
    if (!Read(display, window, name, property) || property.format != 8)
        return std::nullopt;
    // Built with the count, so NULs inside the value are kept.
    return std::string(reinterpret_cast<const char*>(property.data), property.count);
}

RootPosition PositionOnRoot(Display* display, Window window)
{
    RootPosition position;
    Window child = 0;
    // Translates the window's own origin, so the result holds even when a manager has put the
    // window inside a frame.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &position.x, &position.y, &child);
    return position;
}

}  // namespace tobr::testing
