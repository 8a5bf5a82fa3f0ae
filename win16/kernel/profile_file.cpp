/*
 * Reads a profile whole and writes one by replacing the file. A read tells a missing file from an
 * unreadable one, so that a caller can start from empty text in the first case and refuse to write
 * in the second. A write resolves links, makes the parent folder and checks that an existing
 * target may be replaced, then hands over a callback that carries the old owner and mode to the
 * new file.
 */
#include "win16/kernel/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "win16/core/file_descriptor.h"
#include "win16/core/replace_file.h"

namespace win16::kernel {

namespace {

ProfileBytes Failure(const std::string& why) { return {ReadStatus::Failed, {}, why}; }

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
    // The mode bits are tested as well because access grants root write permission even on a file
    // marked read-only.
    return S_ISREG(existing.st_mode) && (existing.st_mode & 0222) != 0 && access(target.c_str(), W_OK) == 0;
}

bool TakeOver(int fd, const struct stat& existing)
{
    struct stat made {};
    if (fstat(fd, &made) != 0)
        return false;
    // Ownership goes first because changing it can clear the set-id bits, which fchmod then
    // restores.
    if ((made.st_uid != existing.st_uid || made.st_gid != existing.st_gid) &&
        fchown(fd, existing.st_uid, existing.st_gid) != 0)
        return false;
    return fchmod(fd, existing.st_mode & 07777) == 0;
}

}  // namespace

ProfileBytes ReadProfileFile(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; the file type check
    // below then rejects it.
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
        // The file may grow after fstat, so the limit is checked again as bytes arrive.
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
    // lstat does not follow links, so a link that WriteTarget left unresolved is no regular file
    // and MayReplace refuses it.
    const bool exists = lstat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return false;
    if (exists && !MayReplace(existing, target))
        return false;

    if (!exists)
        return ReplaceFile(target, bytes);
    return ReplaceFile(target, bytes, [&existing](int fd) { return TakeOver(fd, existing); });
}

}  // namespace win16::kernel
