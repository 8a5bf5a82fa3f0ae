/*
 * Declares the function that returns the program's command-line help text.
 */
#pragma once
#include <string>

namespace win16::program {

std::string UsageText();

}  // namespace win16::program
