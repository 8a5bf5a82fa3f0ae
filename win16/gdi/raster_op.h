#pragma once
// Ternary raster operations. The third byte of a ROP code is its truth table: the result for
// pattern bit p, source bit s and destination bit d is bit (p << 2 | s << 1 | d) of that byte
// (so P is 0xF0, S is 0xCC and D is 0xAA). Applied bitwise to whole pixel values.
#include <cstdint>

#include "win16/types.h"

namespace win16::gdi {

constexpr uint8_t RopIndex(DWORD rop) { return static_cast<uint8_t>((rop >> 16) & 0xFF); }

constexpr bool RopUsesSource(uint8_t rop) { return (((rop >> 2) ^ rop) & 0x33) != 0; }
constexpr bool RopUsesPattern(uint8_t rop) { return (((rop >> 4) ^ rop) & 0x0F) != 0; }

namespace rop_detail {
// One of the four functions of d, chosen by two truth-table bits (bit 0: result for d = 0).
constexpr uint32_t OfD(unsigned bits, uint32_t d)
{
    switch (bits & 3) {
    case 0: return 0;
    case 1: return ~d;
    case 2: return d;
    default: return ~0u;
    }
}
constexpr uint32_t Mux(uint32_t select, uint32_t one, uint32_t zero) { return (select & one) | (~select & zero); }
}  // namespace rop_detail

// The truth table expanded by p, then s, then d, one bit position at a time.
constexpr uint32_t ApplyRop(uint8_t rop, uint32_t p, uint32_t s, uint32_t d)
{
    using rop_detail::Mux;
    using rop_detail::OfD;
    return Mux(p, Mux(s, OfD(rop >> 6, d), OfD(rop >> 4, d)), Mux(s, OfD(rop >> 2, d), OfD(rop, d)));
}

static_assert(ApplyRop(0xCC, 0, 0x123456, 0xABCDEF) == 0x123456);           // SRCCOPY: S
static_assert(ApplyRop(0x66, 0, 0x0F0F0F, 0x00FF00) == (0x0F0F0F ^ 0x00FF00));  // SRCINVERT: S ^ D
static_assert(ApplyRop(0xF0, 0xC0C0C0, 0, 0x123456) == 0xC0C0C0);           // PATCOPY: P
static_assert(ApplyRop(0x55, 0, 0, 0x00FF00) == ~0x00FF00u);               // DSTINVERT: ~D

}  // namespace win16::gdi
