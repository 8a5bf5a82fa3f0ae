/*
 * Cuts the preprocessed text into tokens on demand, holding at most one that has been scanned but
 * not taken. Peek fills that slot and Next empties it; the Accept and Expect methods are built on
 * the two. Blanks, newlines and line markers are consumed before each token, which keeps file_ and
 * line_ in step with the original script. NextFileName can undo a peek, since a file name follows
 * other rules than the tokens do.
 */
#include "rc/token_stream.h"

#include <cctype>

namespace rc {
namespace {

// Keeps the marked line, and the count that goes on from it, within an int.
constexpr int kMaxMarkedLine = 1'000'000'000;

// The cast matters where char is signed: a UTF-8 byte above 0x7F would be negative, which the
// cctype functions do not accept.
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
// Newline is left out because it has to be counted and lets a directive follow.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Describe(const Token& token) {
    switch (token.kind) {
    case TokenKind::End:
        return "end of file";
    case TokenKind::Identifier:
        return "'" + token.text + "'";
    case TokenKind::Number:
        return std::to_string(token.value);
    case TokenKind::String:
        return "\"" + token.text + "\"";
    case TokenKind::Punct:
        return "'" + token.text + "'";
    }
    return "?";
}

TokenStream::TokenStream(std::string text, std::string fileName)
    : text_(std::move(text)), file_(std::move(fileName)) {}

void TokenStream::Fail(const SourcePos& pos, const std::string& message) const {
    throw CompileError(pos, message);
}

const Token& TokenStream::Peek() {
    if (!peeked_) {
        // Saved before Scan, which may cross newlines and line markers on its way to the token.
        // The reference returned here holds only until Next or NextFileName empties the slot.
        beforePeek_ = {pos_, file_, line_, atLineStart_};
        peeked_ = Scan();
    }
    return *peeked_;
}

Token TokenStream::Next() {
    Peek();
    Token token = std::move(*peeked_);
    peeked_.reset();
    return token;
}

bool TokenStream::AcceptPunct(char c) {
    if (!IsPunct(c))
        return false;
    Next();
    return true;
}

void TokenStream::ExpectPunct(char c, std::string_view context) {
    if (!AcceptPunct(c))
        Fail(Pos(), "expected '" + std::string(1, c) + "' " + std::string(context) + ", found " + Describe(Peek()));
}

bool TokenStream::IsKeyword(std::string_view keyword) {
    return Peek().kind == TokenKind::Identifier && EqualsNoCase(Peek().text, keyword);
}

bool TokenStream::AcceptKeyword(std::string_view keyword) {
    if (!IsKeyword(keyword))
        return false;
    Next();
    return true;
}

Token TokenStream::ExpectString(std::string_view context) {
    if (Peek().kind != TokenKind::String)
        Fail(Pos(), "expected a string " + std::string(context) + ", found " + Describe(Peek()));
    return Next();
}

Token TokenStream::NextFileName() {
    if (peeked_) {
        // A name such as TOBRA.BMP scans as several tokens; read it again as one.
        peeked_.reset();
        pos_ = beforePeek_.pos;
        file_ = beforePeek_.file;
        line_ = beforePeek_.line;
        atLineStart_ = beforePeek_.atLineStart;
    }
    SkipBlanksAndDirectives();
    if (pos_ < text_.size() && text_[pos_] == '"')
        return ScanString();
    // An unquoted name is also a String token, but its backslashes are kept as they are, while a
    // quoted name goes through ScanString and its escapes.
    Token token{TokenKind::String, {}, 0, Here()};
    while (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != '\n')
        token.text.push_back(text_[pos_++]);
    // Blanks and newlines were skipped above, so an empty run can only mean the text has ended.
    if (token.text.empty())
        token.kind = TokenKind::End;
    atLineStart_ = false;
    return token;
}

void TokenStream::ReadLineMarker() {
    // "# 12 "path/file.rc" 2": the next line is line 12 of that file. Other directives that
    // survive the preprocessor (#pragma) mean nothing to the compiler.
    size_t p = pos_ + 1;
    while (p < text_.size() && IsBlank(text_[p]))
        ++p;
    long long number = 0;
    bool isMarker = p < text_.size() && std::isdigit(static_cast<unsigned char>(text_[p]));
    while (p < text_.size() && std::isdigit(static_cast<unsigned char>(text_[p]))) {
        // Stops growing once past the limit, so a long run of digits cannot overflow; the
        // remaining digits are still stepped over.
        if (number <= kMaxMarkedLine)
            number = number * 10 + (text_[p] - '0');
        ++p;
    }
    // No script is a billion lines long: a number past that is no line marker (and the count
    // could not go on from it without overflowing).
    if (number > kMaxMarkedLine)
        isMarker = false;
    std::string name;
    while (p < text_.size() && IsBlank(text_[p]))
        ++p;
    if (isMarker && p < text_.size() && text_[p] == '"') {
        ++p;
        while (p < text_.size() && text_[p] != '"' && text_[p] != '\n') {
            // A backslash makes the next character literal, so an escaped quote does not end the
            // name.
            if (text_[p] == '\\' && p + 1 < text_.size())
                ++p;
            name.push_back(text_[p++]);
        }
    }
    // Stops at the newline without taking it, so that SkipBlanksAndDirectives counts it.
    while (pos_ < text_.size() && text_[pos_] != '\n')
        ++pos_;
    if (isMarker) {
        // A marker without a name changes the line and keeps the current file.
        if (!name.empty())
            file_ = BaseName(name);
        line_ = static_cast<int>(number) - 1;  // the newline that ends the marker brings it to the number
    }
}

void TokenStream::SkipBlanksAndDirectives() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '\n') {
            ++line_;
            ++pos_;
            atLineStart_ = true;
        } else if (IsBlank(c)) {
            ++pos_;
        } else if (c == '#' && atLineStart_) {
            ReadLineMarker();
        } else {
            return;
        }
    }
}

Token TokenStream::Scan() {
    SkipBlanksAndDirectives();
    if (pos_ >= text_.size())
        return Token{TokenKind::End, {}, 0, Here()};
    atLineStart_ = false;
    const char c = text_[pos_];
    if (c == '"')
        return ScanString();
    if (std::isdigit(static_cast<unsigned char>(c)))
        return ScanNumber();
    if (IsIdentStart(c)) {
        Token token{TokenKind::Identifier, {}, 0, Here()};
        while (pos_ < text_.size() && IsIdentChar(text_[pos_]))
            token.text.push_back(text_[pos_++]);
        return token;
    }
    // Punctuation comes one character at a time, so << arrives as two tokens.
    ++pos_;
    return Token{TokenKind::Punct, std::string(1, c), 0, Here()};
}

Token TokenStream::ScanNumber() {
    Token token{TokenKind::Number, {}, 0, Here()};
    const size_t start = pos_;
    uint64_t value = 0;
    bool hex = false;
    // Only 0x changes the base. A leading zero does not mean octal: 010 is 10.
    if (text_[pos_] == '0' && pos_ + 1 < text_.size() && (text_[pos_ + 1] == 'x' || text_[pos_ + 1] == 'X')) {
        hex = true;
        pos_ += 2;
    }
    size_t digits = 0;
    while (pos_ < text_.size()) {
        const char d = text_[pos_];
        int digit = -1;
        if (std::isdigit(static_cast<unsigned char>(d)))
            digit = d - '0';
        else if (hex && std::isxdigit(static_cast<unsigned char>(d)))
            digit = std::tolower(static_cast<unsigned char>(d)) - 'a' + 10;
        if (digit < 0)
            break;
        value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
        // Checked after each digit, so value never exceeds 32 bits before the next multiplication
        // and the 64-bit sum cannot overflow. 4294967295 passes; 4294967296 fails on its last
        // digit.
        if (value > 0xFFFFFFFFull)
            Fail(token.pos, "number " + text_.substr(start, pos_ + 1 - start) + "... does not fit in 32 bits");
        ++pos_;
        ++digits;
    }
    // Suffixes are accepted in any number and order and do not affect the value.
    while (pos_ < text_.size() && (text_[pos_] == 'L' || text_[pos_] == 'l' || text_[pos_] == 'U' || text_[pos_] == 'u'))
        ++pos_;
    token.text = text_.substr(start, pos_ - start);
    // Rejects 0x with no digits after it, and a number that runs into a letter, such as 12ab.
    if (digits == 0 || (pos_ < text_.size() && IsIdentChar(text_[pos_])))
        Fail(token.pos, "malformed number '" + token.text + "'");
    token.value = static_cast<uint32_t>(value);
    return token;
}

Token TokenStream::ScanString() {
    Token token{TokenKind::String, {}, 0, Here()};
    ++pos_;  // opening quote
    for (;;) {
        // A string must close on the line where it opened.
        if (pos_ >= text_.size() || text_[pos_] == '\n')
            Fail(token.pos, "unterminated string");
        const char c = text_[pos_++];
        if (c == '"') {
            // A doubled quote stands for one quote, so "a""b" holds a"b.
            if (pos_ < text_.size() && text_[pos_] == '"') {
                token.text.push_back('"');
                ++pos_;
                continue;
            }
            return token;
        }
        if (c != '\\') {
            token.text.push_back(c);
            continue;
        }
        if (pos_ >= text_.size() || text_[pos_] == '\n')
            Fail(token.pos, "unterminated string");
        const char e = text_[pos_++];
        switch (e) {
        case 'n':
            token.text.push_back('\n');
            break;
        case 't':
            token.text.push_back('\t');
            break;
        case '\\':
        case '"':
            token.text.push_back(e);
            break;
        default:
            // An unknown escape is an error, so a path such as "C:\dir" needs its backslash
            // doubled. Fail throws, so the loop ends only here, at an unterminated string or at
            // the closing quote.
            Fail(token.pos, std::string("unknown escape '\\") + e + "' in string");
        }
    }
}

}  // namespace rc
