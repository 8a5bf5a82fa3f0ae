/*
 * Compiles a script by running the preprocessor over it first, then letting a parser pull tokens
 * from the resulting text.
 */
#include "rc/script_compiler.h"

#include <filesystem>

#include "rc/preprocessor.h"
#include "rc/script_parser.h"
#include "rc/token_stream.h"

namespace rc {

ResourceScript CompileScript(const std::string& scriptPath, const std::vector<std::string>& includeDirs) {
    std::vector<std::string> searchDirs;
    const auto folder = std::filesystem::path(scriptPath).parent_path();
    // A bare name such as app.rc has an empty parent path, which means the current folder.
    searchDirs.push_back(folder.empty() ? std::string(".") : folder.string());
    searchDirs.insert(searchDirs.end(), includeDirs.begin(), includeDirs.end());

    TokenStream tokens(Preprocess(scriptPath, includeDirs), BaseName(scriptPath));
    return ScriptParser(tokens, std::move(searchDirs)).Parse();
}

}  // namespace rc
