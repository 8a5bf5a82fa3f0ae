#pragma once
// Constant expressions of resource scripts: numbers combined with | + - ~ and parentheses, as
// left behind once the preprocessor has replaced the identifiers of the headers.
#include <cstdint>
#include <string_view>

#include "rc/token_stream.h"

namespace rc {

uint32_t ParseExpression(TokenStream& tokens);

// A style: terms ORed into the starting value; "NOT term" clears the term's bits instead, so a
// control can drop part of its default style.
uint32_t ParseStyle(TokenStream& tokens, uint32_t start);

// A value of a 16-bit field (coordinates, control ids): -32768 to 65535, kept as its low 16 bits.
int16_t ParseWord(TokenStream& tokens, std::string_view what);

}  // namespace rc
