/*
 * Claims the session with a non-blocking exclusive flock, held for as long as the descriptor stays
 * open.
 */
#include "win16/host/wayland/session_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace win16::host {

SessionInstance::SessionInstance(const std::string& socket_path)
{
    const std::string path = socket_path + ".tobrinel-saver";
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return;
    // Just a lock held elsewhere makes this a later instance; other errors leave first_ true.
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        first_ = false;
}

SessionInstance::~SessionInstance()
{
    if (fd_ >= 0)
        close(fd_);
}

}  // namespace win16::host
