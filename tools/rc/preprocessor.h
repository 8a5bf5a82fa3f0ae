#pragma once
// Runs the C preprocessor over a resource script with RC_INVOKED defined, so the script can
// include the identifier header and the platform headers for their constants.
#include <string>
#include <vector>

namespace rc {

// The preprocessed text, with the preprocessor's line markers kept so that messages can name
// the script's own lines. The preprocessor's own diagnostics go straight to stderr; a failed
// run throws CompileError.
std::string Preprocess(const std::string& scriptPath, const std::vector<std::string>& includeDirs);

}  // namespace rc
