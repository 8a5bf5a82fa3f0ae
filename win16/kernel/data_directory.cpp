/*
 * Keeps one path string for the whole process; a reference from the getter shows later sets too.
 */
#include "win16/kernel/data_directory.h"

namespace win16::kernel {

namespace {

std::string& Directory()
{
    static std::string directory;
    return directory;
}

}  // namespace

void SetDataDirectory(const std::string& path) { Directory() = path; }

const std::string& DataDirectory() { return Directory(); }

}  // namespace win16::kernel
