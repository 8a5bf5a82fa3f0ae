/*
 * Reads statements by recursive descent with one token of lookahead and gathers their results in
 * script_, which is handed over once the text ends. STRINGTABLE stands alone; other statements
 * start with a key, and the word after the key picks the method that reads the rest. The first
 * problem ends the parse, because Fail throws and no partial script is returned.
 */
#include "rc/script_parser.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "rc/expression.h"
#include "rc/image_files.h"
#include "rc/include_path.h"
#include "rc/windows1252.h"

namespace rc {
namespace {

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool ContainsKey(const std::vector<FileResource>& list, const ResourceKey& key) {
    return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.key == key; });
}

}  // namespace

std::string Describe(const ResourceKey& key) { return key.named() ? key.name : std::to_string(key.id); }

bool IsMemoryOption(std::string_view word) {
    static constexpr std::array<std::string_view, 7> kOptions = {"PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED",
                                                                 "DISCARDABLE", "PURE", "IMPURE"};
    const std::string upper = Upper(std::string(word));
    return std::find(kOptions.begin(), kOptions.end(), upper) != kOptions.end();
}

ScriptParser::ScriptParser(TokenStream& tokens, std::vector<std::string> searchDirs)
    : tokens_(tokens), searchDirs_(std::move(searchDirs)) {}

ResourceScript ScriptParser::Parse() {
    while (tokens_.Peek().kind != TokenKind::End)
        ParseStatement();
    // Moves the result out, so a parser is good for one Parse.
    return std::move(script_);
}

std::string ScriptParser::Text(const Token& token) {
    std::string problem;
    // Token text is still UTF-8 here, and a character the code page lacks stops the compile
    // instead of being replaced.
    auto text = ToWindows1252(token.text, &problem);
    if (!text)
        tokens_.Fail(token.pos, "string cannot be represented: " + problem);
    return *text;
}

void ScriptParser::SkipMemoryOptions() {
    // The comparison ignores case, and the words are dropped without being recorded.
    while (tokens_.Peek().kind == TokenKind::Identifier && IsMemoryOption(tokens_.Peek().text))
        tokens_.Next();
}

void ScriptParser::ExpectBlockOpen(const char* what) {
    if (!tokens_.AcceptKeyword("BEGIN") && !tokens_.AcceptPunct('{'))
        tokens_.Fail(tokens_.Pos(), std::string("expected BEGIN of ") + what + ", found " + Describe(tokens_.Peek()));
}

bool ScriptParser::AcceptBlockClose() { return tokens_.AcceptKeyword("END") || tokens_.AcceptPunct('}'); }

ResourceKey ScriptParser::ParseKey() {
    const Token& first = tokens_.Peek();
    // The preprocessor has already replaced defined constants with their values, so an identifier
    // left here is a name. A constant whose header was not included therefore becomes a named
    // resource rather than an error.
    if (first.kind == TokenKind::Identifier)
        return ResourceKey{0, Upper(tokens_.Next().text)};
    // Copied before ParseExpression consumes the token that first refers to.
    const SourcePos pos = first.pos;
    const uint32_t id = ParseExpression(tokens_);
    // Checked at 32 bits, before the cast to uint16_t could wrap 65537 to 1. The signed cast in
    // the message shows 0xFFFFFFFF as -1.
    if (id == 0 || id > 0xFFFF)
        tokens_.Fail(pos, "resource id " + std::to_string(static_cast<int32_t>(id)) + " is not between 1 and 65535");
    return ResourceKey{static_cast<uint16_t>(id), {}};
}

void ScriptParser::ParseStatement() {
    if (tokens_.AcceptKeyword("STRINGTABLE")) {
        ParseStringTable();
        return;
    }
    // A copy, because ParseKey consumes this token and later messages still need its position and
    // text.
    const Token first = tokens_.Peek();
    // The three exceptions can begin an id expression, such as (100+1); other punctuation cannot
    // start a key.
    if (first.kind == TokenKind::Punct && first.text != "(" && first.text != "-" && first.text != "~")
        tokens_.Fail(first.pos, "unknown statement " + Describe(first));
    if (first.kind == TokenKind::String)
        tokens_.Fail(first.pos, "unknown statement " + Describe(first));
    ResourceKey key = ParseKey();
    const Token type = tokens_.Peek();
    if (tokens_.AcceptKeyword("DIALOG"))
        ParseDialog(std::move(key), first.pos);
    else if (tokens_.AcceptKeyword("BITMAP"))
        ParseFileResource(std::move(key), first.pos, false);
    else if (tokens_.AcceptKeyword("ICON"))
        ParseFileResource(std::move(key), first.pos, true);
    else if (type.kind == TokenKind::Identifier)
        tokens_.Fail(type.pos, "unknown statement '" + type.text + "'");
    else
        tokens_.Fail(first.pos, "unknown statement " + Describe(first));
}

void ScriptParser::ParseStringTable() {
    SkipMemoryOptions();
    ExpectBlockOpen("STRINGTABLE");
    while (!AcceptBlockClose()) {
        // Tested before the id is parsed, so a missing END is reported as such and not as a bad
        // expression.
        if (tokens_.Peek().kind == TokenKind::End)
            tokens_.Fail(tokens_.Pos(), "STRINGTABLE has no END");
        const SourcePos pos = tokens_.Pos();
        const uint32_t id = ParseExpression(tokens_);
        if (id == 0 || id > 0xFFFF)
            tokens_.Fail(pos, "string id " + std::to_string(static_cast<int32_t>(id)) + " is not between 1 and 65535");
        // The comma between id and text is optional.
        tokens_.AcceptPunct(',');
        const Token text = tokens_.ExpectString("for string " + std::to_string(id));
        // The set lives as long as the parser, so an id repeated in a later STRINGTABLE is a
        // duplicate too.
        if (!stringIds_.insert(static_cast<uint16_t>(id)).second)
            tokens_.Fail(pos, "duplicate string id " + std::to_string(id));
        script_.strings.push_back({static_cast<uint16_t>(id), Text(text)});
    }
}

void ScriptParser::ParseFileResource(ResourceKey key, const SourcePos& pos, bool icon) {
    const char* kind = icon ? "icon" : "bitmap";
    Token file = tokens_.NextFileName();
    // Memory options may stand between the type and the file; each is read as if it were the name,
    // then passed over.
    while (file.kind == TokenKind::String && IsMemoryOption(file.text))
        file = tokens_.NextFileName();
    if (file.kind == TokenKind::End || file.text.empty())
        tokens_.Fail(pos, std::string("expected the file of ") + kind + " " + Describe(key));
    auto& list = icon ? script_.icons : script_.bitmaps;
    // Bitmaps and icons have separate lists, so bitmap 1 and icon 1 can both exist.
    if (ContainsKey(list, key))
        tokens_.Fail(pos, std::string("duplicate ") + kind + " " + Describe(key));
    const auto path = FindOnPath(file.text, searchDirs_);
    if (!path)
        tokens_.Fail(file.pos, std::string("cannot find ") + kind + " file '" + file.text + "'");
    auto bytes = ReadFileBytes(*path);
    if (!bytes)
        tokens_.Fail(file.pos, "cannot read '" + *path + "'");
    // Either check returns a problem text or nothing, so the branch is taken just for a bad file.
    if (auto problem = icon ? CheckIconFile(*bytes) : CheckBitmapFile(*bytes))
        tokens_.Fail(file.pos, file.text + ": " + *problem);
    // Keeps the name as the script wrote it, not the path where it was found.
    list.push_back({std::move(key), file.text, std::move(*bytes)});
}

}  // namespace rc
