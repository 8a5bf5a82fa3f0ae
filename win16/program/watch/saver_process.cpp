/*
 * Runs the saver as one child process: Start spawns it, Reap polls for its exit without blocking,
 * and End stops it. pid_ is above 0 just while a child is still to be reaped; otherwise Reap and
 * End do nothing.
 */
#include "win16/program/watch/saver_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "win16/core/spawn.h"

namespace win16::program {

namespace {

constexpr int kEndWithinMs = 3000;
constexpr int kEndCheckMs = 20;

}  // namespace

SaverProcess::~SaverProcess() { End(); }

bool SaverProcess::Start(const std::vector<std::string>& argv)
{
    try {
        pid_ = Spawn({.argv = argv});
        return true;
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "tobrinel: cannot start the saver %s: %s\n", argv[0].c_str(),
                     error.code().message().c_str());
        return false;
    }
}

std::optional<SaverEnd> SaverProcess::Reap()
{
    if (pid_ <= 0)
        return std::nullopt;
    int status = 0;
    const pid_t reaped = waitpid(pid_, &status, WNOHANG);
    // ECHILD means there is no such child left to wait for; it counts as ended, with signal 0
    // because its status is unknown.
    if (reaped != pid_ && !(reaped < 0 && errno == ECHILD))
        return std::nullopt;
    const bool killed = reaped == pid_ && WIFSIGNALED(status);
    pid_ = -1;
    return SaverEnd{killed ? WTERMSIG(status) : 0};
}

void SaverProcess::End()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    // Up to 150 checks, 20 ms apart, before SIGKILL; a signal such as SIGCHLD can cut a pause
    // short.
    for (int waited_ms = 0; waited_ms < kEndWithinMs; waited_ms += kEndCheckMs) {
        if (Reap())
            return;
        const timespec pause{0, kEndCheckMs * 1000000L};
        nanosleep(&pause, nullptr);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace win16::program
