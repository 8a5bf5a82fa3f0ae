#include "win16/kernel/ansi_text.h"

#include <cstdint>

#include "win16/kernel.h"

namespace win16::kernel {

namespace {

// Below this value a "string" argument is a character or an integer resource id, not a pointer.
constexpr uintptr_t kFirstPointer = 0x10000;

}  // namespace

char AnsiUpperChar(char ch)
{
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 'a' && b <= 'z')
        return static_cast<char>(b - 0x20);
    // 0xF7 is the division sign; 0xDF (sharp s) and 0xB5 (micro) have no capital in this set.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
        return static_cast<char>(b - 0x20);
    switch (b) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return ch;
    }
}

char AnsiLowerChar(char ch)
{
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 'A' && b <= 'Z')
        return static_cast<char>(b + 0x20);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7)
        return static_cast<char>(b + 0x20);
    switch (b) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return ch;
    }
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        const auto ua = static_cast<unsigned char>(AnsiUpperChar(a[i]));
        const auto ub = static_cast<unsigned char>(AnsiUpperChar(b[i]));
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

namespace {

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

using win16::kernel::CompareNoCase;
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
LPSTR AnsiUpper(LPSTR lpszString) { return win16::kernel::MapText<win16::kernel::AnsiUpperChar>(lpszString); }
LPSTR AnsiLower(LPSTR lpszString) { return win16::kernel::MapText<win16::kernel::AnsiLowerChar>(lpszString); }
