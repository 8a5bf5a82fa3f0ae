#pragma once
// The platform's own icons, painted by code.
#include <optional>

#include "win16/gdi/icon.h"

namespace win16::gdi {

// The 32 x 32 picture for IDI_APPLICATION .. IDI_ASTERISK (OIC_SAMPLE .. OIC_NOTE); nullopt for other ids.
std::optional<Icon> PaintSystemIcon(int id);

}  // namespace win16::gdi
