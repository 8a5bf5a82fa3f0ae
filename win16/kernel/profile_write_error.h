#pragma once
// Why a write to a profile failed, and how the user is told: a German sentence in Windows-1252.
#include <sys/types.h>

#include <string>

namespace win16::kernel {

struct ProfileWriteError {
    enum class Cause {
        None,
        BadName,          // a section, key or value the file cannot hold
        Folder,           // the file's folder cannot be made
        Lock,             // the file cannot be locked against other writers
        Busy,             // another writer holds the lock too long
        Read,             // the file is there but cannot be read
        NotAFile,         // something other than a regular file is in its place
        ReadOnly,         // the file is read-only
        TooLarge,         // the file is larger than a profile may be
        WouldBeTooLarge,  // the edit would make it so
        TakeOver,         // the new file cannot take the old one's owner and mode
        OpenFolder,
        MakeFileBeside,  // no file can be made beside it: the lock, the new file
        Write,
        Name,
        Rename,
    };

    Cause cause = Cause::None;
    int error = 0;    // the system's error number, where it gave one
    mode_t type = 0;  // for NotAFile, the type of what is there

    bool Failed() const { return cause != Cause::None; }
};

std::string DescribeWriteError(const ProfileWriteError& error);

}  // namespace win16::kernel
