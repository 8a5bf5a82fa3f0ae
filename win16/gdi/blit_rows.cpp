#include "win16/gdi/blit_rows.h"

#include <algorithm>
#include <array>
#include <utility>

#include "win16/gdi.h"

namespace win16::gdi {

namespace {

// The row loops are built for the wider vector units as well; the loader picks the build that the
// processor runs (x86-64 with GCC only: elsewhere, clang's fuzz build among them, which cannot
// clone templates, there is one build).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TOBR_ROW_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define TOBR_ROW_CLONES
#endif

// A function of two operands given by its truth table: the result for bits a and b is bit
// (a << 1 | b) of Table. With the table a constant, this folds to the operation's own formula.
template <uint8_t Table>
constexpr uint32_t TwoOperand(uint32_t a, uint32_t b)
{
    uint32_t result = 0;
    if constexpr ((Table & 1) != 0)
        result |= ~a & ~b;
    if constexpr ((Table & 2) != 0)
        result |= ~a & b;
    if constexpr ((Table & 4) != 0)
        result |= a & ~b;
    if constexpr ((Table & 8) != 0)
        result |= a & b;
    return result;
}

// The truth table over (s, d) of an operation that ignores the pattern, and over (p, d) of one
// that ignores the source.
constexpr uint8_t SourceDestTable(uint8_t rop) { return rop & 0x0F; }
constexpr uint8_t PatternDestTable(uint8_t rop) { return static_cast<uint8_t>((rop & 0x03) | ((rop >> 2) & 0x0C)); }

static_assert(SourceDestTable(0xCC) == 0xC && SourceDestTable(0x88) == 0x8 && SourceDestTable(0xEE) == 0xE);
static_assert(PatternDestTable(0xF0) == 0xC && PatternDestTable(0x5A) == 0x6 && PatternDestTable(0x55) == 0x5);
static_assert(TwoOperand<0x6>(0x0F0F0F, 0x00FF00) == (0x0F0F0F ^ 0x00FF00));

struct Unconverted {
    explicit Unconverted(const SourceConversion&) {}
    COLORREF operator()(COLORREF v) const { return v; }
};

struct MonoToColour {
    explicit MonoToColour(const SourceConversion& c) : one(c.one), zero(c.zero) {}
    COLORREF operator()(COLORREF v) const { return v != kBlack ? one : zero; }
    COLORREF one;
    COLORREF zero;
};

struct ColourToMono {
    explicit ColourToMono(const SourceConversion& c) : background(c.background) {}
    COLORREF operator()(COLORREF v) const { return v == background ? kWhite : kBlack; }
    COLORREF background;
};

template <typename Convert>
TOBR_ROW_CLONES void GeneralRow(const RowCombiner& c, COLORREF* d, const COLORREF* s, int count)
{
    const Convert convert(c.Conversion());
    const RopEvaluator& rop = c.Evaluator();
    const COLORREF p = c.Pattern();
    for (int i = 0; i < count; ++i)
        d[i] = Rgb24(rop(p, convert(s[i]), d[i]));
}

TOBR_ROW_CLONES void GeneralRowWithoutSource(const RowCombiner& c, COLORREF* d, const COLORREF*, int count)
{
    const RopEvaluator& rop = c.Evaluator();
    const COLORREF p = c.Pattern();
    for (int i = 0; i < count; ++i)
        d[i] = Rgb24(rop(p, 0, d[i]));
}

template <uint8_t Table, typename Convert>
TOBR_ROW_CLONES void SourceDestRow(const RowCombiner& c, COLORREF* d, const COLORREF* s, int count)
{
    const Convert convert(c.Conversion());
    for (int i = 0; i < count; ++i)
        d[i] = Rgb24(TwoOperand<Table>(convert(s[i]), d[i]));
}

// SRCCOPY between surfaces of one kind stores the source as it is.
void CopyRow(const RowCombiner&, COLORREF* d, const COLORREF* s, int count) { std::copy(s, s + count, d); }

template <uint8_t Table>
TOBR_ROW_CLONES void PatternDestRow(const RowCombiner& c, COLORREF* d, const COLORREF*, int count)
{
    const COLORREF p = c.Pattern();
    for (int i = 0; i < count; ++i)
        d[i] = Rgb24(TwoOperand<Table>(p, d[i]));
}

template <typename Convert, size_t... Table>
constexpr std::array<RowCombiner::Row, 16> SourceDestRows(std::index_sequence<Table...>)
{
    return {&SourceDestRow<static_cast<uint8_t>(Table), Convert>...};
}

template <size_t... Table>
constexpr std::array<RowCombiner::Row, 16> PatternDestRows(std::index_sequence<Table...>)
{
    return {&PatternDestRow<static_cast<uint8_t>(Table)>...};
}

constexpr auto kUnconvertedRows = SourceDestRows<Unconverted>(std::make_index_sequence<16>());
constexpr auto kMonoToColourRows = SourceDestRows<MonoToColour>(std::make_index_sequence<16>());
constexpr auto kColourToMonoRows = SourceDestRows<ColourToMono>(std::make_index_sequence<16>());
constexpr auto kPatternDestRows = PatternDestRows(std::make_index_sequence<16>());

}  // namespace

RowCombiner::Row RowCombiner::GeneralRowFor(uint8_t rop, SourceConversion::Kind kind)
{
    if (!RopUsesSource(rop))
        return &GeneralRowWithoutSource;
    switch (kind) {
    case SourceConversion::Kind::MonoToColour: return &GeneralRow<MonoToColour>;
    case SourceConversion::Kind::ColourToMono: return &GeneralRow<ColourToMono>;
    case SourceConversion::Kind::None: break;
    }
    return &GeneralRow<Unconverted>;
}

RowCombiner::Row RowCombiner::SpecialisedRowFor(uint8_t rop, SourceConversion::Kind kind)
{
    if (!RopUsesSource(rop))
        return kPatternDestRows[PatternDestTable(rop)];
    if (RopUsesPattern(rop))
        return nullptr;
    const uint8_t table = SourceDestTable(rop);
    switch (kind) {
    case SourceConversion::Kind::MonoToColour: return kMonoToColourRows[table];
    case SourceConversion::Kind::ColourToMono: return kColourToMonoRows[table];
    case SourceConversion::Kind::None: break;
    }
    return rop == RopIndex(SRCCOPY) ? &CopyRow : kUnconvertedRows[table];
}

bool RowCombiner::PlainCopy() const { return row_ == &CopyRow; }

}  // namespace win16::gdi
