#pragma once
#include <string>

namespace win16::program {

// The running program's own file, for starting it again in another mode; empty when unknown.
std::string ProgramPath();

// A Windows directory named by --windir must be a folder, or one the program can make in an
// existing folder: only its last part is made, so a mistyped path makes no tree of folders.
// Throws std::runtime_error with a one-line reason.
void CheckWindowsDirectory(const std::string& path);

// The installed data of the program: share/tobrinel beside the bin/ folder the program was
// installed to, wherever that prefix was moved, or else the copy beside a program run from the
// build tree. Only the program's own place counts: no path of the build is compiled in. Empty when
// the program's place is unknown.
std::string DefaultDataDirectory();

}  // namespace win16::program
