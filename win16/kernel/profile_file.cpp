#include "win16/kernel/profile_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace win16::kernel {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    bool Close()
    {
        const bool ok = fd_ < 0 || close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

ProfileBytes Failure(const std::string& why) { return {ReadStatus::Failed, {}, why}; }

// ".control.ini.tmp<pid>-<n>": the writer's process id tells whether it can still finish.
std::string TemporaryPrefix(const std::string& name) { return "." + name + ".tmp"; }

std::string TemporaryName(const std::string& name, unsigned attempt)
{
    static unsigned counter = 0;
    return TemporaryPrefix(name) + std::to_string(getpid()) + "-" + std::to_string(++counter) + "-" +
           std::to_string(attempt);
}

// The writer's process id in a temporary name of ours; nothing for any other name.
std::optional<pid_t> WriterOf(std::string_view entry, const std::string& prefix)
{
    if (!entry.starts_with(prefix))
        return std::nullopt;
    entry.remove_prefix(prefix.size());
    const size_t dash = entry.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9)
        return std::nullopt;
    pid_t pid = 0;
    for (const char ch : entry.substr(0, dash)) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        pid = pid * 10 + (ch - '0');
    }
    return pid;
}

bool IsAlive(pid_t pid) { return pid == getpid() || kill(pid, 0) == 0 || errno == EPERM; }

// A writer killed between naming its file and the rename leaves it behind; only its own process
// could still finish it, so once that is gone the file goes.
void RemoveStaleTemporaries(int folder, const std::string& name)
{
    const int listing_fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing_fd < 0)
        return;
    DIR* listing = fdopendir(listing_fd);
    if (listing == nullptr) {
        close(listing_fd);
        return;
    }
    const std::string prefix = TemporaryPrefix(name);
    while (const dirent* entry = readdir(listing)) {
        const auto writer = WriterOf(entry->d_name, prefix);
        if (writer && !IsAlive(*writer))
            unlinkat(folder, entry->d_name, 0);
    }
    closedir(listing);
}

// An unnamed file in the folder, named only once it is complete, so a kill while it is written
// leaves nothing; where the file system has no unnamed files, a named one from the start.
struct Temporary {
    int fd = -1;
    bool named = false;
};

Temporary OpenTemporary(int folder, const std::string& name, std::string& temporary)
{
    const int unnamed = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (unnamed >= 0)
        return {unnamed, false};
    for (unsigned attempt = 0; attempt < 8; ++attempt) {
        temporary = TemporaryName(name, attempt);
        const int fd = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return {fd, true};
    }
    return {};
}

bool NameTemporary(int folder, const Temporary& file, const std::string& name, std::string& temporary)
{
    if (file.named)
        return true;
    const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
    for (unsigned attempt = 0; attempt < 8; ++attempt) {
        temporary = TemporaryName(name, attempt);
        if (linkat(AT_FDCWD, self.c_str(), folder, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// The file the write goes to: the path itself, or the end of its chain of links.
std::filesystem::path WriteTarget(const std::string& path)
{
    std::error_code error;
    std::filesystem::path target = std::filesystem::absolute(path, error);
    if (std::filesystem::is_symlink(target, error)) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
        if (!error)
            target = resolved;
    }
    return target;
}

// The properties the new file takes over; false when the existing one must not be replaced.
bool MayReplace(const struct stat& existing, const std::filesystem::path& target)
{
    return S_ISREG(existing.st_mode) && (existing.st_mode & 0222) != 0 && access(target.c_str(), W_OK) == 0;
}

bool TakeOver(int fd, const struct stat& existing)
{
    struct stat made {};
    if (fstat(fd, &made) != 0)
        return false;
    if ((made.st_uid != existing.st_uid || made.st_gid != existing.st_gid) &&
        fchown(fd, existing.st_uid, existing.st_gid) != 0)
        return false;
    return fchmod(fd, existing.st_mode & 07777) == 0;
}

}  // namespace

ProfileBytes ReadProfileFile(const std::string& path)
{
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.Valid()) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return Failure(std::strerror(errno));
    }
    struct stat status {};
    if (fstat(fd.Get(), &status) != 0)
        return Failure(std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return Failure("not a regular file");
    const std::string too_large = "larger than " + std::to_string(kMaxProfileBytes / 1024) + " KiB";
    if (static_cast<unsigned long long>(status.st_size) > kMaxProfileBytes)
        return Failure(too_large);
    ProfileBytes result{ReadStatus::Read, {}, {}};
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failure(std::strerror(errno));
        if (got == 0)
            return result;
        result.bytes.append(buffer, static_cast<size_t>(got));
        if (result.bytes.size() > kMaxProfileBytes)
            return Failure(too_large);
    }
}

bool ReplaceProfileFile(const std::string& path, std::string_view bytes)
{
    const std::filesystem::path target = WriteTarget(path);
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error)
        return false;

    struct stat existing {};
    const bool exists = lstat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return false;
    if (exists && !MayReplace(existing, target))
        return false;

    FileDescriptor folder(open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid())
        return false;
    const std::string name = target.filename().string();
    RemoveStaleTemporaries(folder.Get(), name);

    std::string temporary;
    const Temporary file = OpenTemporary(folder.Get(), name, temporary);
    FileDescriptor fd(file.fd);
    if (!fd.Valid())
        return false;
    const bool written = (!exists || TakeOver(fd.Get(), existing)) && WriteAll(fd.Get(), bytes) &&
                         fsync(fd.Get()) == 0 && NameTemporary(folder.Get(), file, name, temporary);
    const bool replaced = written && fd.Close() && renameat(folder.Get(), temporary.c_str(), folder.Get(), name.c_str()) == 0;
    if (!replaced) {
        if (!temporary.empty())
            unlinkat(folder.Get(), temporary.c_str(), 0);
        return false;
    }
    fsync(folder.Get());
    return true;
}

}  // namespace win16::kernel
