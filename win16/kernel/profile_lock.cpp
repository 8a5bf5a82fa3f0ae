#include "win16/kernel/profile_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include "win16/kernel/kernel_reset.h"
#include "win16/kernel/kernel_testing.h"

namespace win16::kernel {

namespace {

using Cause = ProfileWriteError::Cause;

// ".control.ini.lock"; built in steps, as GCC 12 takes "." + name + ".lock" for an overlapping copy.
std::string LockName(std::string name)
{
    name.insert(0, 1, '.');
    return name.append(".lock");
}

// Writes are quick; a writer that holds the lock longer than this is stuck, and the wait gives up.
constexpr unsigned kLockWaitMs = 10000;

unsigned& LockWaitMs()
{
    static unsigned wait_ms = kLockWaitMs;
    return wait_ms;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Until a file in the folder goes, or a little while: a holder that was killed lets go without
// removing the lock's file, and without notice of removals (no inotify, a network file system)
// only the time tells.
void AwaitRemoval(int removals)
{
    constexpr int kRetryMs = 20;
    if (removals < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
        return;
    }
    pollfd ready{removals, POLLIN, 0};
    poll(&ready, 1, kRetryMs);
    char events[4096];
    while (read(removals, events, sizeof events) > 0) {
    }
}

}  // namespace

ProfileLock::ProfileLock(const std::filesystem::path& file)
    : folder_(open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      name_(LockName(file.filename().string()))
{
    if (!folder_.Valid()) {
        error_ = {Cause::OpenFolder, errno};
        return;
    }
    // Told of every removal in the folder, a waiter tries again the moment the holder lets go,
    // where waking up from time to time would mostly find another writer there first.
    const FileDescriptor removals(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (removals.Valid())
        inotify_add_watch(removals.Get(), file.parent_path().c_str(), IN_DELETE);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(LockWaitMs());
    while (!TakeCurrentLockFile()) {
        if (error_.Failed())
            return;
        if (std::chrono::steady_clock::now() >= give_up) {
            error_ = {Cause::Busy};
            return;
        }
        AwaitRemoval(removals.Get());
    }
}

// One try: false with no error when another writer holds the lock or just removed the file this
// one locked, so that the lock must be taken again on the file that is there now.
bool ProfileLock::TakeCurrentLockFile()
{
    constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    FileDescriptor lock(openat(folder_.Get(), name_.c_str(), O_RDWR | kFlags, 0644));
    if (!lock.Valid() && errno == EACCES)  // a lock file of another user's, which reading suffices to lock
        lock = FileDescriptor(openat(folder_.Get(), name_.c_str(), O_RDONLY | kFlags, 0644));
    if (!lock.Valid()) {
        error_ = {Cause::MakeFileBeside, errno};
        return false;
    }
    if (flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            error_ = {Cause::Lock, errno};
        return false;
    }
    struct stat locked {};
    struct stat named {};
    if (fstat(lock.Get(), &locked) != 0 || fstatat(folder_.Get(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !SameFile(locked, named))
        return false;
    lock_ = std::move(lock);
    return true;
}

// Removed while still held: a writer waiting on this file finds it gone and locks the next one.
ProfileLock::~ProfileLock()
{
    if (!lock_.Valid())
        return;
    unlinkat(folder_.Get(), name_.c_str(), 0);
}

void ResetProfileLocks() { LockWaitMs() = kLockWaitMs; }

void testing::SetProfileLockWait(unsigned milliseconds) { LockWaitMs() = milliseconds; }

}  // namespace win16::kernel
