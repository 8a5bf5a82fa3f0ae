#include "win16/user/loaded_resources.h"

#include "win16/core/ansi_case.h"

namespace win16::user {

// GCC 12 takes the inlined "text" + std::string for an overlapping copy (a false -Wrestrict).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string ResourceNameKey(LPCSTR name)
{
    if (IsIntResource(name))
        return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    std::string key(name);
    for (char& ch : key)
        ch = win16::AnsiUpperChar(ch);
    return key;
}
#pragma GCC diagnostic pop

}  // namespace win16::user
