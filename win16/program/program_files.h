#pragma once
#include <string>

namespace win16::program {

// The running program's own file, for starting it again in another mode; empty when unknown.
std::string ProgramPath();

// The installed data of the program: share/tobrinel beside the bin/ folder the program was
// installed to, wherever that prefix was moved; the build tree's copy for a program run from there.
std::string DefaultDataDirectory();

}  // namespace win16::program
