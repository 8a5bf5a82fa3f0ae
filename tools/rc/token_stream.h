#pragma once
// Tokens of a preprocessed resource script. The preprocessor's line markers are read here, so
// every token knows the script line it came from.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rc/diagnostic.h"

namespace rc {

enum class TokenKind { End, Identifier, Number, String, Punct };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;    // identifier, punctuation character, or the string's UTF-8 contents
    uint32_t value = 0;  // number
    SourcePos pos;
};

bool EqualsNoCase(std::string_view a, std::string_view b);

// How a token reads in a message: 'NAME', 42, "text", ',' or end of file.
std::string Describe(const Token& token);

class TokenStream {
public:
    explicit TokenStream(std::string text, std::string fileName);

    const Token& Peek();
    Token Next();
    SourcePos Pos() { return Peek().pos; }

    bool IsPunct(char c) { return Peek().kind == TokenKind::Punct && Peek().text[0] == c; }
    bool AcceptPunct(char c);
    void ExpectPunct(char c, std::string_view context);
    bool IsKeyword(std::string_view keyword);  // identifiers compare without regard to case
    bool AcceptKeyword(std::string_view keyword);
    Token ExpectString(std::string_view context);

    // A file name: a quoted string, or a run of non-blank characters as written.
    Token NextFileName();

    [[noreturn]] void Fail(const SourcePos& pos, const std::string& message) const;

private:
    void SkipBlanksAndDirectives();
    void ReadLineMarker();
    Token Scan();
    Token ScanString();
    Token ScanNumber();
    SourcePos Here() const { return {file_, line_}; }

    std::string text_;
    size_t pos_ = 0;
    std::string file_;
    int line_ = 1;
    bool atLineStart_ = true;
    std::optional<Token> peeked_;
    struct Mark {
        size_t pos = 0;
        std::string file;
        int line = 1;
        bool atLineStart = true;
    } beforePeek_;
};

}  // namespace rc
