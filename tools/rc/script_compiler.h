#pragma once
// A resource script from its file to its compiled form: preprocessing, statements, embedded files.
#include <string>
#include <vector>

#include "rc/resource_script.h"

namespace rc {

// includeDirs serve both #include and the files of BITMAP and ICON, after the script's own folder.
// Throws CompileError.
ResourceScript CompileScript(const std::string& scriptPath, const std::vector<std::string>& includeDirs);

}  // namespace rc
