/*
 * Evaluates integer expressions straight off the token stream by recursive descent, with no tree
 * in between. ParseBitOr calls ParseAdditive, which calls ParsePrimary, and a parenthesis leads
 * back to ParseBitOr. All arithmetic is on uint32_t, so it wraps modulo 2^32.
 */
#include "rc/expression.h"

#include <string>

namespace rc {
namespace {

uint32_t ParseBitOr(TokenStream& tokens);

uint32_t ParsePrimary(TokenStream& tokens) {
    const Token& token = tokens.Peek();
    if (token.kind == TokenKind::Number)
        return tokens.Next().value;
    if (tokens.AcceptPunct('(')) {
        const uint32_t value = ParseBitOr(tokens);
        tokens.ExpectPunct(')', "to close the expression");
        return value;
    }
    if (tokens.AcceptPunct('-'))
        return 0u - ParsePrimary(tokens);
    if (tokens.AcceptPunct('+'))
        return ParsePrimary(tokens);
    if (tokens.AcceptPunct('~'))
        return ~ParsePrimary(tokens);
    if (token.kind == TokenKind::Identifier)
        tokens.Fail(token.pos, "unknown identifier '" + token.text + "'");
    tokens.Fail(token.pos, "expected a number, found " + Describe(token));
}

// Works left to right, so 10 - 3 - 2 is 5. It sits below ParseBitOr, so 1 | 2 + 4 is 1 | 6, which
// is 7.
uint32_t ParseAdditive(TokenStream& tokens) {
    uint32_t value = ParsePrimary(tokens);
    for (;;) {
        if (tokens.AcceptPunct('+'))
            value += ParsePrimary(tokens);
        else if (tokens.AcceptPunct('-'))
            value -= ParsePrimary(tokens);
        else
            return value;
    }
}

uint32_t ParseBitOr(TokenStream& tokens) {
    uint32_t value = ParseAdditive(tokens);
    while (tokens.AcceptPunct('|'))
        value |= ParseAdditive(tokens);
    return value;
}

}  // namespace

uint32_t ParseExpression(TokenStream& tokens) { return ParseBitOr(tokens); }

uint32_t ParseStyle(TokenStream& tokens, uint32_t start) {
    uint32_t value = start;
    do {
        // Each term is read with ParseAdditive, since ParseExpression would swallow the '|' that
        // separates terms. Order counts: from 6, "NOT 2 | 1" gives 4, then 5.
        if (tokens.AcceptKeyword("NOT"))
            value &= ~ParseAdditive(tokens);
        else
            value |= ParseAdditive(tokens);
    } while (tokens.AcceptPunct('|'));
    return value;
}

int16_t ParseWord(TokenStream& tokens, std::string_view what) {
    const SourcePos pos = tokens.Pos();
    // The signed view lets -1, held as 0xFFFFFFFF, pass the range check; 65535 passes too and is
    // returned as -1.
    const auto value = static_cast<int32_t>(ParseExpression(tokens));
    if (value < -32768 || value > 65535)
        tokens.Fail(pos, std::string(what) + " " + std::to_string(value) + " does not fit in 16 bits");
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

}  // namespace rc
