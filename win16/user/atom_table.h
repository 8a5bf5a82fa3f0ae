#pragma once
// The names behind class atoms and registered window messages share one table, as on the platform:
// a name keeps its value, 0xC000..0xFFFF, for as long as the platform runs.
#include <string_view>

#include "win16/types.h"

namespace win16::user {

// The atom of name (letter case ignored), added when new; 0 for an empty name or a full table.
ATOM AddAtom(std::string_view name);
void ResetAtoms();

}  // namespace win16::user
