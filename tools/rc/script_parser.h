#pragma once
// Statements of a preprocessed resource script: STRINGTABLE, DIALOG, BITMAP and ICON.
#include <set>
#include <string>
#include <vector>

#include "rc/resource_script.h"
#include "rc/token_stream.h"

namespace rc {

class ScriptParser {
public:
    // Files named by BITMAP and ICON are looked up in searchDirs, in order.
    ScriptParser(TokenStream& tokens, std::vector<std::string> searchDirs);

    ResourceScript Parse();

private:
    void ParseStatement();
    void ParseStringTable();
    void ParseFileResource(ResourceKey key, const SourcePos& pos, bool icon);
    void ParseDialog(ResourceKey key, const SourcePos& pos);
    void ParseDialogOptions(DialogResource& dialog);
    DialogControl ParseControl();
    DialogControl ParseGenericControl();

    ResourceKey ParseKey();
    void SkipMemoryOptions();
    void ExpectBlockOpen(const char* what);
    bool AcceptBlockClose();
    // A string token's text in Windows-1252.
    std::string Text(const Token& token);

    TokenStream& tokens_;
    std::vector<std::string> searchDirs_;
    ResourceScript script_;
    std::set<uint16_t> stringIds_;
};

bool IsMemoryOption(std::string_view word);

}  // namespace rc
