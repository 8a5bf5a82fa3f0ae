#pragma once
// The lock a writer holds on a profile while it reads, edits and replaces it, so that a writer in
// another process waits and then edits what this one wrote: an flock on ".<name>.lock" beside the
// file, which the holder removes again, so the folder keeps no file of it between writes.
#include <filesystem>

#include "win16/core/file_descriptor.h"
#include "win16/kernel/profile_write_error.h"

namespace win16::kernel {

class ProfileLock {
public:
    // Takes the lock on file, whose folder must exist, or says why it could not.
    explicit ProfileLock(const std::filesystem::path& file);
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
    ~ProfileLock();

    const ProfileWriteError& Error() const { return error_; }

private:
    bool TakeCurrentLockFile();

    FileDescriptor folder_;
    FileDescriptor lock_{-1};
    std::string name_;
    ProfileWriteError error_;
};

}  // namespace win16::kernel
