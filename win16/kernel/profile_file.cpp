#include "win16/kernel/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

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

std::string TemporaryName(const std::filesystem::path& target, unsigned attempt)
{
    static unsigned counter = 0;
    return (target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(getpid()) + "-" +
                                    std::to_string(++counter) + "-" + std::to_string(attempt)))
        .string();
}

}  // namespace

ProfileBytes ReadProfileFile(const std::string& path)
{
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid())
        return {errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed, {}};
    ProfileBytes result{ReadStatus::Read, {}};
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {ReadStatus::Failed, {}};
        if (got == 0)
            return result;
        result.bytes.append(buffer, static_cast<size_t>(got));
    }
}

bool ReplaceProfileFile(const std::string& path, std::string_view bytes)
{
    std::error_code error;
    std::filesystem::path target = std::filesystem::absolute(path, error);
    // A linked control.ini stays a link: the file it points at is the one replaced.
    if (std::filesystem::is_symlink(target, error)) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
        if (!error)
            target = resolved;
    }
    error.clear();
    std::filesystem::create_directories(target.parent_path(), error);
    if (error)
        return false;

    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    std::string temporary;
    int raw = -1;
    for (unsigned attempt = 0; raw < 0 && attempt < 8; ++attempt) {
        temporary = TemporaryName(target, attempt);
        raw = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && errno != EEXIST)
            return false;
    }
    FileDescriptor fd(raw);
    if (!fd.Valid())
        return false;
    const bool written = (!exists || fchmod(fd.Get(), existing.st_mode & 07777) == 0) && WriteAll(fd.Get(), bytes) &&
                         fsync(fd.Get()) == 0 && fd.Close() && rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        unlink(temporary.c_str());
        return false;
    }
    FileDescriptor folder(open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Valid())
        fsync(folder.Get());
    return true;
}

}  // namespace win16::kernel
