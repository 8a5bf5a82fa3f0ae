/*
 * Parses module definitions in two passes: Tokenize cuts the text into words, quoted strings and
 * punctuation, then Parse walks the tokens and fills def_. Both Parse and its helpers move the
 * shared cursor next_. Line ends are not tokens, but each token carries its line number, and a
 * statement's operands must stand on the line of its keyword. EXPORTS is the exception: its list
 * runs over lines until the next statement word. The first error throws, so no partial definition
 * is returned.
 */
#include "rc/module_definition.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "rc/diagnostic.h"
#include "rc/token_stream.h"
#include "rc/windows1252.h"

namespace rc {
namespace {

// The text of a Quoted token lacks its outer quotes, so only kind tells 'NAME' in quotes from the
// statement NAME.
struct DefToken {
    enum Kind { Word, Quoted, Punct } kind = Word;
    std::string text;
    int line = 0;
};

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes above 127 can be as plain char.
std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

constexpr std::array<std::string_view, 14> kCodeOptions = {
    "PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED", "DISCARDABLE", "NONDISCARDABLE", "PURE", "IMPURE",
    "SHARED",  "NONSHARED",  "EXECUTEONLY", "EXECUTEREAD", "CONFORMING", "NONCONFORMING"};
constexpr std::array<std::string_view, 13> kDataOptions = {
    "PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED",    "DISCARDABLE", "NONE",     "SINGLE",
    "MULTIPLE", "READONLY",  "READWRITE", "SHARED", "NONSHARED",   "IMPURE"};
// STUB is known so that it ends an EXPORTS list; a Windows-only module names no DOS program for it.
constexpr std::array<std::string_view, 10> kStatements = {"NAME",      "DESCRIPTION", "EXETYPE", "PROTMODE",
                                                          "CODE",      "DATA",        "HEAPSIZE", "STACKSIZE",
                                                          "EXPORTS",   "STUB"};

// Compares exactly against upper-case tables, so the word has to go through Upper first.
template <size_t N>
bool Contains(const std::array<std::string_view, N>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Good for one text: the constructor tokenizes it, and Parse uses up the tokens and moves the
// result out.
class DefParser {
public:
    // The file name must be in place before Tokenize runs, since an unterminated string already
    // makes it call Fail.
    DefParser(const std::string& text, std::string fileName) : file_(std::move(fileName)) { Tokenize(text); }

    ModuleDefinition Parse();

private:
    void Tokenize(const std::string& text);
    [[noreturn]] void Fail(int line, const std::string& message) const { throw CompileError({file_, line}, message); }
    bool AtEnd() const { return next_ >= tokens_.size(); }
    // Must not be called at the end of the tokens; PeekIsOnLine and PeekIsStatement test for that
    // before they look.
    const DefToken& Peek() const { return tokens_[next_]; }
    // Also false at the end of the text, so a loop on it stops at either end.
    bool PeekIsOnLine(int line) const { return !AtEnd() && Peek().line == line; }
    bool PeekIsStatement() const { return !AtEnd() && Peek().kind == DefToken::Word && Contains(kStatements, Upper(Peek().text)); }
    DefToken Next(int line, const char* what);
    uint16_t Number(const DefToken& token, const char* what) const;
    void Once(const std::string& statement, int line);
    template <size_t N>
    std::vector<std::string> Options(const std::array<std::string_view, N>& allowed, const std::string& statement, int line);
    void ParseExports();

    std::string file_;
    std::vector<DefToken> tokens_;
    size_t next_ = 0;
    // Upper-case statements met so far, kept by Once to refuse a second one.
    std::vector<std::string> seen_;
    ModuleDefinition def_;
};

void DefParser::Tokenize(const std::string& text) {
    int line = 1;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Tested before isspace, which also accepts a newline and would skip it without counting
        // the line.
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == ';') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (c == '\'' || c == '"') {
            DefToken token{DefToken::Quoted, {}, line};
            ++i;
            for (;;) {
                // A string cannot run over a line end, so its token has one line number.
                if (i >= text.size() || text[i] == '\n')
                    Fail(line, "unterminated string");
                // Only the kind of quote that opened the string can close it: "it's" in double
                // quotes yields it's.
                if (text[i] == c) {
                    if (i + 1 < text.size() && text[i + 1] == c) {  // a doubled quote stands for itself
                        token.text.push_back(c);
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                token.text.push_back(text[i++]);
            }
            tokens_.push_back(std::move(token));
        } else if (c == '@' || c == '=') {
            // These split words even without spaces, so "Paint@4" becomes Paint, @ and 4.
            tokens_.push_back({DefToken::Punct, std::string(1, c), line});
            ++i;
        } else {
            DefToken token{DefToken::Word, {}, line};
            // The stop characters are those the branches above handle. The current character is
            // none of them, so at least one is taken and the outer loop moves on.
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != ';' &&
                   text[i] != '@' && text[i] != '=' && text[i] != '\'' && text[i] != '"')
                token.text.push_back(text[i++]);
            tokens_.push_back(std::move(token));
        }
    }
}

// Takes an operand that must stand on the given line: HEAPSIZE with its number on the next line
// fails here instead of reading on.
DefToken DefParser::Next(int line, const char* what) {
    if (!PeekIsOnLine(line))
        Fail(line, std::string("expected ") + what);
    return tokens_[next_++];
}

// Reads decimal, or hexadecimal after 0x. A bare "0x" is too short to count as hexadecimal and
// fails as decimal at the 'x'.
uint16_t DefParser::Number(const DefToken& token, const char* what) const {
    const std::string& t = token.text;
    const bool hex = t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
    const size_t start = hex ? 2 : 0;
    uint32_t value = 0;
    bool ok = token.kind == DefToken::Word && t.size() > start;
    for (size_t i = start; ok && i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (!(hex ? std::isxdigit(c) : std::isdigit(c))) {
            ok = false;
            break;
        }
        // For 0x1F the value goes from 1 to 1 * 16 + 15 = 31. Testing the limit after each digit
        // keeps value from overflowing, however long the number is.
        value = value * (hex ? 16 : 10) + static_cast<uint32_t>(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
        if (value > 0xFFFF) {
            ok = false;
            break;
        }
    }
    if (!ok)
        Fail(token.line, std::string("expected ") + what + " from 0 to 65535, found '" + t + "'");
    return static_cast<uint16_t>(value);
}

void DefParser::Once(const std::string& statement, int line) {
    if (std::find(seen_.begin(), seen_.end(), statement) != seen_.end())
        Fail(line, statement + " is given twice");
    seen_.push_back(statement);
}

// Collects the rest of the line as upper-case options in the order given, repeats included. With
// nothing after the keyword the list is empty.
template <size_t N>
std::vector<std::string> DefParser::Options(const std::array<std::string_view, N>& allowed, const std::string& statement,
                                            int line) {
    std::vector<std::string> options;
    while (PeekIsOnLine(line)) {
        const DefToken token = tokens_[next_++];
        const std::string word = Upper(token.text);
        if (token.kind != DefToken::Word || !Contains(allowed, word))
            Fail(token.line, "unknown " + statement + " option '" + token.text + "'");
        options.push_back(word);
    }
    return options;
}

// Reads entries such as "ABOUT=AboutBox @3 NODATA", which is stored as ABOUT with ordinal 3. Each
// entry is read to the end of its line. The first may share the line of EXPORTS. An unquoted
// statement word where a name is due ends the list, in upper or lower case.
void DefParser::ParseExports() {
    while (!AtEnd() && !PeekIsStatement()) {
        const DefToken name = tokens_[next_++];
        const int line = name.line;
        if (name.kind != DefToken::Word)
            Fail(line, "expected the name of an exported entry, found '" + name.text + "'");
        ExportedEntry entry{name.text, 0};
        if (PeekIsOnLine(line) && Peek().text == "=") {
            ++next_;
            // The internal name has to be present but is not kept.
            Next(line, "the internal name after '='");
        }
        if (PeekIsOnLine(line) && Peek().kind == DefToken::Punct && Peek().text == "@") {
            ++next_;
            entry.ordinal = Number(Next(line, "an ordinal after '@'"), "an ordinal");
            if (entry.ordinal == 0)
                Fail(line, "ordinal 0 of " + entry.name + " is not allowed");
        } else {
            Fail(line, "export " + entry.name + " has no ordinal");
        }
        // These options are checked for spelling and then dropped; ExportedEntry has no field for
        // them.
        while (PeekIsOnLine(line)) {
            const std::string word = Upper(Peek().text);
            if (word != "RESIDENTNAME" && word != "NODATA")
                Fail(line, "unknown export option '" + Peek().text + "'");
            ++next_;
        }
        // Runs before the entry is added, so it is not compared with itself. Names that differ
        // only in case count as the same, and an ordinal belongs to one name.
        for (const auto& other : def_.exports) {
            if (EqualsNoCase(other.name, entry.name))
                Fail(line, "export " + entry.name + " is listed twice");
            if (other.ordinal == entry.ordinal)
                Fail(line, "ordinal " + std::to_string(entry.ordinal) + " is given to both " + other.name + " and " +
                               entry.name);
        }
        def_.exports.push_back(std::move(entry));
    }
}

ModuleDefinition DefParser::Parse() {
    while (!AtEnd()) {
        const DefToken keyword = tokens_[next_++];
        const int line = keyword.line;
        const std::string statement = Upper(keyword.text);
        // STUB is in the table, yet it is refused as a statement of its own.
        if (keyword.kind != DefToken::Word || !Contains(kStatements, statement) || statement == "STUB")
            Fail(line, "unknown statement '" + keyword.text + "'");
        Once(statement, line);
        if (statement == "NAME") {
            const DefToken name = Next(line, "the module name");
            if (name.kind != DefToken::Word)
                Fail(line, "the module name must be a plain word");
            def_.name = name.text;
            // Options after the module name are checked but leave no trace in the definition.
            while (PeekIsOnLine(line)) {
                const std::string word = Upper(Peek().text);
                if (word != "WINDOWAPI" && word != "WINDOWCOMPAT" && word != "NOTWINDOWCOMPAT")
                    Fail(line, "unknown NAME option '" + Peek().text + "'");
                ++next_;
            }
        } else if (statement == "DESCRIPTION") {
            const DefToken text = Next(line, "the description in quotes");
            if (text.kind != DefToken::Quoted)
                Fail(line, "the description must be quoted");
            std::string problem;
            // The conversion can fail, and problem then supplies the reason for the message.
            const auto encoded = ToWindows1252(text.text, &problem);
            if (!encoded)
                Fail(line, "description cannot be represented: " + problem);
            def_.description = *encoded;
        } else if (statement == "EXETYPE") {
            const DefToken type = Next(line, "the executable type");
            if (Upper(type.text) != "WINDOWS")
                Fail(line, "unsupported EXETYPE '" + type.text + "', expected WINDOWS");
            def_.exeType = "WINDOWS";
            if (PeekIsOnLine(line)) {
                const DefToken version = tokens_[next_++];
                const auto dot = version.text.find('.');
                // The version needs a digit or more on both sides of its first dot: "3.10" gives
                // "WINDOWS 3.10", while "3", ".1" and "3." fail.
                if (dot == std::string::npos || dot == 0 || dot + 1 == version.text.size() ||
                    version.text.find_first_not_of("0123456789.") != std::string::npos)
                    Fail(line, "malformed Windows version '" + version.text + "'");
                def_.exeType += " " + version.text;
            }
        } else if (statement == "PROTMODE") {
            def_.protectedModeOnly = true;
        } else if (statement == "CODE") {
            def_.codeOptions = Options(kCodeOptions, statement, line);
        } else if (statement == "DATA") {
            def_.dataOptions = Options(kDataOptions, statement, line);
        } else if (statement == "HEAPSIZE") {
            def_.heapSize = Number(Next(line, "the heap size"), "a heap size");
        } else if (statement == "STACKSIZE") {
            def_.stackSize = Number(Next(line, "the stack size"), "a stack size");
        } else if (statement == "EXPORTS") {
            ParseExports();
        }
        // Catches leftovers such as a second number after HEAPSIZE, or anything after PROTMODE.
        // EXPORTS is exempt because its list has already run up to the next statement or the end
        // of the text.
        if (PeekIsOnLine(line) && statement != "EXPORTS")
            Fail(line, "unexpected '" + Peek().text + "' after " + statement);
    }
    // Can only be decided at the end, as statements may come in any order. NAME is the one
    // required statement; the others leave their defaults when absent.
    if (def_.name.empty())
        Fail(0, "no NAME statement");
    // A member is not moved implicitly on return, so without std::move the definition would be
    // copied.
    return std::move(def_);
}

}  // namespace

ModuleDefinition ParseModuleDefinition(const std::string& text, const std::string& fileName) {
    return DefParser(text, BaseName(fileName)).Parse();
}

}  // namespace rc
