// wsprintf: the platform's small formatter. 16-bit arguments arrive promoted to int and are cut
// back to their 16-bit width here; the 'l' forms take a 32-bit argument.
#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <string>

#include "win16/kernel.h"

namespace {

// The platform's output buffer is 1024 bytes with its NUL.
constexpr size_t kMaxOutput = 1023;

struct Spec {
    bool left = false;
    bool zero = false;
    size_t width = 0;
    bool is_long = false;
    char conversion = '\0';
};

std::string Digits(uint32_t value, unsigned base, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    // The body runs at least once, so that 0 gives "0" and not an empty string.
    do {
        out.insert(out.begin(), digits[value % base]);
        value /= base;
    } while (value != 0);
    return out;
}

// Sign and body come separately so that zeros can go between them. Text longer than the width is
// not cut.
void Pad(std::string& out, const Spec& spec, std::string sign, std::string body)
{
    const size_t length = sign.size() + body.size();
    const size_t fill = spec.width > length ? spec.width - length : 0;
    if (spec.left) {
        out += sign + body;
        out.append(fill, ' ');
    } else if (spec.zero) {
        // "%05d" with -42 has a length of 3 and a fill of 2, and gives "-0042".
        out += sign;
        out.append(fill, '0');
        out += body;
    } else {
        out.append(fill, ' ');
        out += sign + body;
    }
}

// The argument list is passed by reference, so each call takes up where the last one stopped.
void FormatOne(std::string& out, const Spec& spec, va_list& args)
{
    switch (spec.conversion) {
    case 'd':
    case 'i': {
        // Without 'l' the cut to 16 bits makes 70000 print as 4464; in the unsigned case below, -1
        // prints as 65535.
        const int32_t value = spec.is_long ? va_arg(args, int32_t) : static_cast<INT>(va_arg(args, int));
        // Negated as unsigned, since the lowest value, -2147483648, has no positive int32_t
        // counterpart.
        const uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        Pad(out, spec, value < 0 ? "-" : "", Digits(magnitude, 10, false));
        break;
    }
    case 'u':
    case 'x':
    case 'X': {
        const uint32_t value = spec.is_long ? va_arg(args, uint32_t) : static_cast<WORD>(va_arg(args, int));
        Pad(out, spec, "", Digits(value, spec.conversion == 'u' ? 10 : 16, spec.conversion == 'X'));
        break;
    }
    case 'c':
        Pad(out, spec, "", std::string(1, static_cast<char>(va_arg(args, int))));
        break;
    case 's': {
        const char* text = va_arg(args, const char*);
        Pad(out, spec, "", text == nullptr ? std::string() : std::string(text));
        break;
    }
    // No argument is taken here, so later conversions still get their own.
    default:
        // An unknown conversion is copied as it stands, as the platform does.
        out += spec.conversion;
        break;
    }
}

}  // namespace

INT wsprintf(LPSTR lpszOutput, LPCSTR lpszFormat, ...)
{
    if (lpszOutput == nullptr)
        return 0;
    std::string out;
    va_list args;
    va_start(args, lpszFormat);
    // The limit is tested only between steps, so the last conversion may run past it; the resize
    // after the loop cuts the excess.
    for (const char* p = lpszFormat == nullptr ? "" : lpszFormat; *p != '\0' && out.size() < kMaxOutput; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        ++p;
        if (*p == '%') {
            out += '%';
            continue;
        }
        Spec spec;
        // Flags may come in either order and repeat. In "%010d" the first 0 is a flag and the
        // width is 10; in "%-05d" the minus wins and the fill is blanks.
        for (;; ++p) {
            if (*p == '-')
                spec.left = true;
            else if (*p == '0')
                spec.zero = true;
            else
                break;
        }
        // Capping at each digit keeps the width from overflowing: 99999 goes 9, 99, 999, 1023,
        // 1023.
        while (*p >= '0' && *p <= '9')
            spec.width = std::min(kMaxOutput, spec.width * 10 + static_cast<size_t>(*p++ - '0'));
        if (*p == 'l') {
            spec.is_long = true;
            ++p;
        }
        // A format that ends inside a conversion stops here, before the loop's own step would
        // carry p past the NUL.
        if (*p == '\0')
            break;
        spec.conversion = *p;
        FormatOne(out, spec, args);
    }
    va_end(args);
    if (out.size() > kMaxOutput)
        out.resize(kMaxOutput);
    out.copy(lpszOutput, out.size());
    lpszOutput[out.size()] = '\0';
    return static_cast<INT>(out.size());
}
