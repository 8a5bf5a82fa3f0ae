#pragma once
// Ternary raster operations. The third byte of a ROP code is its truth table: the result for
// pattern bit p, source bit s and destination bit d is bit (p << 2 | s << 1 | d) of that byte
// (so P is 0xF0, S is 0xCC and D is 0xAA). Applied bitwise to whole pixel values, so one
// evaluator serves all 256 operations.
#include <cstdint>

#include "win16/types.h"

namespace win16::gdi {

constexpr uint8_t RopIndex(DWORD rop) { return static_cast<uint8_t>((rop >> 16) & 0xFF); }

constexpr bool RopUsesSource(uint8_t rop) { return (((rop >> 2) ^ rop) & 0x33) != 0; }
constexpr bool RopUsesPattern(uint8_t rop) { return (((rop >> 4) ^ rop) & 0x0F) != 0; }
constexpr bool RopUsesDestination(uint8_t rop) { return (((rop >> 1) ^ rop) & 0x55) != 0; }

// The truth table expanded by p, then s, then d: for each (p, s) pair, the result as a function
// of d is one of 0, ~d, d and ~0, kept as two masks so evaluation has no branches.
class RopEvaluator {
public:
    constexpr explicit RopEvaluator(uint8_t rop)
        : when_d0_{Mask(rop, 0), Mask(rop, 2), Mask(rop, 4), Mask(rop, 6)},
          when_d1_{Mask(rop, 1), Mask(rop, 3), Mask(rop, 5), Mask(rop, 7)}
    {
    }

    constexpr uint32_t operator()(uint32_t p, uint32_t s, uint32_t d) const
    {
        const uint32_t nd = ~d;
        const uint32_t f00 = (when_d0_[0] & nd) | (when_d1_[0] & d);  // p = 0, s = 0
        const uint32_t f01 = (when_d0_[1] & nd) | (when_d1_[1] & d);  // p = 0, s = 1
        const uint32_t f10 = (when_d0_[2] & nd) | (when_d1_[2] & d);  // p = 1, s = 0
        const uint32_t f11 = (when_d0_[3] & nd) | (when_d1_[3] & d);  // p = 1, s = 1
        const uint32_t with_p0 = (s & f01) | (~s & f00);
        const uint32_t with_p1 = (s & f11) | (~s & f10);
        return (p & with_p1) | (~p & with_p0);
    }

private:
    static constexpr uint32_t Mask(uint8_t rop, int bit) { return (rop >> bit) & 1 ? ~0u : 0u; }

    uint32_t when_d0_[4];
    uint32_t when_d1_[4];
};

constexpr uint32_t ApplyRop(uint8_t rop, uint32_t p, uint32_t s, uint32_t d) { return RopEvaluator(rop)(p, s, d); }

static_assert(!RopUsesDestination(0xCC) && !RopUsesDestination(0x33) && !RopUsesDestination(0xF0));
static_assert(RopUsesDestination(0x88) && RopUsesDestination(0xEE) && RopUsesDestination(0x55));
static_assert(ApplyRop(0xCC, 0, 0x123456, 0xABCDEF) == 0x123456);           // SRCCOPY: S
static_assert(ApplyRop(0x66, 0, 0x0F0F0F, 0x00FF00) == (0x0F0F0F ^ 0x00FF00));  // SRCINVERT: S ^ D
static_assert(ApplyRop(0xF0, 0xC0C0C0, 0, 0x123456) == 0xC0C0C0);           // PATCOPY: P
static_assert(ApplyRop(0x55, 0, 0, 0x00FF00) == ~0x00FF00u);               // DSTINVERT: ~D

}  // namespace win16::gdi
