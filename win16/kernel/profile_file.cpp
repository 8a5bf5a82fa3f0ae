/*
 * Reads a profile in one go and rewrites it by replacement, reporting failures as values that name
 * the cause. An edit resolves links to find its target, makes the folder, takes the lock, and only
 * then reads, so the callback works on bytes no other lock holder can change. The result goes
 * through ReplaceFile, whose failed step is translated into a write error. Reading takes no lock,
 * and it tells a missing file from an unreadable one, since a write may create the first but must
 * stop at the second.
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
#include "win16/kernel/profile_lock.h"

namespace win16::kernel {

namespace {

using Cause = ProfileWriteError::Cause;

ProfileBytes Failure(int error) { return {ReadStatus::Failed, {}, std::strerror(error), error}; }

// The file the write goes to: the path itself, or the end of its chain of links.
std::filesystem::path WriteTarget(const std::string& path)
{
    std::error_code error;
    std::filesystem::path target = std::filesystem::absolute(path, error);
    if (std::filesystem::is_symlink(target, error)) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
        // When the links cannot be resolved, as in a loop, target stays the link itself, and
        // EditProfileFile refuses it because lstat sees a link there.
        if (!error)
            target = resolved;
    }
    return target;
}

// False for a read-only file, which must not be replaced.
bool MayReplace(const struct stat& existing, const std::filesystem::path& target)
{
    // Renaming over a file needs rights on the folder only, so the file's own are checked here.
    // The mode bits count separately because access grants root writing even to a file of mode
    // 0444.
    return (existing.st_mode & 0222) != 0 && access(target.c_str(), W_OK) == 0;
}

Cause CauseOf(ReplaceStep step)
{
    switch (step) {
    case ReplaceStep::Nothing:
        return Cause::None;
    case ReplaceStep::OpenFolder:
        return Cause::OpenFolder;
    case ReplaceStep::CreateTemporary:
        return Cause::MakeFileBeside;
    case ReplaceStep::Prepare:
        return Cause::TakeOver;
    case ReplaceStep::Write:
        return Cause::Write;
    case ReplaceStep::Name:
        return Cause::Name;
    case ReplaceStep::Rename:
        return Cause::Rename;
    }
    return Cause::Write;
}

bool TakeOver(int fd, const struct stat& existing)
{
    struct stat made {};
    if (fstat(fd, &made) != 0)
        return false;
    // Changing the owner can clear the set-user-ID and set-group-ID bits, so the mode is set
    // afterwards. Equal owners skip fchown, which an ordinary user may not be allowed to call.
    if ((made.st_uid != existing.st_uid || made.st_gid != existing.st_gid) &&
        fchown(fd, existing.st_uid, existing.st_gid) != 0)
        return false;
    return fchmod(fd, existing.st_mode & 07777) == 0;
}

}  // namespace

ProfileBytes ReadProfileFile(const std::string& path)
{
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang before the type check below
    // is reached.
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.Valid()) {
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return Failure(errno);
    }
    struct stat status {};
    if (fstat(fd.Get(), &status) != 0)
        return Failure(errno);
    if (!S_ISREG(status.st_mode))
        return {ReadStatus::Failed, {}, "not a regular file", 0, static_cast<mode_t>(status.st_mode & S_IFMT)};
    const ProfileBytes too_large{
        ReadStatus::Failed, {}, "larger than " + std::to_string(kMaxProfileBytes / 1024) + " KiB", EFBIG};
    if (static_cast<unsigned long long>(status.st_size) > kMaxProfileBytes)
        return too_large;
    ProfileBytes result{ReadStatus::Read, {}, {}};
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failure(errno);
        if (got == 0)
            return result;
        result.bytes.append(buffer, static_cast<size_t>(got));
        // Checked again because the file can grow after fstat. Exactly 1048576 bytes still pass;
        // one more fails.
        if (result.bytes.size() > kMaxProfileBytes)
            return too_large;
    }
}

ProfileWriteError EditProfileFile(const std::string& path, const ProfileEdit& edit)
{
    const std::filesystem::path target = WriteTarget(path);
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error)
        return {Cause::Folder, error.value()};
    // Only beside a regular file, or where one is to be made, does the lock file belong.
    struct stat existing {};
    const bool exists = lstat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return {Cause::Read, errno};
    if (exists && !S_ISREG(existing.st_mode))
        return {Cause::NotAFile, 0, static_cast<mode_t>(existing.st_mode & S_IFMT)};

    const ProfileLock lock(target);
    if (lock.Error().Failed())
        return lock.Error();
    // The wait for the lock may have been long, so what was found before it is not relied on: type
    // and size are judged anew. A missing file goes on with empty bytes.
    const ProfileBytes file = ReadProfileFile(target);
    if (file.status == ReadStatus::Failed && file.type != 0)
        return {Cause::NotAFile, 0, file.type};
    if (file.status == ReadStatus::Failed)
        return {file.error == EFBIG ? Cause::TooLarge : Cause::Read, file.error};
    const std::optional<std::string> bytes = edit(file.bytes);
    // No new bytes counts as success, even for a read-only file, and a missing file is not
    // created.
    if (!bytes)
        return {};
    if (bytes->size() > kMaxProfileBytes)
        return {Cause::WouldBeTooLarge};
    // Stat again, as an earlier lock holder may have replaced the file; TakeOver copies owner and
    // mode from this result.
    if (file.status == ReadStatus::Read && (lstat(target.c_str(), &existing) != 0 || !MayReplace(existing, target)))
        return {Cause::ReadOnly, EACCES};
    const ReplaceResult replaced =
        file.status == ReadStatus::Read
            ? ReplaceFile(target, *bytes, [&existing](int fd) { return TakeOver(fd, existing); })
            : ReplaceFile(target, *bytes);
    return {CauseOf(replaced.failed), replaced.error};
}

}  // namespace win16::kernel
