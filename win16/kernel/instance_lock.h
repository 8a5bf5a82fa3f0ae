#pragma once
// The advisory lock that tells a second process that the module already runs in the same Windows
// directory. Each module has its own; instances of one process share the lock of their module and
// directory.
#include <sys/types.h>

#include <memory>
#include <string>

namespace win16::kernel {

class InstanceLock {
public:
    // Null when another process holds the lock. When the directory or the lock file cannot be made
    // there is nothing to share, and the caller gets a lock that guards nothing.
    static std::shared_ptr<InstanceLock> Acquire(const std::string& directory, const std::string& module_name);

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

private:
    InstanceLock(int fd, pid_t owner) : fd_(fd), owner_(owner) {}

    int fd_ = -1;
    pid_t owner_ = 0;
};

}  // namespace win16::kernel
