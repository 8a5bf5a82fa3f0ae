#pragma once
// One row of a blit: a run of destination pixels combined with the pattern and a run of source
// pixels. The general evaluator serves all 256 operations; an operation that reads only source
// and destination, or only pattern and destination, gets a loop made for its function, which the
// compiler can vectorise. Both are chosen once per blit.
#include <cstdint>

#include "win16/gdi/colour.h"
#include "win16/gdi/raster_op.h"

namespace win16::gdi {

// How source pixels become destination pixels when the two surfaces differ in kind.
struct SourceConversion {
    enum class Kind { None, MonoToColour, ColourToMono };
    Kind kind = Kind::None;
    COLORREF one = kWhite;         // mono -> colour: what a white (1) pixel becomes
    COLORREF zero = kBlack;        // mono -> colour: what a black (0) pixel becomes
    COLORREF background = kWhite;  // colour -> mono: the colour that becomes white
};

class RowCombiner {
public:
    // The specialised loop where the operation has one, the general evaluator otherwise. (Made
    // where it is used, so a blit builds it in place.)
    static RowCombiner For(uint8_t rop, COLORREF pattern, const SourceConversion& convert)
    {
        const Row row = SpecialisedRowFor(rop, convert.kind);
        return row != nullptr ? RowCombiner(rop, pattern, convert, row, true) : General(rop, pattern, convert);
    }
    // Always the general evaluator: the reference the specialised loops are held to.
    static RowCombiner General(uint8_t rop, COLORREF pattern, const SourceConversion& convert)
    {
        return RowCombiner(rop, pattern, convert, GeneralRowFor(rop, convert.kind), false);
    }

    bool Specialised() const { return specialised_; }
    // The operation stores the source as it is: a caller may copy rows itself.
    bool PlainCopy() const;

    // d[0..count) = rop(pattern, convert(s[i]), d[i]); s is not read when the operation has no
    // source. d and s must not overlap.
    void operator()(COLORREF* d, const COLORREF* s, int count) const { row_(*this, d, s, count); }

    using Row = void (*)(const RowCombiner&, COLORREF*, const COLORREF*, int);

    const RopEvaluator& Evaluator() const { return evaluate_; }
    COLORREF Pattern() const { return pattern_; }
    const SourceConversion& Conversion() const { return convert_; }

private:
    // The loop made for the operation and conversion; nullptr when there is none.
    static Row SpecialisedRowFor(uint8_t rop, SourceConversion::Kind kind);
    static Row GeneralRowFor(uint8_t rop, SourceConversion::Kind kind);

    RowCombiner(uint8_t rop, COLORREF pattern, const SourceConversion& convert, Row row, bool specialised)
        : evaluate_(rop), pattern_(pattern), convert_(convert), row_(row), specialised_(specialised)
    {
    }

    RopEvaluator evaluate_;
    COLORREF pattern_;
    SourceConversion convert_;
    Row row_;
    bool specialised_;
};

}  // namespace win16::gdi
