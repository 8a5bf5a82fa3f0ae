#pragma once
// Runs code where it cannot write to a folder, whoever runs the tests: root writes to read-only
// folders, so as root the code runs as nobody.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace tobr::testing {

inline constexpr uid_t kNobody = 65534;

// Makes folder read-only, runs body in a child process and gives the folder its rights back. The
// child's exit status (body's result), or -1 when it did not exit; 100 when it could not drop root.
// Whatever nobody must reach on the way to the folder has to be open to others.
inline int RunWithoutWriteAccess(const std::string& folder, const std::function<int()>& body)
{
    chmod(folder.c_str(), 0555);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(100);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(folder.c_str(), 0755);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tobr::testing
