#include "win16/kernel/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>

namespace win16::kernel {

namespace {

// A forked child inherits these entries; the owner's pid keeps it from taking its parent's lock
// for its own.
std::map<std::string, std::weak_ptr<InstanceLock>>& HeldLocks()
{
    static std::map<std::string, std::weak_ptr<InstanceLock>> held;
    return held;
}

}  // namespace

std::shared_ptr<InstanceLock> InstanceLock::Acquire(const std::string& directory, const std::string& module_name)
{
    std::string file = "." + module_name + ".lock";
    for (char& c : file)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const std::string path = directory + "/" + file;
    auto& held = HeldLocks();
    if (auto existing = held[path].lock(); existing && existing->owner_ == getpid())
        return existing;

    std::error_code error;
    std::filesystem::create_directories(directory, error);
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::shared_ptr<InstanceLock>(new InstanceLock(-1, getpid()));
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        close(fd);
        if (taken)
            return nullptr;
        return std::shared_ptr<InstanceLock>(new InstanceLock(-1, getpid()));
    }
    std::shared_ptr<InstanceLock> lock(new InstanceLock(fd, getpid()));
    held[path] = lock;
    return lock;
}

InstanceLock::~InstanceLock()
{
    // In a forked child this closes only its copy; the lock stays with the parent's descriptor.
    if (fd_ >= 0)
        close(fd_);
}

}  // namespace win16::kernel
