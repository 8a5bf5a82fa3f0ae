#include "win16/user/loaded_resources.h"

#include "win16/kernel/ansi_text.h"

namespace win16::user {

std::string ResourceNameKey(LPCSTR name)
{
    if (IsIntResource(name))
        return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    std::string key(name);
    for (char& ch : key)
        ch = kernel::AnsiUpperChar(ch);
    return key;
}

}  // namespace win16::user
