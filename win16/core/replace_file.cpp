#include "win16/core/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "win16/core/file_descriptor.h"

namespace win16 {

namespace {

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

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

std::string& OpenFileFolder()
{
    static std::string folder = "/proc/self/fd";
    return folder;
}

// An unnamed file in the folder, named only once it is complete, so a kill while it is written
// leaves nothing; where the file system has no unnamed files, or there is no folder of open files
// to name one through, a named one from the start.
struct Temporary {
    int fd = -1;
    bool named = false;
};

Temporary OpenTemporary(int folder, const std::string& name, std::string& temporary)
{
    if (access(OpenFileFolder().c_str(), X_OK) == 0) {
        const int unnamed = openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (unnamed >= 0)
            return {unnamed, false};
    }
    for (unsigned attempt = 0; attempt < 8; ++attempt) {
        temporary = TemporaryName(name, attempt);
        const int fd = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return {fd, fd >= 0};
    }
    return {};
}

bool NameTemporary(int folder, const Temporary& file, const std::string& name, std::string& temporary)
{
    if (file.named)
        return true;
    const std::string self = OpenFileFolder() + "/" + std::to_string(file.fd);
    for (unsigned attempt = 0; attempt < 8; ++attempt) {
        temporary = TemporaryName(name, attempt);
        if (linkat(AT_FDCWD, self.c_str(), folder, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    temporary.clear();
    return false;
}

}  // namespace

ReplaceResult ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                          const PrepareReplacement& prepare)
{
    ReplaceResult result;
    // Each step runs only while all before it went well; the first that fails is the answer.
    const auto step = [&result](bool done, ReplaceStep what) {
        if (!done && result)
            result = {what, errno};
        return static_cast<bool>(result);
    };
    const std::filesystem::path folder_path = target.has_parent_path() ? target.parent_path() : ".";
    FileDescriptor folder(open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!step(folder.Valid(), ReplaceStep::OpenFolder))
        return result;
    const std::string name = target.filename().string();
    RemoveStaleTemporaries(folder.Get(), name);

    std::string temporary;
    const Temporary file = OpenTemporary(folder.Get(), name, temporary);
    FileDescriptor fd(file.fd);
    if (!step(fd.Valid(), ReplaceStep::CreateTemporary))
        return result;
    step(!prepare || prepare(fd.Get()), ReplaceStep::Prepare) && step(WriteAll(fd.Get(), bytes), ReplaceStep::Write) &&
        step(fsync(fd.Get()) == 0, ReplaceStep::Write) &&
        step(NameTemporary(folder.Get(), file, name, temporary), ReplaceStep::Name) &&
        step(fd.Close(), ReplaceStep::Write) &&
        step(renameat(folder.Get(), temporary.c_str(), folder.Get(), name.c_str()) == 0, ReplaceStep::Rename);
    if (!result) {
        if (!temporary.empty())
            unlinkat(folder.Get(), temporary.c_str(), 0);
        return result;
    }
    fsync(folder.Get());
    return result;
}

void testing::SetOpenFileFolder(std::string folder) { OpenFileFolder() = std::move(folder); }

}  // namespace win16
