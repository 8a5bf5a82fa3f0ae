/*
 * Finds one icon resource in a module image, decodes it and converts its pixels and mask for the
 * window manager. It searches the image directly, so no instance has to be started first.
 */
#include "win16/program/module_icon.h"

#include "graphic.h"
#include "win16/gdi/icon.h"
#include "win16/kernel/module.h"

namespace win16::program {

host::WindowIcon ModuleWindowIcon(const ModuleImage& image)
{
    const ResourceEntry* entry = kernel::FindImageResource(image, ResourceType::Icon, MAKEINTRESOURCE(IDI_TOBRINEL));
    if (entry == nullptr)
        return {};
    const auto icon = gdi::DecodeIco(static_cast<const uint8_t*>(entry->data), entry->size);
    if (!icon)
        return {};
    return host::WindowIconFromPixels(icon->width, icon->height, icon->image, icon->mask);
}

}  // namespace win16::program
