#include <cstdint>
#include <string_view>

#include "win16/core/ansi_case.h"
#include "win16/kernel.h"

namespace win16::kernel {

namespace {

// Below this value a "string" argument is a character or an integer resource id, not a pointer.
constexpr uintptr_t kFirstPointer = 0x10000;

std::string_view View(LPCSTR text) { return text == nullptr ? std::string_view() : std::string_view(text); }

template <char (*Map)(char)>
LPSTR MapText(LPSTR text)
{
    const auto value = reinterpret_cast<uintptr_t>(text);
    if (value < kFirstPointer)
        return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(static_cast<unsigned char>(Map(static_cast<char>(value)))));
    for (char* p = text; *p != '\0'; ++p)
        *p = Map(*p);
    return text;
}

}  // namespace

}  // namespace win16::kernel

using win16::CompareNoCase;
using win16::kernel::View;

INT lstrlen(LPCSTR lpszString) { return static_cast<INT>(View(lpszString).size()); }

INT lstrcmp(LPCSTR lpszString1, LPCSTR lpszString2)
{
    const int order = View(lpszString1).compare(View(lpszString2));
    return static_cast<INT>(order < 0 ? -1 : order > 0 ? 1 : 0);
}

INT lstrcmpi(LPCSTR lpszString1, LPCSTR lpszString2)
{
    return static_cast<INT>(CompareNoCase(View(lpszString1), View(lpszString2)));
}

LPSTR lstrcpy(LPSTR lpszString1, LPCSTR lpszString2)
{
    if (lpszString1 == nullptr)
        return nullptr;
    const std::string_view source = View(lpszString2);
    source.copy(lpszString1, source.size());
    lpszString1[source.size()] = '\0';
    return lpszString1;
}

// A pointer value below 0x10000 carries one character in its low byte; the mapped character comes
// back the same way.
LPSTR AnsiUpper(LPSTR lpszString) { return win16::kernel::MapText<win16::AnsiUpperChar>(lpszString); }
LPSTR AnsiLower(LPSTR lpszString) { return win16::kernel::MapText<win16::AnsiLowerChar>(lpszString); }
